/*
 * Sets up an unlock store for the garage tests: SetUp registers a recording publisher service,
 * opens a prefs store in a temporary directory and empties it, then MakeStore builds the scene
 * object with its catalogue. Tests put raw values in place through Prefs and SetRemote, call
 * Restart to drop what was loaded, and read the result back through the store. TearDown takes the
 * scene down before it empties the prefs and unregisters the service.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "TempDir.h"
#include "core/FakeSdk.h"
#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace lf {

class ItemRecordingSdk : public FakeSdk {
public:
    std::vector<std::string> items;
    void ItemAcquired(const std::string& item, const std::string&) override { items.push_back(item); }
};

// An unlock store over an empty prefs store with a small catalogue: three cars (Car_1, Car_2,
// Car_3 in that unlock order), four paints, wheels on five pages of two parts, pipes on one
// page, no engines and no bumpers at all.
class UnlocksFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PublisherSdk::Set(&sdk);
        PrefsStore::Instance().Open(prefsDir.Path());
        PrefsStore::Instance().DeleteAll();
        unlocks = MakeStore(4);
    }
    // The service is unregistered last: sdk is a member and dies with the fixture, so the global
    // pointer must not outlast it.
    void TearDown() override {
        SceneFixture::TearDown();
        PrefsStore::Instance().DeleteAll();
        PublisherSdk::Set(nullptr);
    }

    static std::shared_ptr<Mesh> Part(const std::string& name) { return std::make_shared<Mesh>(name); }

    static CarColor Paint(float shade) {
        return {glm::vec4(shade), glm::vec4(shade, 0.f, 0.f, 1.f), glm::vec4(0.f, shade, 0.f, 1.f),
                glm::vec4(0.f, 0.f, shade, 1.f)};
    }

    UnlocksManager* MakeStore(int paints) {
        GameObject* go = scene->CreateObject("UnlocksManager");
        // Inactive until the catalogue is filled, so the store becomes active with its cars,
        // paints and parts in place.
        go->SetActive(false);
        auto* u = go->AddComponent<UnlocksManager>();
        u->_carUnlockData.carPaintMat = Material::Toon("CarPaint", glm::vec4(1.f));
        // Shades 0.1, 0.2, 0.3 and 0.4: no two paints are equal, so a test can tell materials
        // apart by colour.
        for (int i = 0; i < paints; ++i) u->_carUnlockData._carColors.push_back(Paint(0.1f * static_cast<float>(i + 1)));
        for (PlayerCarType t : {PlayerCarType::Car_1, PlayerCarType::Car_2, PlayerCarType::Car_3})
            u->_carUnlockData.playerCars.push_back({t, {}, {}});
        CarDecorUpgrades& d = u->_carDecorData;
        for (int page = 0; page < 5; ++page) {
            DecorPage p;
            // The name holds page and place: W41 is the second part of the fifth page.
            for (int i = 0; i < 2; ++i) p.meshes.push_back(Part("W" + std::to_string(page) + std::to_string(i)));
            d._wheels.push_back(p);
        }
        d.defaultWheels = d._wheels[0].meshes[0];
        d._pipes.push_back(DecorPage{{Part("P0"), Part("P1"), Part("P2")}});
        d.defaultPipes = d._pipes[0].meshes[0];
        // Engine is listed although it has no part, which leads the tests to the path without a
        // default.
        u->availableDecorType = {CarDecorType::Wheels, CarDecorType::Pipes, CarDecorType::Engine};
        go->SetActive(true);
        return u;
    }

    // A second launch: the same store, every cache dropped.
    void Restart() { unlocks->ForgetLoaded(); }
    void SetRemote(const std::string& json) { sdk.remote = json; }
    static PrefsStore& Prefs() { return PrefsStore::Instance(); }

    TempDir prefsDir{"garage_test"};
    ItemRecordingSdk sdk;
    UnlocksManager* unlocks = nullptr;
};

}  // namespace lf
