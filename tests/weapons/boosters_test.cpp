#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "core/PlayerManager.h"
#include "platform/json/JsonRecords.h"
#include "ui/BoosterShopSlot.h"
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

}  // namespace
}  // namespace lf
