/*
 * Pins down the order in which a scene calls the lifecycle methods of its components. Probe
 * components write a line to a shared journal for the calls they get, and the tests compare it
 * with the expected sequence after changing objects and running frames with Step. Awake and
 * OnEnable come at once when the object is active and the component enabled, Start and Update wait
 * for a frame, and Destroy takes effect at the end of one. Several tests clear the journal after
 * their preparations, so that what remains was caused by the change under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/ManagerSingleton.h"
#include "platform/core/Scene.h"

namespace lf {
namespace {

// Global, so that probes on different objects write to one sequence. It outlives a single test,
// which is why SetUp empties it.
std::vector<std::string> journal;

class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    int updates = 0;
    std::function<void()> onUpdate;

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    // The entry is written before onUpdate runs, so whatever the callback sets off is journaled
    // after it.
    void Update() override {
        ++updates;
        journal.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Overrides nothing, which lets the scene drop it from the update list.
class Quiet : public Component {};

class LifecycleTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        journal.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndEnableOnCreationStartBeforeFirstUpdate) {
    GameObject* go = scene->CreateObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = scene->CreateObject("a");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>("a");
    // This frame must leave no trace: a component on an inactive object does not even get Awake.
    Step();
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, ParentTogglePairsDisableAndEnableAndStartsOnce) {
    GameObject* parent = scene->CreateObject("p");
    GameObject* child = parent->CreateChild("c");
    child->AddComponent<Probe>("c");
    Step();
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Step();
    parent->SetActive(true);
    Step();
    // There is no second Start, and no Update from the frame in which the parent was off.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifecycleTest, InactiveChildStaysDisabledWhenParentActivates) {
    GameObject* parent = scene->CreateObject("p");
    GameObject* child = parent->CreateChild("c");
    child->AddComponent<Probe>("c");
    child->SetActive(false);
    parent->SetActive(false);
    journal.clear();
    parent->SetActive(true);
    // The child's own flag is still off, so activating the parent does not reach the probe.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrUpdate) {
    GameObject* go = scene->CreateObject("a");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>("a");
    p->SetEnabled(false);
    go->SetActive(true);
    Step();
    // Awake depends on the object being active, OnEnable and Start on the component being enabled
    // as well.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToEndOfFrame) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    auto* pa = a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    Ref<GameObject> refB(b);
    pa->onUpdate = [b] { GameObject::Destroy(b); };
    Step();
    // b still updated this frame, then was torn down in order.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                                 "b.Start", "a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
    // The callback holds a bare pointer to b, which is gone by now, so it must not run in the next
    // frame.
    pa->onUpdate = nullptr;
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update"}));
}

TEST_F(LifecycleTest, DestroyedParentTakesChildrenAndNeverAwokenGetNoOnDestroy) {
    GameObject* parent = scene->CreateObject("p");
    parent->AddComponent<Probe>("p");
    GameObject* sleeping = parent->CreateChild("s");
    sleeping->SetActive(false);
    sleeping->AddComponent<Probe>("s");
    Ref<GameObject> ref(sleeping);
    GameObject::Destroy(parent);
    // Destroy has only marked the object; it can still be read until Step removes it.
    EXPECT_TRUE(parent->IsDestroyPending());
    Step();
    EXPECT_FALSE(ref);
    // The sleeping object was inactive before its probe was added, so there was no Awake for an
    // OnDestroy to pair with.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s.OnDestroy"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.OnDestroy"), 1);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject* a = scene->CreateObject("a");
    auto* pa = a->AddComponent<Probe>("a");
    pa->onUpdate = [a, pa] {
        a->AddComponent<Probe>("late");
        // Cleared on the first run, so that the second frame does not add another late component.
        pa->onUpdate = nullptr;
    };
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 0);
    Step();
    auto start = std::find(journal.begin(), journal.end(), "late.Start");
    auto update = std::find(journal.begin(), journal.end(), "late.Update");
    ASSERT_NE(start, journal.end());
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateLeaveTheFrameList) {
    for (int i = 0; i < 10; ++i) scene->CreateObject("q")->AddComponent<Quiet>();
    Step();
    Step();
    EXPECT_EQ(scene->UpdateListSize(), 0u);
}

TEST_F(LifecycleTest, ReparentUnderInactiveParentDisables) {
    GameObject* off = scene->CreateObject("off");
    off->SetActive(false);
    GameObject* go = scene->CreateObject("a");
    go->AddComponent<Probe>("a");
    journal.clear();
    go->GetTransform().SetParent(&off->GetTransform());
    // Moving under an inactive parent disables at once, without waiting for a Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
}

// A type of its own for this test, so that its registered instance is separate from that of other
// managers.
class FirstManager : public ManagerSingleton<FirstManager> {};

TEST_F(LifecycleTest, SecondManagerInstanceIsLoggedAndNotRegistered) {
    LogCapture log;
    auto* first = scene->CreateObject("m1")->AddComponent<FirstManager>();
    auto* second = scene->CreateObject("m2")->AddComponent<FirstManager>();
    EXPECT_EQ(FirstManager::Instance(), first);
    EXPECT_NE(second, first);
    EXPECT_TRUE(log.Contains("One or more instance of FirstManager"));
    // DestroyImmediate needs no Step to take effect. The registration is emptied and does not pass
    // to the second manager.
    GameObject::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(FirstManager::Instance(), nullptr);
}

}  // namespace
}  // namespace lf
