/*
 * Assembles the end-of-level screen as one object tree and fills in the screen component's fields
 * on the way. Build makes the dimmer, then the main root with titles, purse, reward and buttons,
 * and then a 3D stage hung on the camera's object. Widgets of different endings share the same
 * places, so a table of states at the end says what each state switches on and off. The table
 * holds pointers to objects made earlier, so it must come after them. Both the screen and the
 * stage are left switched off.
 */
#include "content/ui/CongratLayout.h"

#include <algorithm>
#include <string>

#include "content/models/ChestModels.h"
#include "content/models/EffectTemplates.h"
#include "content/ui/RewardSlotLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/WorldStripLayout.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "road/BossChest.h"
#include "ui/CoinsSetter.h"
#include "ui/CongratScreen.h"
#include "ui/UnlockGunSlot.h"
#include "ui/UnlockGunSlotRoot.h"
#include "ui/VideoWait.h"

namespace lf {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Passes a null component on as a null object.
GameObject* ObjectOf(Component* c) {
    return c ? c->GetGameObject() : nullptr;
}

// Where the rewards stand in front of the camera: a little below the middle of the screen, seen
// slightly from above.
constexpr vec3 ChestSpot{0.f, -0.75f, 7.f};
// The car stands 0.6 further away than the chest and is scaled down more.
constexpr vec3 CarSpot{0.f, -0.75f, 7.6f};
constexpr float StandPitch = -14.f;
// Tipped ten degrees more than the car and also turned aside, so that a corner of the chest faces
// the camera and not its flat front.
constexpr float ChestPitch = -24.f;
constexpr float ChestYaw = 28.f;
constexpr float ChestScale = 0.72f;
constexpr float CarScale = 0.62f;

// The model builder is a template argument, so the lambda needs no capture, and the chest and the
// money case share all the code that sets up the component.
template <ChestModel (*Build)(GameObject*)>
Template<BossChest> ChestLink(const char* name) {
    return Template<BossChest>(name, [](GameObject* root) -> BossChest* {
        const ChestModel model = Build(root);
        auto* chest = root->AddComponent<BossChest>();
        chest->lid = model.lid;
        chest->insideGlow = model.inside;
        chest->burst = BuildCoinSparkle(root, "OpenBurst");
        // In the chest's own units; under the stand's scale of 0.72 this height comes to about
        // 0.65.
        chest->burst->GetTransform().SetLocalPosition({0.f, 0.9f, 0.f});
        return chest;
    });
}

// Makes the gun panel, hidden, and returns its root. The continue button goes out through
// `continueButton`, which must point to somewhere to store it, while the root keeps the button's
// object.
UnlockGunSlotRoot* BuildGunSlots(GameObject* parent, Button** continueButton) {
    RectTransform* rt = UiKit::Rect(parent, "UnlockGunSlots", {0.5f, 0.f}, {0.f, 500.f}, {1040.f, 700.f});
    GameObject* go = rt->GetGameObject();
    auto* root = go->AddComponent<UnlockGunSlotRoot>();
    for (const RewardSlotLayout::Slot& s :
         RewardSlotLayout::Row(go, CongratLayout::GunSlotCount, "GunSlot", 90.f, UnlockGunSlot::UnlockText)) {
        auto* slot = RewardSlotLayout::Attach<UnlockGunSlot>(s);
        // A slot has one caption on its free button and one on its video button, and it needs both
        // to change the wording whichever of them shows.
        slot->unlockTextFields = {s.freeText, s.videoText};
        root->_gunSlots.push_back(slot);
    }
    *continueButton = RewardSlotLayout::ContinueButton(go, 70.f, {520.f, 140.f});
    root->continueRoot = (*continueButton)->GetGameObject();
    go->SetActive(false);
    return root;
}

}  // namespace

