#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WeaponsFixture.h"
#include "core/PlayerManager.h"
#include "platform/json/JsonRecords.h"
#include "platform/ui/Button.h"
#include "ui/BoosterShopSlot.h"
#include "ui/BoosterShopSlotRoot.h"
#include "ui/VideoWait.h"
#include "weapons/BoostersManager.h"

namespace lf {
namespace {

BoosterConfig Booster(BoosterType type, GunType gun, std::vector<int> grades) {
    return {EnumText(type), "booster_" + EnumText(type), type, gun, std::move(grades)};
}

// A catalogue of health, armor and money, the machine gun (nothing to offer) and three gun
// boosters; ModelG and BoomR are unlocked on a fresh install, the plasma gun is not.
class BoostersTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        Guns();
        GameObject* go = scene->CreateObject("BoostersManager");
        go->SetActive(false);
        boosters = go->AddComponent<BoostersManager>();
        boosters->_boosterConfigs = {
            Booster(BoosterType::Health, GunType::None, {20, 35, 50}),
            Booster(BoosterType::Armor, GunType::None, {10, 30}),
            Booster(BoosterType::Money, GunType::None, {30, 60}),
            Booster(BoosterType::Machinegun, GunType::MachineGun, {}),
            Booster(BoosterType::ModelG, GunType::ModelG, {30, 40}),
            Booster(BoosterType::BoomR, GunType::BoomR, {8, 12}),
            Booster(BoosterType::Plasmagun, GunType::Plasmagun, {20, 40, 60}),
        };
        boosters->_boosterUiColors = {{BoosterType::Plasmagun, nullptr, glm::vec4(1.f), glm::vec4(0.f, 1.f, 0.f, 1.f)}};
        go->SetActive(true);
    }

    void StoreRecord(float health, float armor, OrderedMap<BoosterType, int> held = {{BoosterType::Machinegun, 0}}) {
        PlayerData d;
        d.MaxHealth = d.MaxArmor = 300.f;
        d.CurrentHealth = health;
        d.CurrentArmor = armor;
        d.currentBoosters = std::move(held);
        Prefs().SetString(PlayerManager::DataKey, JsonRecords::Write(d));
        Player()->ForgetLoadedData();
    }

    // The offer by booster type; -1 for a booster not offered.
    std::map<BoosterType, int> Offer() {
        std::map<BoosterType, int> out;
        for (const auto& [cfg, amount] : boosters->GetRandomBoosters()) out[cfg->type] = amount;
        return out;
    }
    static int Amount(const std::map<BoosterType, int>& offer, BoosterType type) {
        auto it = offer.find(type);
        return it == offer.end() ? -1 : it->second;
    }

    BoostersManager* boosters = nullptr;
};

TEST_F(BoostersTest, LowHealthIsOfferedTheLargestHealAndNoMoney) {
    StoreRecord(120.f, 0.f);  // 40 % health, no armor
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        Random::InitState(seed);
        const auto offer = Offer();
        EXPECT_EQ(Amount(offer, BoosterType::Health), 50);
        EXPECT_EQ(Amount(offer, BoosterType::Armor), 30);  // little armor and little health: the largest
        EXPECT_EQ(Amount(offer, BoosterType::Money), -1);
    }
}

