#pragma once
// Shared by the fuzz targets: a broken promise aborts (libFuzzer keeps the input that did it), the
// write -> read -> write check, and a scene holding the managers whose readers are fuzzed.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "garage/UnlocksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonRecords.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/ScriptedSdk.h"
#include "weapons/GunsManager.h"

namespace lf::fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz: %s\n%.*s\n", what, static_cast<int>(std::min<std::size_t>(detail.size(), 2000)),
                 detail.data());
    std::abort();
}

inline void Require(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

// What the game writes reads back as the same value: a second write gives the same text.
template <class T>
void RequireStable(const T& value, const char* what) {
    const std::string first = JsonRecords::Write(value);
    T back{};
    Require(JsonRecords::Read(first, back), what, first);
    Require(JsonRecords::Write(back) == first, what, first);
}

inline std::string_view Text(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Logging stays on (every log line is built as the game builds it) but is not printed.
inline void QuietLog() {
    Log::SetEchoToStderr(false);
}

// The gun catalogue and the unlock store in a scene of their own, over the game's prefs store
// (never opened: nothing reaches a disk) and a scripted publisher service. The unlock store gets a
// catalogue of the game's shape: every player car, four paints, decor pages of every kind and a
// decor type without a default part.
class Managers {
public:
    Managers() {
        Random::InitState(1);
        PublisherSdk::Set(&sdk);
        scene = std::make_unique<Scene>("Fuzz");
        scene->MakeActive();
        GameObject* go = scene->CreateObject("GunsManager");
        guns = go->AddComponent<GunsManager>();
        guns->_gunConfigs = {GunConfig{GunType::MachineGun, 4.f, 0.f, 0.15f, 0.1f, 1000, 1000, 1.f, 0.1f},
                             GunConfig{GunType::BoomR, 0.f, 12.f, 0.7f, 0.3f, 8, 8, 3.f, 0.2f},
                             GunConfig{GunType::ModelG, 7.f, 0.f, 0.18f, 0.1f, 40, 40, 2.f, 0.1f}};
        go = scene->CreateObject("UnlocksManager");
        go->SetActive(false);
        unlocks = go->AddComponent<UnlocksManager>();
        CarUnlockSO& cars = unlocks->_carUnlockData;
        cars.carPaintMat = Material::Toon("CarPaint", glm::vec4(1.f));
        for (int i = 0; i < 4; ++i) {
            const glm::vec4 c(0.2f * static_cast<float>(i + 1));
            cars._carColors.push_back({c, c, c, c});
        }
        for (PlayerCarType t : {PlayerCarType::Car_1, PlayerCarType::Car_2, PlayerCarType::Car_3, PlayerCarType::Car_4,
                                PlayerCarType::Car_5, PlayerCarType::Car_6, PlayerCarType::Car_7, PlayerCarType::Car_8,
                                PlayerCarType::Car_9})
            cars.playerCars.push_back({t, {}, {}});
        CarDecorUpgrades& d = unlocks->_carDecorData;
        for (int page = 0; page < 2; ++page)
            d._wheels.push_back(DecorPage{{Part("W" + std::to_string(page) + "a"), Part("W" + std::to_string(page) + "b")}});
        d.defaultWheels = d._wheels[0].meshes[0];
        d._pipes.push_back(DecorPage{{Part("P0"), Part("P1")}});
        d.defaultPipes = d._pipes[0].meshes[0];
        d._enginges.push_back(DecorPage{{Part("E0")}});
        d.defaultEngine = d._enginges[0].meshes[0];
        d._bumpers.push_back(DecorPage{{Part("B0")}});
        unlocks->availableDecorType = {CarDecorType::Wheels, CarDecorType::Pipes, CarDecorType::Engine,
                                       CarDecorType::Bumper};
        go->SetActive(true);
    }

    // Forgets everything the last input left: the store's keys, the remote config, every cache.
    void Reset(const std::string& remoteConfig = "{}") {
        PrefsStore::Instance().DeleteAll();
        sdk.SetRemoteConfigJson(remoteConfig);
        guns->ForgetLoaded();
        unlocks->ForgetLoaded();
    }

    ScriptedSdk sdk;
    std::unique_ptr<Scene> scene;
    GunsManager* guns = nullptr;
    UnlocksManager* unlocks = nullptr;

private:
    static std::shared_ptr<Mesh> Part(const std::string& name) { return std::make_shared<Mesh>(name); }
};

}  // namespace lf::fuzz