CongratScreen* CongratLayout::Build(GameObject* screensRoot, GameObject* camera, GameObject** stage) {
    RectTransform* rootRect = UiKit::Stretched(screensRoot, "CongratScreen");
    GameObject* go = rootRect->GetGameObject();
    auto* screen = go->AddComponent<CongratScreen>();
    screen->id = ScreenId::Congrat;

    // The dimmer leaves a soft spotlight in the middle, where the reward stands.
    Image* fade = UiKit::Icon(go, "Fade", "UiSpotlight", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f},
                              vec4(0.f, 0.f, 0.f, 0.f));
    // The size given above is only a start: stretching makes the dimmer cover its parent whatever
    // the screen's shape.
    fade->GetGameObject()->GetComponent<RectTransform>()->Stretch();
    // Takes the taps that miss the buttons, so that they do not fall through to what lies behind
    // the screen.
    fade->RaycastTarget = true;
    screen->fadeImage = fade;

    RectTransform* mainRect = UiKit::Stretched(go, "MainRoot");
    GameObject* main = mainRect->GetGameObject();
    screen->mainRoot = main;

    // Titles.
    Image* ribbon = UiKit::Panel(main, "Ribbon", {0.5f, 1.f}, {0.f, -255.f}, {560.f, 100.f}, UiKit::Green,
                                 "UiPanelOutlined");
    screen->worldText = UiKit::Text(ribbon->GetGameObject(), "World", {0.5f, 0.5f}, {0.f, 2.f}, {520.f, 84.f},
                                    "WORLD 1", 62.f);
    screen->levelText = UiKit::Text(main, "Level", {0.5f, 1.f}, {0.f, -450.f}, {1000.f, 250.f}, "LEVEL 1\nCOMPLETE",
                                    112.f, UiKit::Accent);
    screen->optionsButton =
        UiKit::IconButton(main, "OptionsButton", {0.f, 1.f}, {110.f, -110.f}, 150.f, "IconGear", UiKit::PanelRim);
    Image* purse = UiKit::Panel(main, "Coins", {1.f, 1.f}, {-190.f, -110.f}, {320.f, 110.f}, UiKit::PanelColor,
                                "UiPanelOutlined");
    UiKit::Icon(purse->GetGameObject(), "Coin", "IconCoin", {0.f, 0.5f}, {60.f, 0.f}, {80.f, 80.f});
    Label* coins = UiKit::Text(purse->GetGameObject(), "Amount", {0.5f, 0.5f}, {40.f, 0.f}, {200.f, 90.f}, "0", 64.f,
                               UiKit::Accent);
    // The screen keeps no pointer to the purse's amount; the setter on the label's own object
    // looks after it.
    coins->GetGameObject()->AddComponent<CoinsSetter>()->textField = coins;

    GameObject* strip =
        WorldStripLayout::Build(main, {0.5f, 1.f}, {0.f, -700.f}, screen->worldProgress)->GetGameObject();

    // The reward: a coin and "+N".
    RectTransform* reward = UiKit::Rect(main, "Reward", {0.5f, 0.f}, {0.f, 640.f}, {600.f, 150.f});
    GameObject* rw = reward->GetGameObject();
    UiKit::Icon(rw, "Coin", "IconCoin", {0.5f, 0.5f}, {-150.f, 0.f}, {130.f, 130.f});
    screen->rewardCount = UiKit::Text(rw, "Amount", {0.5f, 0.5f}, {60.f, 0.f}, {300.f, 140.f}, "+0", 110.f, UiKit::Accent);
    // Aligned left so that a longer number grows away from the coin.
    screen->rewardCount->Alignment = Label::Align::Left;

    // Progress towards the next car.
    RectTransform* carBar = UiKit::Rect(main, "NextCar", {0.5f, 0.f}, {0.f, 470.f}, {760.f, 120.f});
    GameObject* cb = carBar->GetGameObject();
    UiKit::Icon(cb, "Car", "IconCar", {0.f, 0.5f}, {50.f, 0.f}, {100.f, 100.f});
    UiKit::Text(cb, "Title", {0.5f, 1.f}, {50.f, -20.f}, {500.f, 44.f}, "NEXT CAR", 38.f);
    screen->newCarProgress = UiKit::Bar(cb, "Progress", {0.5f, 0.f}, {50.f, 32.f}, {600.f, 36.f}, UiKit::Accent);
    screen->newCarProgress->FillAmount = 0.f;
    screen->newCarRoot = cb;
    cb->SetActive(false);

    // The buttons of the endings.
    screen->nextButton = UiKit::MakeButton(main, "ClaimButton", {0.5f, 0.f}, {0.f, 250.f}, {600.f, 170.f}, "CLAIM",
                                           UiKit::Green, 80.f);
    // This button, the claim button and the new-car button all stand 250 above the bottom edge.
    // Only the state table keeps them from showing together.
    screen->claimX3Wait = UiKit::VideoButton(main, "TripleButton", {0.5f, 0.f}, {0.f, 250.f}, {660.f, 170.f},
                                             "CLAIM X3", UiKit::Accent, 76.f);
    screen->getNewCarWait = UiKit::VideoButton(main, "GetNewCarButton", {0.5f, 0.f}, {0.f, 250.f}, {660.f, 170.f},
                                               "GET IT", UiKit::Accent, 76.f);
    // In the level title's place.
    Label* newCarTitle = UiKit::Text(main, "NewCarTitle", {0.5f, 1.f}, {0.f, -450.f}, {1000.f, 250.f}, "NEW CAR!",
                                     130.f, UiKit::Accent);
    screen->skipButton = UiKit::MakeButton(main, "NoThanksButton", {0.5f, 0.f}, {0.f, 100.f}, {420.f, 110.f},
                                           "NO, THANKS", UiKit::Grey, 50.f);
    screen->noThxRoot = screen->skipButton->GetGameObject();
    // The skip button is not in the state table, so a change of state neither shows nor hides it;
    // that has to be done through noThxRoot.
    screen->noThxRoot->SetActive(false);
    // The chest takes the tap where it stands.
    Image* chestHit = UiKit::Panel(main, "ChestButton", {0.5f, 0.5f}, {0.f, -60.f}, {700.f, 520.f},
                                   vec4(1.f, 1.f, 1.f, 0.f), "UiPanel", true);
    screen->chestButton = chestHit->GetGameObject()->AddComponent<Button>();
    // The hint stands where the claim button would.
    Label* tapHint = UiKit::Text(main, "TapText", {0.5f, 0.f}, {0.f, 250.f}, {900.f, 120.f}, "TAP TO OPEN!", 90.f);

    screen->_unlockGunSlotRoot = BuildGunSlots(main, &screen->bossContinueButton);

    // The stage in front of the camera.
    GameObject* st = camera->CreateChild("RewardStage");
    // The stand carries position, tilt and scale, and its empty child is the place for the chest,
    // so the model can be exchanged without touching the pose. The car's stand works the same way.
    GameObject* chestStand = st->CreateChild("ChestStand");
    chestStand->GetTransform().SetLocalPosition(ChestSpot);
    chestStand->GetTransform().SetLocalEulerAngles({ChestPitch, ChestYaw, 0.f});
    chestStand->GetTransform().SetLocalScale(vec3(ChestScale));
    screen->bossLootChestRoot = chestStand->CreateChild("BossLootChestRoot");
    GameObject* carStand = st->CreateChild("CarStand");
    carStand->GetTransform().SetLocalPosition(CarSpot);
    carStand->GetTransform().SetLocalEulerAngles({StandPitch, 0.f, 0.f});
    carStand->GetTransform().SetLocalScale(vec3(CarScale));
    screen->newCarSlot = carStand->CreateChild("NewCarSlot");
    st->SetActive(false);
    *stage = st;
    screen->_bossChestLink = ChestLink<BuildRewardChest>("BossChest");
    screen->_moneyCaseLink = ChestLink<BuildMoneyCase>("MoneyCase");

    // What each state shows.
    GameObject* next = ObjectOf(screen->nextButton);
    GameObject* triple = ObjectOf(screen->claimX3Wait);
    GameObject* newCar = ObjectOf(screen->getNewCarWait);
    GameObject* chest = chestHit->GetGameObject();
    GameObject* title = newCarTitle->GetGameObject();
    GameObject* hint = tapHint->GetGameObject();
    GameObject* level = screen->levelText->GetGameObject();
    // The widgets that exclude each other: a state switches off whichever of these it does not
    // name. The reward, strip, level title and next-car bar are not among them, so a state that
    // wants those gone has to list them in `alsoOff`.
    const std::vector<GameObject*> all = {next, triple, newCar, chest, hint, title};
    // Returns the lists of what to switch on and off. For ClaimX3Done, `on` is next, rw, strip and
    // level, and `off` becomes triple, newCar, chest, hint and title, followed by cb.
    auto only = [&all](std::vector<GameObject*> on, std::vector<GameObject*> alsoOff = {}) {
        std::vector<GameObject*> off;
        for (GameObject* g : all)
            if (std::find(on.begin(), on.end(), g) == on.end()) off.push_back(g);
        off.insert(off.end(), alsoOff.begin(), alsoOff.end());
        return std::make_pair(on, off);
    };
    auto add = [screen](CongratStates state, std::pair<std::vector<GameObject*>, std::vector<GameObject*>> onOff) {
        screen->_stateConfigs.push_back({state, std::move(onOff.first), std::move(onOff.second)});
    };
    // Switches off the six exclusive widgets and leaves the other four as they were.
    add(CongratStates::None, only({}));
    // The next-car bar is in neither list, so Claim keeps it as it was, while all the states below
    // switch it off.
    add(CongratStates::Claim, only({next, rw, strip, level}));
    add(CongratStates::ClaimX3, only({triple, rw, strip, level}, {cb}));
    // The plain claim button takes the place of the triple one, and the rest stays as in ClaimX3.
    add(CongratStates::ClaimX3Done, only({next, rw, strip, level}, {cb}));
    add(CongratStates::BossReward, only({chest, hint, rw, strip, level}, {cb}));
    add(CongratStates::TutorComplete, only({chest, hint, rw, strip, level}, {cb}));
    // The reward sits 640 above the bottom edge, within the area of the gun panel, so it would
    // overlap the slots if it stayed.
    add(CongratStates::BossRewardTaken, only({level}, {cb, rw, strip}));
    // The level title must go, because the new-car title is drawn in the same place.
    add(CongratStates::GetNewCar, only({newCar, title}, {cb, rw, strip, level}));
    // No state has been applied yet, so without this the overlapping buttons would all start
    // switched on.
    for (GameObject* g : all) g->SetActive(false);

    // Slides the main root and not the whole screen, so the dimmer behind it does not move.
    UiKit::SlideIn(screen, mainRect, 0.3f);
    go->SetActive(false);
    return screen;
}

}  // namespace lf