TEST_F(BoostersTest, OffersFollowHealthArmorAndHeldGuns) {
    struct Case {
        const char* what;
        float health, armor;
        OrderedMap<BoosterType, int> held;
        BoosterType type;
        std::vector<int> allowed;  // empty: not offered
    } cases[] = {
        {"full health", 300, 0, {{BoosterType::Machinegun, 0}}, BoosterType::Health, {}},
        {"full armor", 300, 300, {{BoosterType::Machinegun, 0}}, BoosterType::Armor, {}},
        {"healthy", 200, 0, {{BoosterType::Machinegun, 0}}, BoosterType::Health, {20, 35, 50}},
        {"armored enough", 100, 90, {{BoosterType::Machinegun, 0}}, BoosterType::Armor, {10, 30}},
        {"healthy, little armor", 200, 30, {{BoosterType::Machinegun, 0}}, BoosterType::Armor, {10, 30}},
        {"money when healthy", 150, 0, {{BoosterType::Machinegun, 0}}, BoosterType::Money, {30, 60}},
        {"machine gun", 300, 0, {{BoosterType::Machinegun, 0}}, BoosterType::Machinegun, {}},
        {"unlocked gun not held", 300, 0, {{BoosterType::Machinegun, 0}}, BoosterType::ModelG, {30, 40}},
        {"held gun: the next grade up", 300, 0, {{BoosterType::Machinegun, 0}, {BoosterType::ModelG, 30}},
         BoosterType::ModelG, {40}},
        {"held gun at its top grade", 300, 0, {{BoosterType::Machinegun, 0}, {BoosterType::BoomR, 12}},
         BoosterType::BoomR, {}},
        {"locked gun", 300, 0, {{BoosterType::Machinegun, 0}}, BoosterType::Plasmagun, {}},
    };
    for (const Case& c : cases) {
        StoreRecord(c.health, c.armor, c.held);
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            Random::InitState(seed);
            const int amount = Amount(Offer(), c.type);
            if (c.allowed.empty()) {
                EXPECT_EQ(amount, -1) << c.what;
            } else {
                EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), amount), c.allowed.end())
                    << c.what << ": " << amount;
            }
        }
    }
}

TEST_F(BoostersTest, HeldGunGradesOnceUnlocked) {
    StoreRecord(300.f, 0.f);
    EXPECT_EQ(Amount(Offer(), BoosterType::Plasmagun), -1);
    // Unlocking stores the gun, reports it and puts its booster on offer.
    Guns()->UnlockNewGun(GunType::Plasmagun);
    EXPECT_EQ(Prefs().GetString(GunsManager::UNLOCKED_GUNS), "[1,2,7,9]");
    EXPECT_EQ(items.items, std::vector<std::string>{"Gun_Plasmagun"});
    EXPECT_NE(Amount(Offer(), BoosterType::Plasmagun), -1);
    struct Case {
        int held;
        int offered;
    } cases[] = {{30, 40}, {20, 40}, {19, 20}, {60, -1}, {75, -1}};
    for (const Case& c : cases) {
        StoreRecord(300.f, 0.f, {{BoosterType::Machinegun, 0}, {BoosterType::Plasmagun, c.held}});
        EXPECT_EQ(Amount(Offer(), BoosterType::Plasmagun), c.offered) << c.held;
    }
    // The offer keeps the catalogue's order.
    StoreRecord(200.f, 0.f);
    std::vector<BoosterType> order;
    for (const auto& [cfg, amount] : boosters->GetRandomBoosters()) order.push_back(cfg->type);
    EXPECT_EQ(order, (std::vector<BoosterType>{BoosterType::Health, BoosterType::Armor, BoosterType::Money,
                                               BoosterType::ModelG, BoosterType::BoomR, BoosterType::Plasmagun}));
}

TEST_F(BoostersTest, TakingABooster) {
    StoreRecord(250.f, 0.f);
    std::vector<std::pair<BoosterType, int>> guns;
    Subscription sub = PlayerManager::OnNewGunAdded.Subscribe([&](BoosterType t, int n) { guns.emplace_back(t, n); });

    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::Health, 30);  // 90 of 300, clamped at the cap
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentHealth, 300.f);
    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::Armor, 20);
    EXPECT_FLOAT_EQ(Player()->CurrentData().CurrentArmor, 60.f);
    const int coins = Player()->Coins();
    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::Money, 60);
    EXPECT_EQ(Player()->Coins(), coins + 60);

    const std::string before = Prefs().GetString(PlayerManager::DataKey);
    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::Machinegun, 10);
    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::None, 10);
    EXPECT_EQ(Prefs().GetString(PlayerManager::DataKey), before);
    EXPECT_TRUE(guns.empty());

    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::Plasmagun, 40);
    EXPECT_EQ(guns, (std::vector<std::pair<BoosterType, int>>{{BoosterType::Plasmagun, 40}}));
    EXPECT_EQ(Player()->CurrentData().currentBoosters.find(BoosterType::Plasmagun)->second, 40);

    // Disabled, the manager no longer takes boosters.
    boosters->GetGameObject()->SetActive(false);
    BoosterShopSlot::OnBoosterTaken.Invoke(BoosterType::Money, 60);
    EXPECT_EQ(Player()->Coins(), coins + 60);
}

