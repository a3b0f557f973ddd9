/*
 * Drives the built Main scene through garage and decor shop buttons, then checks coins, ownership,
 * stored preferences, sounds and what the car on the stand and the car on the road wear. A fixture
 * restarts the scene at a chosen level with a chosen remote config, wraps the singletons and turns
 * button presses into taps, so the tests read as a player's actions. Each test restarts the scene
 * first, then arranges coins or owned parts, then acts. The panel tests fill the shop directly or
 * raise its event, while the later ones play whole levels, some with an autoplay bot, and wreck
 * enemies early to keep the runs short. The sound back end is shared between tests, so its record
 * of plays is cleared on each restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "content/autoplay/AutoplayBot.h"
#include "content/models/PlayerCarModels.h"
#include "core/LevelManager.h"
#include "crews/CarViewBase.h"
#include "core/PlayerManager.h"
#include "feedback/AtlasManager.h"
#include "garage/PlayerCarConfig.h"
#include "garage/UnlocksManager.h"
#include "platform/app/AppServices.h"
#include "platform/audio/NullAudio.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/RectTransform.h"
#include "road/DecorShopPlacer.h"
#include "ui/CarColorItem.h"
#include "ui/CarDecorItem.h"
#include "ui/CarSelectItem.h"
#include "ui/DecorShopSlot.h"
#include "ui/DecorShopSlotRoot.h"
#include "ui/DecorShopUpgradeSlot.h"
#include "ui/DecorTab.h"
#include "ui/GUIPopupManager.h"
#include "ui/GaragePopup.h"
#include "ui/MainScreen.h"
#include "ui/ShopTabCars.h"
#include "ui/ShopTabPaint.h"
#include "ui/ShopTabUpgrade.h"
#include "ui/VideoWait.h"
#include "vehicles/CarBase.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleView.h"

namespace lf {
namespace {

// The Main scene with a recording sound back end, its garage and its decor shop panel, driven
// through their buttons as a player presses them.
class GarageTest : public MainSceneFixture {
protected:
    // One back end for the whole suite: the sound content loads its clips once per back end it
    // sees, and a fresh back end at a reused address would be taken for the loaded one.
    static NullAudio& Audio() {
        // Lives until the program ends, so its recorded plays outlast a single test. StartAt
        // clears them once the level is ready, and counts taken by Plays start from there.
        static NullAudio audio;
        return audio;
    }
    void SetUp() override {
        // The services go in before the scene is set up and are removed after it is torn down in
        // TearDown, so they are in place for the scene's whole life.
        AppServices::Set(&audio, &haptics);
        MainSceneFixture::SetUp();
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        AppServices::Set(nullptr, nullptr);
    }
    // Restarts the scene inside a running test. The framework has already run SetUp, so the old
    // scene is torn down first, and that also lets a loop call this once per case. It sets up
    // through SceneFixture rather than MainSceneFixture, so that the remote config, the
    // preferences and the player level are in place before BuildScene. Its ASSERT ends just this
    // function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartAt(int level, const std::string& remote = "{}") {
        TearDown();
        AppServices::Set(&audio, &haptics);
        SceneFixture::SetUp();
        PublisherSdk::Set(&sdk);
        sdk.SetRemoteConfigJson(remote);
        PrefsStore::Instance().Open(prefsDir.Path());
        // The wipe keeps coins, cars and paints stored by an earlier case out of this one. It
        // comes before the level is set, so it cannot take the new level with it.
        PrefsStore::Instance().DeleteAll();
        PlayerManager::SetPlayerLevel(level);
        BuildScene();
        ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 300), 0);
        // Drops the sounds made while the scene was loading, so a test can expect zero plays of a
        // clip right after the start.
        audio.ClearPlays();
    }

    static UnlocksManager& Unlocks() { return *UnlocksManager::Instance(); }
    static PlayerManager& Player() { return *PlayerManager::Instance(); }
    // Reaches the target by adding the difference: with 30 coins, SetCoins(10) adds -20.
    static void SetCoins(int coins) { Player().AddCoins(coins - Player().Coins(), "test"); }
    // Counts exact matches of the clip name since the last ClearPlays. Tests compare it with an
    // earlier count when other presses may have played the same clip.
    int Plays(std::string_view key) const {
        return static_cast<int>(std::count_if(audio.Plays().begin(), audio.Plays().end(),
                                              [key](const NullAudio::PlayRecord& r) { return r.clipName == key; }));
    }
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Taps the centre of the button's rectangle, converted from canvas to screen space, so the
    // press goes through input instead of calling the handler. The button's object needs a
    // RectTransform under a canvas. A null button records a fatal failure, but the assertion
    // returns from this helper alone and the calling test goes on.
    void Press(const Component* button) {
        ASSERT_NE(button, nullptr);
        auto* rt = button->GetComponent<RectTransform>();
        Tap(rt->GetCanvas()->CanvasToScreen(rt->CanvasRect().Center()));
    }

    // Waits for the popup to be current and its transition to be over, for at most 120 frames. The
    // result of the wait is not checked here: if no popup is up, or the current one is not a
    // garage, the cast gives null, so callers assert the returned pointer.
    GaragePopup* OpenGarage() {
        GUIPopupManager* popups = GUIPopupManager::Instance();
        popups->ShowPopupWithId(PopupId::CarsGarage);
        FramesUntil([&] { return popups->CurrentPopup() && !popups->IsInTransition(); }, 120);
        return dynamic_cast<GaragePopup*>(popups->CurrentPopup());
    }
    void CloseGarage(GaragePopup* garage) {
        Press(garage->closeButton);
        GUIPopupManager* popups = GUIPopupManager::Instance();
        // Both conditions matter: the popup must be gone and the closing transition finished
        // before a test opens the garage again or looks at the road.
        FramesUntil([&] { return !popups->CurrentPopup() && !popups->IsInTransition(); }, 120);
    }
    template <class T>
    static T* Page(GaragePopup* garage, ShopTabType type) {
        // Takes the first page config of the given type. The result is null when there is no such
        // page or when its tab is not a T.
        for (const ShopPageConfig& page : garage->_pageConfigs)
            if (page.type == type) return dynamic_cast<T*>(page.shopTab);
        return nullptr;
    }
    static Button* TabButton(GaragePopup* garage, ShopTabType type) {
        for (const ShopPageConfig& page : garage->_pageConfigs)
            if (page.type == type) return page.tabSelectBtn;
        return nullptr;
    }
    static DecorTab* DecorPages(GaragePopup* garage, CarDecorType type) {
        // Reads through the Upgrade page without a null check, so the garage must have one.
        for (const UpgradePageConfig& page : Page<ShopTabUpgrade>(garage, ShopTabType::Upgrade)->pages)
            if (page.type == type) return page.decortTab;
        return nullptr;
    }

    static CarBase* RoadCar() { return CarManager::Instance()->CurrentCarPlayer(); }
    // Tests compare this id before and after a visit to the garage: a changed id means the view
    // object was replaced, an equal one that it was kept.
    static ObjectId RoadCarViewId() { return RoadCar()->MainCarView()->GetGameObject()->Id(); }

    // Whether the model wears paint `index` of the catalogue.
    static bool Wears(const PlayerCarConfig* car, int index) {
        // Compares the material itself with the catalogue entry, not its colour, so a copy in the
        // same colour would not count. One matching material on one of the paint renderers is
        // enough.
        const auto paint = UnlocksManager::Instance()->GetCarColorByIndex(index);
        for (const MeshRenderer* r : car->paintRenderers)
            for (const auto& m : r->Materials())
                if (m == paint) return true;
        return false;
    }

    static DecorShopSlotRoot* ShopPanel() { return dynamic_cast<DecorShopSlotRoot*>(MainScreen::Find()->decorShopView); }
    // Every part of the catalogue owned but `keep` (type, page, index on the page).
    struct PartAt {
        CarDecorType type;
        // Both positions count from zero into the pages that GetDecorPagesForType returns.
        // PartName uses them without a range check, so they must exist in the catalogue.
        size_t page;
        size_t index;
    };
    static std::string PartName(const PartAt& p) {
        return (*Unlocks().CarDecorData().GetDecorPagesForType(p.type))[p.page].meshes[p.index]->Name();
    }
    // Works on a copy of the owned lists and adds to it, removing nothing, so a part in `keep`
    // stays locked only if it was not owned before. It covers the decor types that already have an
    // entry in the owned map. An empty `keep` leaves nothing for sale among them.
    static void OwnAllBut(const std::vector<PartAt>& keep) {
        OrderedMap<CarDecorType, std::vector<std::string>> owned = Unlocks().UnlockedCarDecor();
        for (auto& [type, names] : owned) {
            // A type can have an entry among the owned parts and no pages in the catalogue; it is
            // skipped with its list unchanged.
            const std::vector<DecorPage>* pages = Unlocks().CarDecorData().GetDecorPagesForType(type);
            if (!pages) continue;
            for (size_t p = 0; p < pages->size(); ++p)
                for (size_t i = 0; i < (*pages)[p].meshes.size(); ++i) {
                    const std::string name = (*pages)[p].meshes[i]->Name();
                    const bool locked = std::any_of(keep.begin(), keep.end(), [&](const PartAt& k) {
                        return k.type == type && k.page == p && k.index == i;
                    });
                    // Parts owned from the start are already in the list, so the search keeps
                    // their names from being added twice.
                    if (!locked && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
                }
        }
        // Hands over the finished map in one call, so the manager is not changed while its own
        // data is being walked.
        Unlocks().SetUnlockedCarDecor(std::move(owned));
    }
    static bool Owns(CarDecorType type, const std::string& name) {
        const auto& owned = Unlocks().UnlockedCarDecor();
        const auto it = owned.find(type);
        return it != owned.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
    }

    // Wrecks the current encounter once it has fought a while, so a level comes to its end quickly.
    void ShortenTheFight() {
        // Called from the wait conditions of the tests that play levels, so its counter advances
        // once per check. Outside an active fight the counter goes back to zero, which gives each
        // encounter its full run before it is cut short.
        const LevelManager* levels = LevelManager::Instance();
        CarBase* enemy = CarManager::Instance()->CurrentCarEnemy();
        if (!levels->IsLevelStarted || !enemy || !enemy->IsCarActive || enemy->IsAllCarsDestroyed()) {
            fightFrames = 0;
            return;
        }
        const LevelConfig* config = LevelManager::Instance()->CurrentLevelConfig();
        // Calls 1 to 149 of a fight return here and the 150th goes on to the wrecking. A level
        // with the boosters car is left to run its own course, however long it lasts.
        if (++fightFrames < 150 || (config && config->CurrentCarType == CarType::BoostersCar)) return;
        // Damage of one point more than the full health destroys a view whatever health it has
        // left. Views that are already destroyed are skipped, so they are not hit again.
        for (VehicleView* v : enemy->CurrentCarView)
            if (auto* view = dynamic_cast<CarViewBase*>(v); view && !view->IsCarDestroyed())
                view->DamageCar(view->FullCarHp() + 1.f);
        // Runs once after the loop, so the enemy judges its health with the damage to its views
        // already dealt.
        enemy->CheckCarHp();
    }
    // A fraction of the run speed: the braking test expects 1 on the open road and ShopSpeed /
    // RunSpeed at the shop.
    static float RoadCarSpeed() { return RoadCar()->RunnerSpeedEvaluate(); }

    // A reference to the shared back end, unlike the haptics, which are created anew for each
    // test. AppServices is given the addresses of both, and TearDown withdraws them before the
    // fixture is destroyed.
    NullAudio& audio = Audio();
    int fightFrames = 0;
    NullHaptics haptics;
};

// Leaves the garage once from Paint and once from Upgrade and expects the next opening to show
// Cars both times, whatever tab was remembered.
TEST_F(GarageTest, AlwaysOpensOnCarsAndLeavingTheRememberedTabClicks) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3));
    GaragePopup* garage = OpenGarage();
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->CurrentSelectedTab(), nullptr);
    EXPECT_EQ(garage->CurrentSelectedTab()->type, ShopTabType::Cars);
    EXPECT_EQ(Plays("KZclick"), 0) << "nothing to leave on the first opening";
    ASSERT_NE(garage->CarInst(), nullptr);
    EXPECT_EQ(garage->CarInst()->CurrentType(), Unlocks().CurrentCar());

    for (ShopTabType tab : {ShopTabType::Paint, ShopTabType::Upgrade}) {
        SCOPED_TRACE(static_cast<int>(tab));
        Press(TabButton(garage, tab));
        EXPECT_EQ(garage->CurrentSelectedTab()->type, tab);
        CloseGarage(garage);
        EXPECT_EQ(garage->CarInst(), nullptr) << "the room goes with the popup";
        // Taken after closing, so the clicks of the tab and close buttons are already in it and
        // the difference belongs to the opening alone. Two more clicks are expected in both
        // passes, including the first, where just the Paint tab had been pressed.
        const int clicks = Plays("KZclick");
        garage = OpenGarage();
        ASSERT_NE(garage, nullptr);
        EXPECT_EQ(garage->CurrentSelectedTab()->type, ShopTabType::Cars);
        // The garage's remembered tab is left with a click, and so is the Upgrade page's
        // remembered decor type, as the page opens on Wheels again.
        EXPECT_EQ(Plays("KZclick"), clicks + 2);
        // Checks the other pages as well as Cars, because a page or a highlighted tab left on
        // would be drawn together with the right one.
        for (const ShopPageConfig& page : garage->_pageConfigs) {
            EXPECT_EQ(page.shopTab->GetGameObject()->ActiveSelf(), page.type == ShopTabType::Cars);
            EXPECT_EQ(page.selectedRoot->ActiveSelf(), page.type == ShopTabType::Cars);
            EXPECT_EQ(page.nonSelectedRoot->ActiveSelf(), page.type != ShopTabType::Cars);
        }
    }
}

// The cases share one scene and run in order, each starting from the car the previous one left.
// The first three end on Car_1, and the last one leaves Car_2 chosen. A case added after it would
// start from Car_2 and need its expectation worked out from there.
TEST_F(GarageTest, TheRoadCarIsRebuiltOnlyWhenAnotherCarWasChosen) {
    const struct {
        const char* name;
        std::vector<PlayerCarType> picks;
        bool rebuilt;
    } cases[] = {
        {"no pick", {}, false},
        {"the current car again", {PlayerCarType::Car_1}, false},
        {"another car and back", {PlayerCarType::Car_2, PlayerCarType::Car_1}, false},
        {"another car", {PlayerCarType::Car_2}, true},
    };
    ASSERT_NO_FATAL_FAILURE(StartAt(3));
    Unlocks().SetUnlockedCars({PlayerCarType::Car_1, PlayerCarType::Car_2});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the garage opens, so a view replaced at any point of the visit is noticed,
        // not just one replaced on closing.
        const ObjectId before = RoadCarViewId();
        GaragePopup* garage = OpenGarage();
        ASSERT_NE(garage, nullptr);
        auto* cars = Page<ShopTabCars>(garage, ShopTabType::Cars);
        // Locked cars are not listed; each listed one shows its own picture in its own paint.
        int listed = 0;
        for (const CarSelectItem* item : cars->_allItems) {
            // Items are pooled in `_allItems`, and hidden ones are passed over before their config
            // is read.
            if (!item->GetGameObject()->ActiveSelf()) continue;
            ++listed;
            const PlayerCarType type = item->CurrentConfig().type;
            const Sprite* own = AtlasManager::Instance()->GetUISprite(CarSelectItem::IconName(type));
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(item->carIcon->SpriteRef, own);
            EXPECT_EQ(item->carIcon->Color,
                      Unlocks().CarColors()[static_cast<size_t>(Unlocks().GetColorIndexForCar(type))].uiColor);
        }
        // Equals the number of cars unlocked above; a locked car that was shown would raise it.
        EXPECT_EQ(listed, 2);
        for (PlayerCarType pick : c.picks) {
            CarSelectItem* item = nullptr;
            for (CarSelectItem* i : cars->_allItems)
                if (i->GetGameObject()->ActiveSelf() && i->CurrentConfig().type == pick) item = i;
            ASSERT_NE(item, nullptr);
            Press(item->button);
            EXPECT_TRUE(item->IsSelected());
            EXPECT_EQ(cars->LastClicked(), item);
            // Stored at once, and shown on the stand.
            EXPECT_EQ(PrefsStore::Instance().GetInt("CURRENT_CAR", -9), static_cast<int>(pick));
            ASSERT_NE(garage->CarInst(), nullptr);
            EXPECT_EQ(garage->CarInst()->CurrentType(), pick);
        }
        CloseGarage(garage);
        // Gives the road two frames to take over the choice after the popup has closed, before the
        // views are compared.
        Settle(2);
        // In the case of another car and back, the choice changes twice but ends where it began,
        // so the view must be the same object as before.
        EXPECT_EQ(RoadCarViewId() != before, c.rebuilt);
        const auto* dressing = RoadCar()->MainCarView()->GetComponent<PlayerCarConfig>();
        ASSERT_NE(dressing, nullptr);
        EXPECT_EQ(dressing->CurrentType(), Unlocks().CurrentCar());
    }
}

TEST_F(GarageTest, PaintIsPreviewedBoughtOnlyWithTheCoinsAndUndoneOnLeaving) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3));
    const int own = Unlocks().GetColorIndexForCurrentCar();
    // The next paint in the catalogue, wrapping at the end: with 12 paints and own paint 11, the
    // pick is (11 + 1) % 12 = 0. With two or more paints it always differs from the car's own.
    const int pick = (own + 1) % static_cast<int>(Unlocks().CarColors().size());
    // The stored text is compared as a whole, so the test needs no knowledge of its format: it
    // must stay the same after a refused purchase and differ after a paid one.
    const std::string storedBefore = PrefsStore::Instance().GetString("PLAYER_CAR_COLORS");
    // One coin short is the closest case that must still be refused.
    SetCoins(ShopTabPaint::PaintCost() - 1);
    GaragePopup* garage = OpenGarage();
    ASSERT_NE(garage, nullptr);
    auto* paint = Page<ShopTabPaint>(garage, ShopTabType::Paint);
    Press(TabButton(garage, ShopTabType::Paint));
    Settle();
    // The car's own paint cannot be bought: no button.
    EXPECT_FALSE(paint->paintBtnRoot->ActiveSelf());
    EXPECT_TRUE(paint->_allItems[static_cast<size_t>(own)]->IsSelected());

    Press(paint->_allItems[static_cast<size_t>(pick)]->button);
    Settle();
    EXPECT_TRUE(Wears(garage->CarInst(), pick)) << "previewed on the stand";
    EXPECT_TRUE(paint->paintBtnRoot->ActiveSelf());
    // A scale of 1 means the button has finished appearing. The wait above is needed for that, and
    // the press below relies on the button being at its full size.
    EXPECT_NEAR(paint->paintBtnRoot->GetTransform().LocalScale().x, 1.f, 1e-3f);

    // Too few coins: only the click.
    const int clicks = Plays("KZclick");
    Press(paint->paintButton);
    EXPECT_EQ(Plays("KZclick"), clicks + 1);
    EXPECT_EQ(Player().Coins(), ShopTabPaint::PaintCost() - 1);
    EXPECT_EQ(Unlocks().GetColorIndexForCurrentCar(), own);
    EXPECT_EQ(PrefsStore::Instance().GetString("PLAYER_CAR_COLORS"), storedBefore);
    EXPECT_EQ(Plays("KZpaint"), 0);

    // Leaving the page without buying puts the own paint back; coming back shows the preview again.
    Press(TabButton(garage, ShopTabType::Cars));
    EXPECT_TRUE(Wears(garage->CarInst(), own));
    Press(TabButton(garage, ShopTabType::Paint));
    EXPECT_TRUE(Wears(garage->CarInst(), pick));

    // Pays for the paint with 50 left over, so the balance below shows that exactly one price was
    // taken.
    SetCoins(ShopTabPaint::PaintCost() + 50);
    Press(paint->paintButton);
    EXPECT_EQ(Player().Coins(), 50);
    EXPECT_EQ(Unlocks().GetColorIndexForCurrentCar(), pick);
    EXPECT_NE(PrefsStore::Instance().GetString("PLAYER_CAR_COLORS"), storedBefore);
    EXPECT_EQ(Plays("KZpaint"), 1);
    Settle();
    EXPECT_FALSE(paint->paintBtnRoot->ActiveSelf()) << "the bought paint is the car's own now";
    Press(TabButton(garage, ShopTabType::Cars));
    EXPECT_TRUE(Wears(garage->CarInst(), pick));
    CloseGarage(garage);
    // The car type did not change on this visit, so this checks that a new paint alone also
    // reaches the car on the road.
    EXPECT_TRUE(Wears(RoadCar()->MainCarView()->GetComponent<PlayerCarConfig>(), pick));
}

// Compares the state of the three slots with a table. Coin, Video and Empty name which part of a
// slot must be visible, and each case restarts the scene because the number of video slots comes
// from the remote config.
TEST_F(GarageTest, ShopPanelChoosesItsOffers) {
    enum Kind { Coin, Video, Empty };
    // The most expensive wheel is listed before the cheapest pipe; the coins cover only the pipe.
    const struct {
        const char* name;
        const char* remote;
        bool twoLeft;  // else every part but the defaults is locked
        std::vector<Kind> slots;
    } cases[] = {
        {"two parts left, one video slot", "{}", true, {Coin, Video, Empty}},
        {"many parts, one video slot", "{}", false, {Coin, Coin, Video}},
        {"many parts, no video slot", R"({"DecorVideoSlots": 0})", false, {Coin, Coin, Coin}},
        {"many parts, two video slots", R"({"DecorVideoSlots": 2})", false, {Coin, Video, Video}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartAt(3, c.remote));
        const size_t lastWheelPage = Unlocks().CarDecorData().GetDecorPagesForType(CarDecorType::Wheels)->size() - 1;
        const PartAt wheel{CarDecorType::Wheels, lastWheelPage, 0};
        const PartAt pipe{CarDecorType::Pipes, 0, 1};
        if (c.twoLeft) OwnAllBut({wheel, pipe});
        // The order of this list matters here: the wheel comes first and the pipe second, which
        // the cost check below confirms.
        const std::vector<AvailableDecor> offers = Unlocks().GetAllAvailableDecor();
        ASSERT_GE(offers.size(), 2u);
        if (c.twoLeft) {
            ASSERT_EQ(offers.size(), 2u);
            ASSERT_GT(offers[0].cost, offers[1].cost);
            // Exactly the price of the pipe, which checks that having just enough counts as
            // affordable. The wheel is listed first but costs more, so slot 0 must pass over it
            // and take the pipe. The wheel then goes to the video slot, and the third slot stays
            // empty.
            SetCoins(offers[1].cost);
        } else {
            // With no coins nothing is affordable, yet the table still expects coin offers in the
            // leading slots.
            SetCoins(0);
        }
        DecorShopSlotRoot* panel = ShopPanel();
        // Fills the panel directly, without opening the shop, since this test is about the choice
        // of offers alone.
        panel->SetSlotsData();
        EXPECT_TRUE(panel->newDecorRoot->ActiveSelf());
        EXPECT_EQ(panel->MinHeight(), DecorShopSlotRoot::BuyOnlyHeight);
        ASSERT_EQ(panel->_decorShopSlots.size(), c.slots.size());
        std::vector<std::string> offered;
        for (size_t i = 0; i < c.slots.size(); ++i) {
            SCOPED_TRACE(i);
            const DecorShopSlot* slot = panel->_decorShopSlots[i];
            EXPECT_EQ(slot->mainRoot->ActiveSelf(), c.slots[i] != Empty);
            EXPECT_EQ(slot->emptyRoot->ActiveSelf(), c.slots[i] == Empty);
            EXPECT_EQ(slot->buttonRoot->ActiveSelf(), c.slots[i] == Coin);
            EXPECT_EQ(slot->buttonVideo->GetGameObject()->ActiveSelf(), c.slots[i] == Video);
            // An empty slot has no offer to read, so the data checks stop here and it adds nothing
            // to `offered`.
            if (c.slots[i] == Empty) continue;
            EXPECT_EQ(slot->IsVideoDecor(), c.slots[i] == Video);
            // The cost text is checked on video slots too, although their coin button is hidden.
            EXPECT_EQ(slot->decorCost->GetText(), std::to_string(slot->CurrentData().cost));
            offered.push_back(slot->CurrentData().mesh->Name());
        }
        std::vector<std::string> unique = offered;
        std::sort(unique.begin(), unique.end());
        // std::unique drops neighbouring duplicates only, hence the sort. It works on a copy
        // because the order of `offered` is itself checked next.
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "no part is offered twice";
        if (c.twoLeft) {
            EXPECT_EQ(offered, (std::vector<std::string>{PartName(pipe), PartName(wheel)}))
                << "the first slot holds the first part the coins cover";
        }
    }
}

TEST_F(GarageTest, NothingLeftToBuyShrinksThePanel) {
    for (const char* remote : {"{}", R"({"DecorUpgradeOn": 1})"}) {
        SCOPED_TRACE(remote);
        ASSERT_NO_FATAL_FAILURE(StartAt(3, remote));
        // With nothing kept back, the available list must be empty; the assertion below makes sure
        // of that before the panel is judged.
        OwnAllBut({});
        ASSERT_TRUE(Unlocks().GetAllAvailableDecor().empty());
        DecorShopSlotRoot* panel = ShopPanel();
        panel->SetSlotsData();
        EXPECT_FALSE(panel->newDecorRoot->ActiveSelf());
        EXPECT_EQ(panel->MinHeight(), DecorShopSlotRoot::NothingToBuyHeight);
        // The second config turns upgrades on. The upgrade section then shows, while the expected
        // height stays the same in both runs.
        EXPECT_EQ(panel->decorUpgradeRoot->ActiveSelf(), std::string(remote) != "{}");
    }
}

TEST_F(GarageTest, ShopBuyButtonsTakeCoinsOrAWatchedVideoOnce) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3));
    // A shop with everything locked, opened with no coins: the first slot is still a coin offer.
    SetCoins(0);
    DecorShopPlacer::OnShopStateChanged.Invoke(ShopState::Entered);
    // The event above opens the shop without driving to one. Its subscribers fill the slots, so
    // the coins have to be set before it is raised.
    DecorShopSlotRoot* panel = ShopPanel();
    DecorShopSlot* coin = panel->_decorShopSlots[0];
    // A copy, because the slot is pressed several times below and the checks must keep referring
    // to the part first offered.
    const AvailableDecor offer = coin->CurrentData();
    ASSERT_FALSE(coin->IsVideoDecor());
    // A free part could be bought with no coins, and the refusal checked next would prove nothing.
    ASSERT_GT(offer.cost, 0);
    Press(coin->buyButton);
    EXPECT_EQ(Player().Coins(), 0);
    EXPECT_FALSE(Owns(offer.type, offer.mesh->Name()));
    EXPECT_TRUE(coin->buttonRoot->ActiveSelf()) << "pressing it did nothing";

    // With the coins: the part is owned, marked new, not installed; the buttons go.
    const std::shared_ptr<Mesh> installed = Unlocks().GetDecorMeshForCar(Unlocks().CurrentCar(), offer.type);
    SetCoins(offer.cost + 7);
    Press(coin->buyButton);
    EXPECT_EQ(Player().Coins(), 7);
    EXPECT_TRUE(Owns(offer.type, offer.mesh->Name()));
    EXPECT_TRUE(Unlocks().IsNewDecor(offer.type, offer.mesh->Name()));
    // Compares the mesh from before the purchase with the one after it: owning a part must not put
    // it on the car.
    EXPECT_EQ(Unlocks().GetDecorMeshForCar(Unlocks().CurrentCar(), offer.type), installed);
    EXPECT_FALSE(coin->buttonRoot->ActiveSelf());
    EXPECT_FALSE(coin->freeTakeButtonRoot->ActiveSelf());
    // Refills the coins so that a refusal can come only from the offer being taken, not from a
    // lack of money. The handler is called directly because the button is hidden by now.
    SetCoins(offer.cost);
    coin->OnDecorBuyClick();
    EXPECT_EQ(Player().Coins(), offer.cost) << "a taken offer is not sold twice";

    // The video slot: a video closed early gives nothing and waits again; a watched one gives the part.
    DecorShopSlot* video = panel->_decorShopSlots.back();
    ASSERT_TRUE(video->IsVideoDecor());
    const AvailableDecor free = video->CurrentData();
    // The outcome is scripted per placement and set just before each attempt, so the same slot can
    // fail first and succeed next.
    sdk.SetVideoOutcome(DecorShopSlot::VideoPlacement, ScriptedSdk::VideoOutcome::Fail);
    video->OnDecorVideoUnlock();
    EXPECT_FALSE(Owns(free.type, free.mesh->Name()));
    EXPECT_TRUE(video->buttonVideo->GetGameObject()->ActiveSelf());
    sdk.SetVideoOutcome(DecorShopSlot::VideoPlacement, ScriptedSdk::VideoOutcome::Success);
    video->OnDecorVideoUnlock();
    Settle(5);
    EXPECT_TRUE(Owns(free.type, free.mesh->Name()));
    // The balance still stands at the refill made for the second coin attempt.
    EXPECT_EQ(Player().Coins(), offer.cost) << "no coins for a video";
    EXPECT_FALSE(video->buttonVideo->GetGameObject()->ActiveSelf());
    // The failed video counts as shown too, which makes two for this placement.
    EXPECT_EQ(std::count(sdk.ShownVideos().begin(), sdk.ShownVideos().end(), DecorShopSlot::VideoPlacement), 2);
    EXPECT_TRUE(MainScreen::Find()->DecorShopOpened());
}

// Health shown for a part is its level times DecorLevelHP. Level 2 at 5 per level gives 10, the
// slot offers +5, and buying it brings level 3 and 15.
TEST_F(GarageTest, UpgradingAPartShowsItsHealthBeforeAndAfter) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3, R"({"DecorUpgradeOn": 1, "DecorLevelHP": 5})"));
    const std::shared_ptr<Mesh> wheels = Unlocks().GetDecorMeshForCar(Unlocks().CurrentCar(), CarDecorType::Wheels);
    ASSERT_NE(wheels, nullptr);
    // The level and the coins are set before the shop event, because that event is what fills the
    // upgrade slots.
    Unlocks().SetUpgradedDecor({{wheels->Name(), 2}});
    SetCoins(1000);
    DecorShopPlacer::OnShopStateChanged.Invoke(ShopState::Entered);
    DecorShopSlotRoot* panel = ShopPanel();
    EXPECT_EQ(panel->MinHeight(), DecorShopSlotRoot::UpgradesHeight);
    EXPECT_TRUE(panel->decorUpgradeRoot->ActiveSelf());
    DecorShopUpgradeSlot* slot = panel->_decorUpgrades[0];
    ASSERT_EQ(slot->CurrentData().val, wheels->Name()) << "the current car's parts come first";
    EXPECT_FALSE(slot->IsVideoDecor());
    EXPECT_EQ(slot->currentDetailValue->GetText(), "10");
    EXPECT_EQ(slot->addToDetail->GetText(), "+5");
    // Read before the press, since the slot may hold other data once the upgrade is bought.
    const int cost = slot->CurrentData().cost;
    Press(slot->buyButton);
    EXPECT_EQ(slot->currentDetailValue->GetText(), "15");
    EXPECT_EQ(Unlocks().GetUpgradeLevelForDecor(wheels->Name()), 3);
    EXPECT_EQ(Player().Coins(), 1000 - cost);
    // After one upgrade the slot hides both its raise and its button, so it sells a single level
    // per visit.
    EXPECT_FALSE(slot->upRoot->ActiveSelf());
    EXPECT_FALSE(slot->buttonRoot->ActiveSelf());
}

// Both runs store the same wheels at level 2, so labels missing in the first run come from the
// switch and not from a lack of upgrades.
TEST_F(GarageTest, HealthBonusLabelsFollowTheUpgradeSwitch) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        ASSERT_NO_FATAL_FAILURE(StartAt(3, on ? R"({"DecorUpgradeOn": 1, "DecorLevelHP": 5})" : "{}"));
        const std::shared_ptr<Mesh> wheels =
            Unlocks().GetDecorMeshForCar(Unlocks().CurrentCar(), CarDecorType::Wheels);
        Unlocks().SetUpgradedDecor({{wheels->Name(), 2}});
        GaragePopup* garage = OpenGarage();
        ASSERT_NE(garage, nullptr);
        auto* cars = Page<ShopTabCars>(garage, ShopTabType::Cars);
        EXPECT_EQ(cars->healthRoot->ActiveSelf(), on);
        Press(TabButton(garage, ShopTabType::Upgrade));
        DecorTab* tab = DecorPages(garage, CarDecorType::Wheels);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->healthRoot->ActiveSelf(), on);
        if (on) {
            // Two levels at 5 health each. The car has no other upgraded part here, so its total
            // on the Cars page equals the total on the wheels page.
            EXPECT_EQ(cars->totalHealthUp->GetText(), "+10");
            EXPECT_EQ(tab->totalHealthUp->GetText(), "+10");
        }
        int labelled = 0;
        // Adds 1 for each visible label. One part is upgraded, so one label is expected with the
        // switch on and none with it off.
        for (const CarDecorItem* item : tab->AllItems()) labelled += item->healthRoot->ActiveSelf();
        EXPECT_EQ(labelled, on ? 1 : 0);
        CloseGarage(garage);
    }
}

TEST_F(GarageTest, DecorPagesInstallAnOwnedPartAndIgnoreTheSelectedOne) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3, R"({"DecorUpgradeOn": 1, "DecorLevelHP": 5})"));
    const PlayerCarType car = Unlocks().CurrentCar();
    const std::shared_ptr<Mesh> before = Unlocks().GetDecorMeshForCar(car, CarDecorType::Wheels);
    const PartAt other{CarDecorType::Wheels, 0, 1};
    // If this part were the installed one, picking it would be ignored and no swap would be
    // counted.
    ASSERT_NE(PartName(other), before->Name());
    Unlocks().UnlockNewDecorPart(CarDecorType::Wheels, PartName(other));
    Unlocks().SetUpgradedDecor({{before->Name(), 1}});
    // Declared before the subscription whose callback refers to it, so the subscription is
    // destroyed first when the test ends.
    int swaps = 0;
    const Subscription counting = UnlocksManager::OnChangeDecorPart.Subscribe(
        [&](PlayerCarType, CarDecorType, std::shared_ptr<Mesh>) { ++swaps; });

    GaragePopup* garage = OpenGarage();
    ASSERT_NE(garage, nullptr);
    Press(TabButton(garage, ShopTabType::Upgrade));
    DecorTab* tab = DecorPages(garage, CarDecorType::Wheels);
    ASSERT_NE(tab, nullptr);
    // The page opens with the installed part as its last clicked item, and that is what makes a
    // press on it a repeat.
    CarDecorItem* installed = tab->LastClicked();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->CurrentMesh()->Name(), before->Name());
    EXPECT_EQ(tab->totalHealthUp->GetText(), "+5");

    // A level changed behind the page's back shows only when the page recomputes: clicking the
    // installed part neither reinstalls it nor recomputes the badge.
    Unlocks().SetUpgradedDecor({{before->Name(), 3}});
    // A recomputed badge would read +15, from level 3 at 5 each, so the unchanged +5 shows that
    // the press was ignored.
    Press(installed->button);
    EXPECT_EQ(swaps, 0);
    EXPECT_EQ(tab->totalHealthUp->GetText(), "+5");

    CarDecorItem* pick = nullptr;
    for (CarDecorItem* item : tab->AllItems())
        if (item->CurrentMesh()->Name() == PartName(other)) pick = item;
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->IsNew());
    ASSERT_TRUE(pick->button->GetGameObject()->ActiveInHierarchy()) << "the part is on the first page";
    Press(pick->button);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(Unlocks().GetDecorMeshForCar(car, CarDecorType::Wheels)->Name(), PartName(other));
    EXPECT_TRUE(pick->IsSelected());
    EXPECT_FALSE(installed->IsSelected());
    EXPECT_FALSE(pick->IsNew());
    // Picking the part clears its new mark in the manager as well as on the item, so the mark will
    // not return when the page is filled again.
    EXPECT_FALSE(Unlocks().IsNewDecor(CarDecorType::Wheels, PartName(other)));
    EXPECT_FALSE(tab->healthRoot->ActiveSelf()) << "the new part is not upgraded";
    // The car on the stand wears it in every wheel holder.
    const PlayerCarConfig* stand = garage->CarInst();
    ASSERT_NE(stand, nullptr);
    int holders = 0;
    for (const CarDecorSetup& slot : stand->_decorSetup)
        if (slot.type == CarDecorType::Wheels)
            for (const MeshFilter* holder : slot.meshFilters) {
                // Counted because the loop would pass without checking anything if the stand had
                // no wheel holders.
                ++holders;
                EXPECT_EQ(holder->GetMesh()->Name(), PartName(other));
            }
    EXPECT_GT(holders, 0);
    CloseGarage(garage);
}

// Level 10 ends at a decor shop (its slot is on the shop list and parts are for sale).
TEST_F(GarageTest, TheShopStopOpensOnceAndTheCarsBrakeOverRealTime) {
    ASSERT_NO_FATAL_FAILURE(StartAt(10));
    // Counts entries alone; the event also reports other shop states, which must not raise it.
    int entered = 0;
    const Subscription counting = DecorShopPlacer::OnShopStateChanged.Subscribe([&](ShopState state) {
        entered += state == ShopState::Entered;
    });
    LevelManager::Instance()->LevelStart();
    MainScreen* main = MainScreen::Find();
    // Wrecking enemies early brings the end of the level within the limit of 60 * 180 = 10800
    // frames. A result below zero means the shop never opened.
    ASSERT_GE(FramesUntil(
                  [&] {
                      ShortenTheFight();
                      return main->DecorShopOpened();
                  },
                  60 * 180),
              0);
    EXPECT_EQ(entered, 1);
    const AvailableDecor firstOffer = ShopPanel()->_decorShopSlots[0]->CurrentData();

    // Time runs at a quarter while the cars brake: the stop still takes 1.5 s of real time.
    std::vector<float> speeds;
    for (int i = 0; i < 100; ++i) {
        // Set again before each frame, so a scale changed by the game during a frame does not last
        // into the next.
        Time::SetTimeScale(0.25f);
        Frame();
        speeds.push_back(RoadCarSpeed());
    }
    // Index 44 is the 45th frame, 0.75 s in at 60 frames a second, about halfway through the stop.
    // The wide bounds ask only that braking is still under way there. Scaled time would have
    // advanced by less than 0.2 s.
    EXPECT_GT(speeds[44], 0.05f);
    EXPECT_LT(speeds[44], 0.95f);
    // Index 95 is the 96th frame, 1.6 s in, just past the end of the stop. The exact comparison
    // needs the speed to land on its target and not merely come near it.
    EXPECT_EQ(speeds[95], CarBase::ShopSpeed / CarBase::RunSpeed);
    // Standing in the shop volume opens nothing more, and the offers stay as they were.
    Time::SetTimeScale(1.f);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(ShopPanel()->_decorShopSlots[0]->CurrentData().mesh, firstOffer.mesh);

    // Continue: back to the run speed over the same 1.5 s of real time.
    Press(ShopPanel()->continueRoot->GetComponent<Button>());
    // The panel closes at once on the press, before the cars have gathered speed.
    EXPECT_FALSE(main->DecorShopOpened());
    speeds.clear();
    for (int i = 0; i < 100; ++i) {
        Time::SetTimeScale(0.25f);
        Frame();
        speeds.push_back(RoadCarSpeed());
    }
    // The time scale is shared state, so it is put back before the checks and does not leak into
    // whatever runs next.
    Time::SetTimeScale(1.f);
    EXPECT_GT(speeds[44], 0.05f);
    EXPECT_LT(speeds[44], 0.95f);
    EXPECT_EQ(speeds[95], 1.f);
    EXPECT_EQ(entered, 1);
}

// The bot at two shop levels of one location: it buys the first part it can pay for at each, and
// the second shop, built on the road segment the first one left behind, opens as well.
TEST_F(GarageTest, TheBotShopsAtEveryShopStopOfALocation) {
    ASSERT_NO_FATAL_FAILURE(StartAt(10));
    // Enough for a part at each of the two shops. The final balance is worked out from this
    // figure.
    SetCoins(2000);
    AutoplayBot::Options options;
    // A fixed seed keeps the bot's choices the same from run to run.
    options.seed = 5;
    options.levels = 2;
    AutoplayBot bot(gestures, options);
    // Each check cuts the fight short, lets the bot act and then tests the condition, so the
    // condition sees the result of that step. The negative result of a timeout is passed on for
    // the caller to assert.
    const auto play = [&](auto until) {
        return FramesUntil(
            [&] {
                ShortenTheFight();
                bot.Step();
                return until();
            },
            60 * 240);
    };
    // Through the congratulations screen back to the menu.
    ASSERT_GE(play([&] { return bot.Report().levels.size() == 1 && LevelReady(); }), 0);
    // Level 14 is in the same location and ends at a shop too.
    PlayerManager::SetPlayerLevel(14);
    // A level was already prepared when the menu became ready, so changing the number is not
    // enough: the level has to be generated again.
    LevelManager::Instance()->GenerateNextLevel();
    ASSERT_GE(FramesUntil([&] { return LevelReady(); }, 600), 0);
    ASSERT_GE(play([&] { return bot.Report().levels.size() == 2; }), 0);

    const std::vector<AutoplayReport::Level>& levels = bot.Report().levels;
    ASSERT_EQ(levels.size(), 2u);
    int spent = 0;
    for (const AutoplayReport::Level& level : levels) {
        SCOPED_TRACE(level.number);
        EXPECT_EQ(level.result, "won");
        EXPECT_TRUE(level.decorShop);
        ASSERT_EQ(level.purchases.size(), 1u);
        const std::string& bought = level.purchases[0];
        ASSERT_EQ(bought.rfind("decor ", 0), 0u) << bought;
        // Cuts the part name out of the entry. In "decor Rim for 120" the name starts at 6 and "
        // for " is found at 9, so 9 - 6 = 3 characters are taken.
        const std::string part = bought.substr(6, bought.find(" for ") - 6);
        bool owned = false;
        for (const auto& [type, names] : Unlocks().UnlockedCarDecor())
            owned = owned || std::find(names.begin(), names.end(), part) != names.end();
        EXPECT_TRUE(owned) << part;
        EXPECT_GT(level.spent, 0);
        // Rebuilds the whole entry from the part and the amount spent, which ties the text to the
        // number and shows that the level had no other spending.
        EXPECT_EQ(bought, "decor " + part + " for " + std::to_string(level.spent));
        spent += level.spent;
    }
    EXPECT_EQ(levels[1].number, 14);
    EXPECT_NE(levels[0].purchases, levels[1].purchases);
    // The parts went out; the first level's reward came in (the second one's screen is still up).
    EXPECT_EQ(GUIScreenManager::CurrentScreenId, ScreenId::Congrat);
    // With 300 spent at each shop and a first reward of 150, this would be 2000 - 600 + 150 =
    // 1550.
    EXPECT_EQ(Player().Coins(), 2000 - spent + levels[0].coins);
}

TEST_F(GarageTest, TheBotTakesThePartOfferedForAVideoWhenItCannotPay) {
    ASSERT_NO_FATAL_FAILURE(StartAt(10));
    // With no coins the coin offers are out of reach, which leaves the video slot as the one way
    // to get a part.
    SetCoins(0);
    AutoplayBot::Options options;
    options.seed = 5;
    AutoplayBot bot(gestures, options);
    ASSERT_GE(FramesUntil(
                  [&] {
                      ShortenTheFight();
                      bot.Step();
                      return !bot.Report().levels.empty();
                  },
                  60 * 240),
              0);
    const AutoplayReport::Level& level = bot.Report().levels[0];
    EXPECT_TRUE(level.decorShop);
    ASSERT_EQ(level.purchases.size(), 1u);
    const std::string& bought = level.purchases[0];
    const std::string suffix = " by video";
    ASSERT_EQ(bought.rfind("decor ", 0), 0u) << bought;
    // Makes sure the start position for the suffix cannot wrap below zero, as sizes are unsigned
    // and substr throws on a start past the end.
    ASSERT_GT(bought.size(), suffix.size());
    ASSERT_EQ(bought.substr(bought.size() - suffix.size()), suffix) << bought;
    EXPECT_EQ(level.spent, 0);
    EXPECT_EQ(std::count(sdk.ShownVideos().begin(), sdk.ShownVideos().end(), DecorShopSlot::VideoPlacement), 1);
    // Removes both ends: "decor Rim by video" has 18 characters, and 18 - 6 - 9 leaves the 3 of
    // the name.
    const std::string part = bought.substr(6, bought.size() - 6 - suffix.size());
    bool owned = false;
    for (const auto& [type, names] : Unlocks().UnlockedCarDecor())
        owned = owned || std::find(names.begin(), names.end(), part) != names.end();
    EXPECT_TRUE(owned) << part;
}

// A car taken on the congratulations screen is the one the next level drives, dressed as itself.
TEST_F(GarageTest, TheCarTakenAtTheLevelsEndIsDrivenOnTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3));
    // Fills the progress towards the next car, so it is offered as soon as the first level ends.
    Unlocks().SetNextCarProgress(100.f);
    const CarConfig* offered = Unlocks().NextCarToUnlock();
    ASSERT_NE(offered, nullptr);
    // The type is copied now because the next car to unlock can be a different one after this one
    // is taken.
    const PlayerCarType car = offered->type;
    ASSERT_NE(car, Unlocks().CurrentCar());
    AutoplayBot::Options options;
    options.seed = 5;
    options.levels = 2;
    AutoplayBot bot(gestures, options);
    ASSERT_GE(FramesUntil(
                  [&] {
                      ShortenTheFight();
                      bot.Step();
                      // Waits for the second level to be reported, since that report names the car
                      // which was driven on it.
                      return bot.Report().levels.size() == 2;
                  },
                  60 * 400),
              0);
    const std::vector<AutoplayReport::Level>& levels = bot.Report().levels;
    EXPECT_EQ(levels[0].car, "Car_1");
    EXPECT_EQ(levels[0].newCar, EnumText(car));
    EXPECT_EQ(levels[1].car, EnumText(car));
    EXPECT_EQ(PrefsStore::Instance().GetInt("CURRENT_CAR", -9), static_cast<int>(car));
    // The road shows the new car's own model, dressed as that car.
    const VehicleView* view = RoadCar()->MainCarView();
    EXPECT_EQ(view->GetGameObject()->Name(), "PlayerCarView_" + std::string(PlayerCarLookName(car)));
    const auto* dressing = view->GetComponent<PlayerCarConfig>();
    ASSERT_NE(dressing, nullptr);
    EXPECT_EQ(dressing->CurrentType(), car);
    // Checks the paint against the new car's own colour index, so a model still wearing the
    // previous car's paint would fail unless both share one.
    EXPECT_TRUE(Wears(dressing, Unlocks().GetColorIndexForCar(car)));
}

// Every third level the bot looks in the garage: an owned car it has not driven yet is driven next.
TEST_F(GarageTest, TheBotDrivesAnOwnedCarItHasNotDrivenYet) {
    ASSERT_NO_FATAL_FAILURE(StartAt(3));
    Unlocks().SetUnlockedCars({PlayerCarType::Car_1, PlayerCarType::Car_3});
    AutoplayBot::Options options;
    options.seed = 5;
    // Four levels are the fewest that show the change: three on the first car, then the garage
    // visit, then one on the other car.
    options.levels = 4;
    AutoplayBot bot(gestures, options);
    ASSERT_GE(FramesUntil(
                  [&] {
                      ShortenTheFight();
                      bot.Step();
                      return bot.Report().levels.size() == 4;
                  },
                  60 * 600),
              0);
    const std::vector<AutoplayReport::Level>& levels = bot.Report().levels;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(levels[i].car, "Car_1") << i;
    EXPECT_EQ(levels[3].car, "Car_3");
    // The choice is listed among the purchases as "car Car_3", although the car was already owned.
    EXPECT_NE(std::find(levels[3].purchases.begin(), levels[3].purchases.end(), "car Car_3"), levels[3].purchases.end());
    EXPECT_EQ(Unlocks().CurrentCar(), PlayerCarType::Car_3);
    // Checks the model on the road as well as the stored choice, so a selection that never reached
    // the scene would be caught.
    EXPECT_EQ(RoadCar()->MainCarView()->GetComponent<PlayerCarConfig>()->CurrentType(), PlayerCarType::Car_3);
}

}  // namespace
}  // namespace lf
