#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "feedback/SoundKeys.h"
#include "feedback/SoundManager.h"
#include "garage/UnlocksManager.h"
#include "platform/app/AppServices.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIScreenManager.h"
#include "ui/GemsCollect.h"
#include "ui/MainScreen.h"
#include "vehicles/CameraController.h"

namespace lf {

// Stand-ins for the subsystems the game already calls but that are not built yet, and the built
// ones set up to be observed. A test adds what it needs to its scene, as the scene builder adds the real
// managers; they go with the scene.

// Answers as a fresh install would unless a test sets otherwise; remembers the dressing calls.
class FakeUnlocksManager : public UnlocksManager {
public:
    bool decorForSale = false;
    bool decorToUpgrade = false;
    std::vector<int> decorLevels;
    Template<VehicleView> gameCar;
    std::shared_ptr<Material> paintTemplate;
    std::shared_ptr<Material> paint;

    bool IsAnyDecorAvailableForBuy() const override { return decorForSale; }
    bool IsAnyUnlockedDecorAvailableToUpgrade() const override { return decorToUpgrade; }
    void CurrentCarDecorUpgradeLevels(std::vector<int>& out) const override { out = decorLevels; }
    Template<VehicleView> CurrentGameCar() const override { return gameCar; }
    std::shared_ptr<Material> CarPaintMat() const override { return paintTemplate; }
    std::shared_ptr<Material> GetCarColorMaterialForCurrentCar() const override { return paint; }
};

// The real main screen with only its enemy name label; counts how often it is hidden.
class CountingMainScreen : public MainScreen {
public:
    int hides = 0;
    void Hide(bool immediately, std::function<void()> action) override {
        ++hides;
        MainScreen::Hide(immediately, std::move(action));
    }
    std::string BotName() const { return botProgress.nameField ? botProgress.nameField->GetText() : std::string(); }
};

// A screen manager whose only screen is the main screen, shown when the scene starts. Every
// other screen asked for is remembered in order (the manager has none of them to show).
class TestScreens {
public:
    explicit TestScreens(Scene& scene) {
        GameObject* go = scene.CreateObject("GUIScreenManager");
        manager = go->AddComponent<GUIScreenManager>();
        GameObject* screen = scene.CreateObject("MainScreen", go);
        main = screen->AddComponent<CountingMainScreen>();
        main->id = ScreenId::Main;
        GameObject* name = scene.CreateObject("BotName", screen);
        name->AddComponent<RectTransform>();
        main->botProgress.nameField = name->AddComponent<Label>();
        manager->screens.push_back(main);
        asking = GUIScreenManager::OnScreenWillBeShown.Subscribe([this](ScreenId, ScreenId next) {
            if (next != ScreenId::Main) asked.push_back(next);
        });
    }

    GUIScreenManager* manager = nullptr;
    CountingMainScreen* main = nullptr;
    std::vector<ScreenId> asked;

private:
    Subscription asking;
};

// The real floating damage numbers: the numbers' manager with a label template, and a camera rig
// behind the origin looking down +z that places them. TextsInFlight() counts the numbers shown.
inline GemsCollect* AddFloatingTexts(Scene& scene) {
    GameObject* rig = scene.CreateObject("CameraRig");
    rig->SetActive(false);
    GameObject* eye = scene.CreateObject("Camera", rig);
    eye->GetTransform().SetPosition({0.f, 2.f, -10.f});
    auto* camera = rig->AddComponent<CameraController>();
    camera->mainCamera = eye->AddComponent<Camera>();
    rig->SetActive(true);
    GameObject* texts = scene.CreateObject("Texts");
    texts->AddComponent<RectTransform>();
    auto* gems = scene.CreateObject("GemsCollect")->AddComponent<GemsCollect>();
    gems->textsParent = texts;
    gems->textTemplateLink = Template<Label>("Text", [](GameObject* root) {
        root->AddComponent<RectTransform>();
        return root->AddComponent<Label>();
    });
    return gems;
}

// The real sound manager on a recording audio back end, with one clip per key named after the key,
// and recording haptics; both back ends are the app's while this lives.
class TestSounds {
public:
    explicit TestSounds(Scene& scene) {
        AppServices::Set(&Audio(), &haptics);
        Audio().ClearPlays();
        GameObject* go = scene.CreateObject("SoundManager");
        go->SetActive(false);
        manager = go->AddComponent<SoundManager>();
        for (std::string_view key : Keys())
            manager->sounds.push_back({std::string(key), 1.f, 1.f, {Clip(key)}});
        go->SetActive(true);
    }
    ~TestSounds() { AppServices::Set(nullptr, nullptr); }
    TestSounds(const TestSounds&) = delete;
    TestSounds& operator=(const TestSounds&) = delete;

    // Keys played since the last Clear, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& p : Audio().Plays()) names.emplace_back(p.clipName);
        return names;
    }
    int Count(std::string_view key) const {
        int n = 0;
        for (const auto& p : Audio().Plays()) n += p.clipName == key;
        return n;
    }
    // The voice asked for by the last play of `key`; chop sounds use 0..4 and AnyVoice, the others 4..8.
    int LastVoice(std::string_view key) const {
        int voice = -2;
        for (const auto& p : Audio().Plays())
            if (p.clipName == key) voice = p.requestedVoice;
        return voice;
    }
    void Clear() {
        Audio().ClearPlays();
        haptics.Clear();
    }

    SoundManager* manager = nullptr;
    NullHaptics haptics;

private:
    // One back end for the whole run, as in the app: clips loaded into it stay valid.
    static NullAudio& Audio() {
        static NullAudio audio;
        return audio;
    }
    static int Clip(std::string_view key) {
        static std::map<std::string, int, std::less<>> ids;
        if (auto it = ids.find(key); it != ids.end()) return it->second;
        return ids[std::string(key)] =
                   Audio().AddClip({std::string(key), 0.1f, false, 0, [](int rate) {
                                        return std::vector<float>(static_cast<size_t>(rate / 10), 0.1f);
                                    }});
    }
    static std::vector<std::string_view> Keys() {
        std::vector<std::string_view> keys{SoundManager::ClickKey,     SoundManager::HitKey,
                                           SoundManager::EnemyGunKey,  SoundManager::EnemyGunSlowKey,
                                           SoundManager::ExplosionKey, SoundManager::ExplosionSlowKey};
        keys.insert(keys.end(), SoundKeys::All.begin(), SoundKeys::All.end());
        return keys;
    }
};

}  // namespace lf
