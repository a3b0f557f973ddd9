/*
 * Checks the strip of gun slots by driving it the way the game does and reading back what the
 * slots show. A test stores the held boosters with Hold, lets UpdateCurrentGuns fill the slots
 * from that record, then fires static events, taps slots or steps the clock. Shots, reloads and
 * firing reach the strip through events and the guns manager, so the tests seldom touch a slot
 * directly. Taps come back through OnGunSelected into the selections list. Filling has to follow
 * Hold, because storing a record does not by itself redraw the strip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "core/PlayerManager.h"
#include "crews/CarViewPlayer.h"
#include "platform/core/Time.h"
#include "platform/json/JsonRecords.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/PlayerInputManager.h"
#include "weapons/ActiveGunSlot.h"
#include "weapons/ActiveGuns.h"
#include "weapons/BoostersManager.h"

namespace lf {
namespace {

// A strip of three slots over the real booster, gun and player managers.
class ActiveGunsTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        Guns()->_gunConfigs = {Config(GunType::MachineGun, 4, 0.15f, 0.1f, 1000, 1),
                               Config(GunType::ModelG, 7, 0.18f, 0.1f, 40, 6),
                               Config(GunType::BoomR, 0, 0.7f, 0.3f, 12, 8),
                               Config(GunType::Plasmagun, 10, 0.25f, 0.2f, 30, 4)};
        boosters = AddManager<BoostersManager>("BoostersManager");
        // Health is paired with GunType::None so the strip can meet a held booster that carries no
        // gun. ZBeam is left out on purpose, which gives the tests a held type the catalogue
        // cannot resolve.
        for (auto [type, gun] : {std::pair{BoosterType::Machinegun, GunType::MachineGun},
                                 std::pair{BoosterType::ModelG, GunType::ModelG},
                                 std::pair{BoosterType::BoomR, GunType::BoomR},
                                 std::pair{BoosterType::Plasmagun, GunType::Plasmagun},
                                 std::pair{BoosterType::Health, GunType::None}})
            boosters->_boosterConfigs.push_back({EnumText(type), "", type, gun, {10, 20}});
        Player();

        GameObject* host = scene->CreateObject("ActiveGuns");
        host->AddComponent<RectTransform>();
        strip = host->AddComponent<ActiveGuns>();
        strip->slotsRoot = scene->CreateObject("Slots", host)->AddComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) strip->_slots.push_back(MakeSlot(strip->slotsRoot->GetGameObject(), i));
        selected = ActiveGunSlot::OnGunSelected.Subscribe(
            [this](BoosterType b, GunType g, int n) { selections.push_back({b, g, n}); });
    }
    // The time scale is static state that the slow-motion test lowers to 0.1, so it goes back to 1
    // before the next test can inherit it.
    void TearDown() override {
        Time::SetTimeScale(1.f);
        WeaponsFixture::TearDown();
    }

    ActiveGunSlot* MakeSlot(GameObject* parent, int i) {
        GameObject* go = scene->CreateObject("Slot" + std::to_string(i), parent);
        go->AddComponent<RectTransform>();
        auto* slot = go->AddComponent<ActiveGunSlot>();
        // The filled and empty looks are siblings, so one can be hidden while the other shows. The
        // pictures and labels hang under the filled root and vanish with it.
        slot->slotRoot = scene->CreateObject("SlotRoot", go);
        slot->emptyRoot = scene->CreateObject("EmptyRoot", go);
        auto image = [&](const char* name, GameObject* under) {
            GameObject* g = scene->CreateObject(name, under);
            g->AddComponent<RectTransform>();
            return g->AddComponent<Image>();
        };
        slot->backImage = image("Back", slot->slotRoot);
        slot->boosterImage = image("Picture", slot->slotRoot);
        slot->cooldownProgress = image("Reload", slot->slotRoot);
        slot->selection = image("Selection", slot->slotRoot);
        GameObject* name = scene->CreateObject("Name", slot->slotRoot);
        name->AddComponent<RectTransform>();
        slot->boosterName = name->AddComponent<Label>();
        // The count label gets a parent of its own, since ShowsCount reads the active flag of the
        // label's parent and not of the label.
        GameObject* valueRoot = scene->CreateObject("Shots", slot->slotRoot);
        GameObject* value = scene->CreateObject("Value", valueRoot);
        value->AddComponent<RectTransform>();
        slot->boosterValue = value->AddComponent<Label>();
        return slot;
    }

    // Replaces the whole stored record, leaving the other fields at their defaults. Dropping the
    // loaded data afterwards matters: without it the player manager could go on answering from the
    // earlier record.
    void Hold(OrderedMap<BoosterType, int> held) {
        PlayerData d;
        d.currentBoosters = std::move(held);
        Prefs().SetString(PlayerManager::DataKey, JsonRecords::Write(d));
        Player()->ForgetLoadedData();
    }

    ActiveGunSlot* SlotAt(int i) const { return strip->_slots[static_cast<size_t>(i)]; }
    // Both roots must agree, so a slot with both looks on, or both off, does not count as shown.
    static bool Shows(const ActiveGunSlot* s) { return s->slotRoot->ActiveSelf() && !s->emptyRoot->ActiveSelf(); }
    static bool ShowsCount(const ActiveGunSlot* s) { return s->boosterValue->GetTransform().Parent()->GetGameObject()->ActiveSelf(); }
    static std::string Count(const ActiveGunSlot* s) { return s->boosterValue->GetText(); }
    static bool Selected(const ActiveGunSlot* s) { return s->selection->GetGameObject()->ActiveSelf(); }
    // True while a tween runs on the slot's object, whatever started it. Kill the running tweens
    // first when a check is about one particular bounce.
    bool Bouncing(const ActiveGunSlot* s) const { return TweenService::Get().IsTweening(s->GetGameObject()); }

    struct Selection {
        BoosterType booster;
        GunType gun;
        int count;
        bool operator==(const Selection&) const = default;
    };

    BoostersManager* boosters = nullptr;
    ActiveGuns* strip = nullptr;
    std::vector<Selection> selections;
    // Declared after selections, so it is destroyed before the vector its handler appends to.
    Subscription selected;
};

TEST_F(ActiveGunsTest, OnlyTheMachineGunShowsOneSlotWithoutACount) {
    strip->UpdateCurrentGuns();
    EXPECT_TRUE(Shows(SlotAt(0)));
    EXPECT_FALSE(ShowsCount(SlotAt(0)));
    EXPECT_EQ(SlotAt(0)->HeldGun(), GunType::MachineGun);
    for (int i : {1, 2}) {
        EXPECT_FALSE(Shows(SlotAt(i))) << i;
        EXPECT_TRUE(SlotAt(i)->IsSocketEmpty()) << i;
    }
}

TEST_F(ActiveGunsTest, HeldBoostersFillTheSlotsInOrderAndRefillsReuseThem) {
    // Health is no gun; a booster the catalogue lacks is skipped.
    Hold({{BoosterType::Machinegun, 0}, {BoosterType::Health, 20}, {BoosterType::ZBeam, 9}, {BoosterType::ModelG, 30}});
    strip->UpdateCurrentGuns();
    // Of the four held entries ModelG is the last, yet it lands in slot 1: the two skipped ones
    // leave no gap.
    EXPECT_EQ(SlotAt(1)->HeldGun(), GunType::ModelG);
    EXPECT_TRUE(ShowsCount(SlotAt(1)));
    EXPECT_EQ(Count(SlotAt(1)), "30");
    EXPECT_FALSE(Shows(SlotAt(2)));

    // The same booster again refills its slot instead of taking a new one.
    strip->OnNewGunAdded(BoosterType::ModelG, 40);
    // The new amount replaces the old one: 30 followed by 40 reads 40, not 70.
    EXPECT_EQ(Count(SlotAt(1)), "40");
    EXPECT_TRUE(SlotAt(2)->IsSocketEmpty());
    strip->OnNewGunAdded(BoosterType::BoomR, 12);
    EXPECT_TRUE(Shows(SlotAt(2)));
    EXPECT_EQ(SlotAt(2)->HeldGun(), GunType::BoomR);
    // Every slot taken: the next gun gets none, and nothing is overwritten.
    strip->OnNewGunAdded(BoosterType::Plasmagun, 30);
    EXPECT_EQ(SlotAt(1)->HeldGun(), GunType::ModelG);
    EXPECT_EQ(SlotAt(2)->HeldGun(), GunType::BoomR);
    EXPECT_EQ(strip->FindSlot(BoosterType::Plasmagun), nullptr);

    // The next showing refills from the record: a slot no longer needed is emptied.
    Hold({{BoosterType::Machinegun, 0}, {BoosterType::Plasmagun, 20}});
    strip->UpdateCurrentGuns();
    EXPECT_EQ(SlotAt(1)->HeldGun(), GunType::Plasmagun);
    EXPECT_EQ(Count(SlotAt(1)), "20");
    EXPECT_FALSE(Shows(SlotAt(2)));
    EXPECT_TRUE(SlotAt(2)->IsSocketEmpty());
    EXPECT_EQ(SlotAt(2)->HeldGun(), GunType::None);
}

TEST_F(ActiveGunsTest, ShotsReloadAndSelection) {
    Hold({{BoosterType::Machinegun, 0}, {BoosterType::ModelG, 30}, {BoosterType::BoomR, 12}});
    strip->UpdateCurrentGuns();
    // The second number is the one the slot shows, and only the slot holding that gun changes.
    CarViewPlayer::OnShotFired.Invoke(30, 29, GunType::ModelG);
    EXPECT_EQ(Count(SlotAt(1)), "29");
    EXPECT_EQ(Count(SlotAt(2)), "12");

    // A reloading gun refuses the tap with a bounce.
    Guns()->SetGunOnCd(GunType::ModelG);
    Step();
    EXPECT_GT(SlotAt(1)->cooldownProgress->FillAmount, 0.9f);
    EXPECT_EQ(SlotAt(2)->cooldownProgress->FillAmount, 0.f);
    // Clears earlier tweens, so the bounce checked below can only come from the refused tap.
    TweenService::Get().KillAll();
    SlotAt(1)->OnSlotSelect();
    EXPECT_TRUE(selections.empty());
    EXPECT_FALSE(Selected(SlotAt(1)));
    EXPECT_TRUE(Bouncing(SlotAt(1)));
    // Reloaded: the full count again, the gauge empty, and a bounce.
    TweenService::Get().KillAll();
    Guns()->RemoveGunsCd();
    // The count climbs from 29 back to the 30 held in the record, not to the clip of 40 in the
    // gun's config.
    EXPECT_EQ(Count(SlotAt(1)), "30");
    EXPECT_EQ(SlotAt(1)->cooldownProgress->FillAmount, 0.f);
    EXPECT_TRUE(Bouncing(SlotAt(1)));
    EXPECT_FALSE(Bouncing(SlotAt(2)));

    SlotAt(1)->OnSlotSelect();
    EXPECT_EQ(selections, (std::vector<Selection>{{BoosterType::ModelG, GunType::ModelG, 30}}));
    EXPECT_TRUE(Selected(SlotAt(1)));
    // Selecting by gun moves the mark without a tap, so it adds nothing to selections.
    strip->NewGunSelected(GunType::BoomR);
    EXPECT_FALSE(Selected(SlotAt(1)));
    EXPECT_TRUE(Selected(SlotAt(2)));
    EXPECT_FALSE(Selected(SlotAt(0)));
    // An empty slot does nothing.
    Hold({{BoosterType::Machinegun, 0}});
    strip->UpdateCurrentGuns();
    SlotAt(2)->OnSlotSelect();
    // The one entry is still the earlier ModelG tap.
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(ActiveGunsTest, TheStripSlidesDownWhileFiringEvenInSlowMotion) {
    strip->UpdateCurrentGuns();
    Time::SetTimeScale(0.1f);
    PlayerInputManager::OnShootActivated.Invoke(true);
    // At scale 0.1 these 0.15 seconds are only 0.015 of game time, so the strip gets this far only
    // if its slide ignores the time scale.
    StepFor(0.15f);
    const float halfway = strip->slotsRoot->AnchoredPosition().y;
    // The wide band fails both a strip that has barely moved and one that jumped straight to its
    // end.
    EXPECT_LT(halfway, -20.f);
    EXPECT_GT(halfway, -80.f);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(strip->slotsRoot->AnchoredPosition().y, ActiveGuns::ShootingOffset);
    PlayerInputManager::OnShootActivated.Invoke(false);
    StepFor(0.35f);
    EXPECT_FLOAT_EQ(strip->slotsRoot->AnchoredPosition().y, 0.f);
    // Showing the screen puts a moved strip straight back.
    PlayerInputManager::OnShootActivated.Invoke(true);
    StepFor(0.1f);
    strip->UpdateCurrentGuns();
    // Stepping on after the reset gives a slide that is still running time to show itself. Setting
    // the position without stopping the slide would let the strip drift down again.
    StepFor(0.3f);
    EXPECT_EQ(strip->slotsRoot->AnchoredPosition().y, 0.f);
}

}  // namespace
}  // namespace lf
