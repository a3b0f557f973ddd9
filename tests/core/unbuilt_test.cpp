/*
 * Checks the lookup of a subsystem that may be absent from the scene: it returns the component
 * when there is one, and otherwise null with one log line per subsystem until it is rearmed.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "core/Unbuilt.h"
#include "platform/core/GameObject.h"
#include "platform/core/ManagerSingleton.h"

namespace lf {
namespace {

class ProbeStore : public ManagerSingleton<ProbeStore> {};

class UnbuiltTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
#ifndef NDEBUG
        // The skip also returns from SetUp, and the test body does not run.
        GTEST_SKIP() << "debug builds stop at the report";
#endif
        // Clears reports left by earlier tests, which would otherwise silence the ones expected
        // here.
        Unbuilt::Rearm();
    }
};

TEST_F(UnbuiltTest, AnUnansweredCallIsReportedOncePerSubsystem) {
    LogCapture log;
    EXPECT_EQ(Unbuilt::Find<ProbeStore>("Buy"), nullptr);
    EXPECT_EQ(Unbuilt::Find<ProbeStore>("Sell"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("ProbeStore is not built: Buy goes unanswered"));
    // After rearming, the same subsystem is reported again, now with the new call's name.
    Unbuilt::Rearm();
    Unbuilt::Find<ProbeStore>("Sell");
    EXPECT_TRUE(log.Contains("ProbeStore is not built: Sell goes unanswered"));
}

TEST_F(UnbuiltTest, TheSubsystemAnswersOnceItIsInTheScene) {
    LogCapture log;
    auto* store = scene->CreateObject("ProbeStore")->AddComponent<ProbeStore>();
    EXPECT_EQ(Unbuilt::Find<ProbeStore>("Buy"), store);
    EXPECT_TRUE(log.Lines().empty());
    GameObject::DestroyImmediate(store->GetGameObject());
    EXPECT_EQ(Unbuilt::Find<ProbeStore>("Buy"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace lf