TEST_F(BoostersTest, RemoteCatalogueAndLookUps) {
    LogCapture log;
    SetRemote(R"({"BoostersConfig":"[{\"type\":1,\"grades\":[5]},{\"type\":77,\"grades\":[5]},{\"type\":3,\"grades\":[-4]}]"})");
    ASSERT_EQ(boosters->BoostersCfg().size(), 1u);
    EXPECT_EQ(boosters->GetBoosterConfigByType(BoosterType::Health)->grades, std::vector<int>{5});
    EXPECT_EQ(boosters->GetBoosterConfigByType(BoosterType::Money), nullptr);
    EXPECT_TRUE(log.Contains("remote BoostersConfig has entries with unknown types or negative grades"));
    // Gun look-ups and presets stay on the scene's catalogue.
    EXPECT_EQ(boosters->GetBoosterConfigByGunType(GunType::Plasmagun)->type, BoosterType::Plasmagun);
    EXPECT_TRUE(boosters->IsGunBooster(BoosterType::BoomR));
    EXPECT_FALSE(boosters->IsGunBooster(BoosterType::Money));
    EXPECT_FALSE(boosters->IsGunBooster(BoosterType::Minigun));  // not in the catalogue
    EXPECT_EQ(boosters->GetColorPresetByGunType(GunType::Plasmagun)->backColor, glm::vec4(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(boosters->GetColorPresetByGunType(GunType::ZBeam), nullptr);
    EXPECT_TRUE(log.Contains("no booster for gun type - ZBeam"));

    // Empty or unusable remote text: the scene's catalogue.
    for (const char* remote : {R"({"BoostersConfig":""})", R"({"BoostersConfig":"[]"})", R"({"BoostersConfig":"{}"})"}) {
        SetRemote(remote);
        boosters->ForgetLoaded();
        EXPECT_EQ(boosters->BoostersCfg().size(), boosters->_boosterConfigs.size()) << remote;
    }
}

// The booster shop on the catalogue above: a row of slots and its continue button, filled from
// the player's record as the booster car's stop fills it.
class BoosterShopTest : public BoostersTest {
protected:
    static constexpr int SlotCount = 6;  // more than the catalogue can offer at once

    void SetUp() override {
        BoostersTest::SetUp();
        GameObject* go = scene->CreateObject("BoosterShop");
        shop = go->AddComponent<BoosterShopSlotRoot>();
        shop->continueRoot = scene->CreateObject("Continue", go);
        shop->continueRoot->SetActive(false);
        for (int i = 0; i < SlotCount; ++i) {
            GameObject* root = scene->CreateObject("Slot" + std::to_string(i), go);
            auto* slot = root->AddComponent<BoosterShopSlot>();
            slot->slotRoot = scene->CreateObject("Filled", root);
            slot->emptyRoot = scene->CreateObject("Empty", root);
            slot->freeTakeRoot = scene->CreateObject("Free", slot->slotRoot);
            slot->freeTakeButtonRoot = scene->CreateObject("FreeButton", slot->slotRoot);
            GameObject* video = scene->CreateObject("VideoButton", slot->slotRoot);
            slot->videoTakeButtonRoot = video;
            slot->waitForVid = video->AddComponent<VideoWait>();
            slot->waitForVid->mainButton = video->AddComponent<Button>();
            shop->_boosterShopSlots.push_back(slot);
        }
    }

    // The row as offered: booster types of the filled slots, in screen order.
    std::vector<BoosterType> Row() const {
        std::vector<BoosterType> row;
        for (const BoosterShopSlot* slot : shop->_boosterShopSlots)
            if (slot->IsShown()) row.push_back(slot->CurrentBooster()->type);
        return row;
    }
    int ShownCount() const { return static_cast<int>(Row().size()); }
    static bool IsGun(BoosterType t) {
        return t == BoosterType::ModelG || t == BoosterType::BoomR || t == BoosterType::Plasmagun;
    }

    BoosterShopSlotRoot* shop = nullptr;
};

TEST_F(BoosterShopTest, VariantsDecideFreeOrVideoOffers) {
    struct Case {
        int variant;
        int level;
        bool free;
    } cases[] = {
        {0, 3, true},   // Default: free
        {1, 2, false},  // AllReward: every slot a video
        {2, 2, true},   // FirstFree on level 2
        {2, 3, false},  // FirstFree on any other level
        {7, 3, true},   // unknown: Default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + " level " + std::to_string(c.level));
        SetRemote("{\"BoosterShopVar\": " + std::to_string(c.variant) + "}");
        PlayerManager::SetPlayerLevel(c.level);
        StoreRecord(200.f, 0.f);
        shop->HideContinue();
        shop->SetSlotsData();
        ASSERT_GT(ShownCount(), 0);
        for (const BoosterShopSlot* slot : shop->_boosterShopSlots) {
            if (!slot->IsShown()) continue;
            EXPECT_EQ(slot->IsVideoOffer(), !c.free);
            EXPECT_EQ(slot->freeTakeButtonRoot->ActiveSelf(), c.free);
            EXPECT_EQ(slot->videoTakeButtonRoot->ActiveSelf(), !c.free);
        }
        // With nothing free the player must be able to go on at once.
        EXPECT_EQ(shop->IsContinueDisplayed(), !c.free);
        EXPECT_EQ(shop->continueRoot->ActiveSelf(), !c.free);
    }
}

TEST_F(BoosterShopTest, GunPassesPutGunsFirstWhileTheCarCarriesFew) {
    // Unlocked and offered: ModelG and BoomR (the plasma gun is locked); healthy, no armor, so
    // health, armor and money are on offer too.
    struct Case {
        const char* what;
        int maxGuns;
        OrderedMap<BoosterType, int> held;
        int guns;  // gun boosters in the row
    } cases[] = {
        {"two passes", 2, {{BoosterType::Machinegun, 0}}, 2},
        {"one pass", 1, {{BoosterType::Machinegun, 0}}, 1},
        {"no pass", 0, {{BoosterType::Machinegun, 0}}, 0},
        {"three carried: one more", 2, {{BoosterType::Machinegun, 0}, {BoosterType::Plasmagun, 20}, {BoosterType::BoomR, 8}}, 1},
        {"four carried: none", 2,
         {{BoosterType::Machinegun, 0}, {BoosterType::Plasmagun, 20}, {BoosterType::BoomR, 8}, {BoosterType::ModelG, 30}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRemote("{\"MaxGunsInShop\": " + std::to_string(c.maxGuns) + "}");
        StoreRecord(200.f, 0.f, c.held);
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            Random::InitState(seed);
            shop->SetSlotsData();
            const std::vector<BoosterType> row = Row();
            const auto firstOther = std::find_if_not(row.begin(), row.end(), IsGun);
            EXPECT_EQ(firstOther - row.begin(), c.guns) << "the guns lead the row";
            EXPECT_TRUE(std::none_of(firstOther, row.end(), IsGun)) << "no gun after the others";
            EXPECT_EQ(row.end() - firstOther, 3) << "health, armor and money, in some order";
            // The slots past the offer show their empty look.
            for (size_t i = row.size(); i < shop->_boosterShopSlots.size(); ++i) {
                EXPECT_FALSE(shop->_boosterShopSlots[i]->slotRoot->ActiveSelf());
                EXPECT_TRUE(shop->_boosterShopSlots[i]->emptyRoot->ActiveSelf());
            }
        }
    }
}

TEST_F(BoosterShopTest, FreshlyUnlockedGunsAreOfferedFirstAndOnce) {
    StoreRecord(200.f, 0.f);
    // One pass: the forced gun takes it, the other unlocked guns wait.
    SetRemote(R"({"MaxGunsInShop": 1})");
    Guns()->UnlockNewGun(GunType::Plasmagun);
    ASSERT_EQ(Guns()->GetForcedGuns(), std::vector<GunType>{GunType::Plasmagun});
    shop->SetSlotsData();
    const std::vector<BoosterType> one = Row();
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one.front(), BoosterType::Plasmagun);
    EXPECT_EQ(std::count_if(one.begin(), one.end(), IsGun), 1);
    EXPECT_TRUE(Guns()->GetForcedGuns().empty());
    // A forced gun the one pass had no room for is dropped too, not kept for the next shop.
    Guns()->GetForcedGuns() = {GunType::Plasmagun, GunType::BoomR};
    shop->SetSlotsData();
    EXPECT_EQ(Row().front(), BoosterType::BoomR);
    EXPECT_TRUE(Guns()->GetForcedGuns().empty());
    // Two forced guns fill both passes in the catalogue's order, not the unlock order; the
    // machine gun and ModelG stay out.
    SetRemote("{}");
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Random::InitState(seed);
        Guns()->GetForcedGuns() = {GunType::Plasmagun, GunType::BoomR};
        shop->SetSlotsData();
        const std::vector<BoosterType> row = Row();
        ASSERT_GE(row.size(), 2u);
        EXPECT_EQ(row[0], BoosterType::BoomR);
        EXPECT_EQ(row[1], BoosterType::Plasmagun);
        EXPECT_EQ(std::count(row.begin(), row.end(), BoosterType::ModelG), 0);
        EXPECT_TRUE(Guns()->GetForcedGuns().empty());
    }
    // Once offered, the next shop draws among every unlocked gun again.
    std::set<BoosterType> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        shop->SetSlotsData();
        for (BoosterType t : Row())
            if (IsGun(t)) seen.insert(t);
    }
    EXPECT_EQ(seen, (std::set<BoosterType>{BoosterType::ModelG, BoosterType::BoomR, BoosterType::Plasmagun}));
}

TEST_F(BoosterShopTest, AFreeTakeMakesTheRestVideoOffers) {
    StoreRecord(200.f, 0.f);
    shop->SetSlotsData();
    ASSERT_GE(ShownCount(), 2);
    EXPECT_FALSE(shop->IsContinueDisplayed());
    std::vector<std::pair<BoosterType, int>> taken;
    Subscription sub =
        BoosterShopSlot::OnBoosterTaken.Subscribe([&](BoosterType t, int n) { taken.emplace_back(t, n); });
    // The main screen shows the continue button on a take; here the slots only change look.
    BoosterShopSlot* first = shop->_boosterShopSlots[0];
    BoosterShopSlot* second = shop->_boosterShopSlots[1];
    const BoosterType firstType = first->CurrentBooster()->type;
    first->FreeTake();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], std::make_pair(firstType, first->BoosterAmount()));
    EXPECT_FALSE(first->slotRoot->ActiveSelf());
    EXPECT_TRUE(first->emptyRoot->ActiveSelf());
    EXPECT_TRUE(second->IsVideoOffer());
    EXPECT_FALSE(second->freeTakeButtonRoot->ActiveSelf());
    // No second free pick.
    second->FreeTake();
    EXPECT_EQ(taken.size(), 1u);
    // No video ready here, and the one shown fails: the slot keeps its offer, waiting again.
    EXPECT_TRUE(second->waitForVid->IsWaiting());
    EXPECT_FALSE(second->waitForVid->mainButton->Interactable);
    second->VideoTake();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(second->IsVideoOffer());
    EXPECT_TRUE(second->slotRoot->ActiveSelf());
    EXPECT_TRUE(second->waitForVid->IsWaiting());
}

}  // namespace
}  // namespace lf
