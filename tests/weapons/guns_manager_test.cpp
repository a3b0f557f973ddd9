/*
 * Exercises GunsManager: the unlocked list, the gun catalogue, template lookup and reload
 * cooldowns. The fixture installs a catalogue of five guns and records the manager's static
 * signals in vectors that the tests read back. Stored preferences and remote values feed the
 * manager, which keeps what it has loaded, so a test that changes them midway calls ForgetLoaded
 * before reading again. Cooldowns advance as the tests step time.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "weapons/GunBase.h"

namespace lf {
namespace {

// Catalogue order matters to the tests: locked guns are expected in the order given here, not
// sorted by type. The last number of each entry is the reload time, so the Plasmagun takes 4
// seconds and the Minigun 10.
class GunsManagerTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        Guns()->_gunConfigs = {Config(GunType::MachineGun, 4, 0.15f, 0.1f, 1000, 1),
                               Config(GunType::BoomR, 0, 0.7f, 0.3f, 12, 8),
                               Config(GunType::Minigun, 3, 0.06f, 0.1f, 150, 10),
                               Config(GunType::ModelG, 7, 0.18f, 0.1f, 40, 6),
                               Config(GunType::Plasmagun, 10, 0.25f, 0.2f, 30, 4)};
        unlockSub = GunsManager::OnNewGunUnlocked.Subscribe([this](GunType t) { unlocked.push_back(t); });
        cdSub = GunsManager::OnCooldownProgress.Subscribe([this](GunType t, bool complete, float progress) {
            progressEvents.push_back({t, complete, progress});
        });
    }

    struct Progress {
        GunType type;
        bool complete;
        float progress;
    };
    // Counts completion events rather than noting that one occurred, so a reload that finishes
    // twice is caught.
    int Completions(GunType t) const {
        int n = 0;
        for (const Progress& p : progressEvents) n += (p.type == t && p.complete) ? 1 : 0;
        return n;
    }

    std::vector<GunType> unlocked;
    std::vector<Progress> progressEvents;
    // Declared after the vectors the handlers write to, and therefore destroyed before them.
    Subscription unlockSub, cdSub;
};

// Reading the default list must leave the preference key absent. The first real unlock then writes
// the whole list, defaults included, with the new gun at the end: 1, 2 and 7 become [1,2,7,9].
TEST_F(GunsManagerTest, FirstLaunchUsesTheDefaultWithoutWritingIt) {
    EXPECT_EQ(guns->UnlockedGuns(), (std::vector<GunType>{GunType::MachineGun, GunType::BoomR, GunType::ModelG}));
    EXPECT_TRUE(guns->IsGunUnlocked(GunType::ModelG));
    EXPECT_FALSE(guns->IsGunUnlocked(GunType::Minigun));
    EXPECT_FALSE(Prefs().HasKey(GunsManager::UNLOCKED_GUNS));

    guns->UnlockNewGun(GunType::Plasmagun);
    EXPECT_EQ(Prefs().GetString(GunsManager::UNLOCKED_GUNS), "[1,2,7,9]");
    EXPECT_EQ(unlocked, std::vector<GunType>{GunType::Plasmagun});
    EXPECT_EQ(items.items, std::vector<std::string>{"Gun_Plasmagun"});
    EXPECT_EQ(guns->GetForcedGuns(), std::vector<GunType>{GunType::Plasmagun});
    EXPECT_FALSE(Prefs().IsDirty());  // flushed at once

    // A fresh run reads the stored list back.
    guns->ForgetLoaded();
    // Nothing is held in memory after ForgetLoaded, so a yes here can only come from the stored
    // text.
    EXPECT_TRUE(guns->IsGunUnlocked(GunType::Plasmagun));
    guns->CleanForcedGuns();
    EXPECT_TRUE(guns->GetForcedGuns().empty());
}

// BoomR is in the default list, so unlocking it must write nothing, raise no signal and add no
// forced gun. Even the default list is not stored as a side effect.
TEST_F(GunsManagerTest, UnlockingAnUnlockedGunChangesNothing) {
    guns->UnlockNewGun(GunType::BoomR);
    EXPECT_FALSE(Prefs().HasKey(GunsManager::UNLOCKED_GUNS));
    EXPECT_TRUE(unlocked.empty());
    EXPECT_TRUE(items.items.empty());
    EXPECT_TRUE(guns->GetForcedGuns().empty());
}

// Shows the order of sources: readable stored text wins, then the remote default, then the
// built-in 1, 2, 7. Within a readable list, bad entries are dropped one by one: [1,99,1,0,-4,4]
// loses 99, 0, -4 and the second 1, which leaves 1 and 4 and a log line.
TEST_F(GunsManagerTest, StoredTextAndRemoteDefault) {
    struct Case {
        const char* stored;  // null: key absent
        const char* remoteDefault;
        std::vector<int> expected;
        bool logged;
    } cases[] = {
        {nullptr, nullptr, {1, 2, 7}, false},
        {"", nullptr, {1, 2, 7}, false},
        {"[1,4]", nullptr, {1, 4}, false},
        {nullptr, "[1,3]", {1, 3}, false},
        {"", "[1,3]", {1, 3}, false},
        {"not json", "[1,3]", {1, 3}, true},
        {"{\"a\":1}", nullptr, {1, 2, 7}, true},
        {nullptr, "oops", {1, 2, 7}, true},
        {"[1,99,1,0,-4,4]", nullptr, {1, 4}, true},
        {nullptr, "[3,3,1000]", {3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "<absent>") + " / " + (c.remoteDefault ? c.remoteDefault : "-"));
        // Preferences, remote text and the manager's loaded state are all reset in each round, so
        // no case sees the one before it.
        Prefs().DeleteAll();
        if (c.stored) Prefs().SetString(GunsManager::UNLOCKED_GUNS, c.stored);
        // The list travels as a string inside the JSON object. It is pasted in without escaping,
        // so a remoteDefault in the table must not contain double quotes.
        SetRemote(c.remoteDefault ? std::string("{\"defaultUnlockedGuns\":\"") + c.remoteDefault + "\"}" : "{}");
        guns->ForgetLoaded();
        // Capture starts just before the first read, because the lists are parsed, and complaints
        // logged, when UnlockedGuns is called.
        LogCapture log;
        std::vector<int> got;
        for (GunType t : guns->UnlockedGuns()) got.push_back(static_cast<int>(t));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
    }
    // A bad stored text is replaced by a good one on the next unlock.
    Prefs().SetString(GunsManager::UNLOCKED_GUNS, "garbage");
    SetRemote("{}");
    guns->ForgetLoaded();
    guns->UnlockNewGun(GunType::Minigun);
    // The unreadable text gave way to the default, and the new gun was appended in unlock order,
    // which is why 4 follows 7.
    EXPECT_EQ(Prefs().GetString(GunsManager::UNLOCKED_GUNS), "[1,2,7,4]");
}

// A remote list replaces the whole catalogue only if it is readable and has entries; otherwise the
// fixture's five guns stay. Those leave two locked guns, Minigun and Plasmagun. The remote list
// holds types 1 and 12, of which only 12 is locked.
TEST_F(GunsManagerTest, CatalogueSourceAndSharedRecords) {
    struct Case {
        const char* remote;
        float machineGunDamage;
        size_t locked;
    } cases[] = {
        {"", 4.f, 2},
        {"[]", 4.f, 2},
        {"{not a list", 4.f, 2},
        {R"([{"type":1,"damage":9.5},{"type":12,"damage":20,"reloadCD":12}])", 9.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // JsonRecords::Write turns the list into a quoted and escaped JSON string. Plain pasting
        // would break here, since the records contain quotes.
        SetRemote(std::string("{\"GunsConfig\":") + JsonRecords::Write(std::string(c.remote)) + "}");
        guns->ForgetLoaded();
        GunConfig* mg = guns->GetGunConfigByType(GunType::MachineGun);
        ASSERT_NE(mg, nullptr);
        EXPECT_FLOAT_EQ(mg->damage, c.machineGunDamage);
        // Callers share one record, so a change made through this pointer is seen by the manager.
        // The reload tests below rely on that to alter reloadCD.
        EXPECT_EQ(guns->GetGunConfigByType(GunType::MachineGun), mg);  // same record every time
        EXPECT_EQ(guns->GetAllLockedGuns().size(), c.locked);
    }
    // Absent members keep zero values; unknown types give nothing.
    EXPECT_FLOAT_EQ(guns->GetGunConfigByType(GunType::ZBeam)->shotCD, 0.f);
    // The two-gun list of the last case is still loaded at this point.
    EXPECT_EQ(guns->GetGunConfigByType(GunType::Pulse), nullptr);
}

// With 1 and 7 unlocked, the rest must come out in the order of the catalogue. The text is stored
// before this test first reads the list.
TEST_F(GunsManagerTest, LockedGunsInCatalogueOrder) {
    Prefs().SetString(GunsManager::UNLOCKED_GUNS, "[1,7]");
    std::vector<GunType> locked;
    for (GunConfig* c : guns->GetAllLockedGuns()) locked.push_back(c->type);
    EXPECT_EQ(locked, (std::vector<GunType>{GunType::BoomR, GunType::Minigun, GunType::Plasmagun}));
}

TEST_F(GunsManagerTest, GunLinkIsTheFirstOfItsType) {
    // Makes a template that is never instantiated here; its name only tells the two BoomR entries
    // apart.
    const auto link = [](const char* name) {
        return Template<GunBase>(name, [](GameObject* root) { return root->AddComponent<GunBase>(); });
    };
    guns->allGuns = {{GunType::BoomR, link("RocketA")}, {GunType::MachineGun, link("Mg")},
                     {GunType::BoomR, link("RocketB")}};
    ASSERT_NE(guns->GetGunLinkByType(GunType::BoomR), nullptr);
    EXPECT_EQ(guns->GetGunLinkByType(GunType::BoomR)->Name(), "RocketA");
    EXPECT_EQ(guns->GetGunLinkByType(GunType::ZBeam), nullptr);
}

// The full cooldown is copied when the reload starts, so raising reloadCD to 100 afterwards
// changes neither the running entry nor its 4 seconds, and no second entry appears.
TEST_F(GunsManagerTest, ReloadProgressRunsDownAndCompletesOnce) {
    guns->SetGunOnCd(GunType::Plasmagun);  // reloadCD 4
    // Emptying it again while it reloads keeps the first cooldown, even if the tuning changed.
    guns->GetGunConfigByType(GunType::Plasmagun)->reloadCD = 100.f;
    guns->SetGunOnCd(GunType::Plasmagun);
    ASSERT_EQ(guns->GunsOnCd().size(), 1u);
    EXPECT_FLOAT_EQ(guns->GunsOnCd()[0].fullCd, 4.f);
    EXPECT_TRUE(guns->IsGunOnCd(GunType::Plasmagun));
    EXPECT_FALSE(guns->IsGunOnCd(GunType::BoomR));

    // After 39 steps of 0.1 s the reload has 0.1 s left. Progress is the share still to go, so the
    // first event reads 3.9 / 4 = 0.975 and the last 0.1 / 4 = 0.025.
    StepFor(3.9f, 0.1f);
    EXPECT_EQ(Completions(GunType::Plasmagun), 0);
    ASSERT_FALSE(progressEvents.empty());
    float last = 1.f;
    for (const Progress& p : progressEvents) {
        EXPECT_LE(p.progress, last);
        last = p.progress;
    }
    EXPECT_NEAR(progressEvents.front().progress, 0.975f, 1e-3f);
    EXPECT_NEAR(last, 0.025f, 1e-3f);

    // Two more steps bring the total to 4.1 s, past the end, with a full step to spare against
    // rounding.
    StepFor(0.2f, 0.1f);
    EXPECT_EQ(Completions(GunType::Plasmagun), 1);
    EXPECT_FALSE(guns->IsGunOnCd(GunType::Plasmagun));
    const size_t events = progressEvents.size();
    StepFor(1.f, 0.1f);
    EXPECT_EQ(progressEvents.size(), events);  // nothing more once it is done
}

// The cooldown runs on scaled time. At half speed 19.8 s count as 9.9 of the 10 needed, and a
// further 0.3 s bring it to 10.05. The reload time must be set before SetGunOnCd, which copies it.
TEST_F(GunsManagerTest, SlowMotionSlowsTheReload) {
    guns->GetGunConfigByType(GunType::Plasmagun)->reloadCD = 10.f;
    Time::SetTimeScale(0.5f);
    guns->SetGunOnCd(GunType::Plasmagun);
    StepFor(19.8f, 0.1f);
    EXPECT_TRUE(guns->IsGunOnCd(GunType::Plasmagun));
    StepFor(0.3f, 0.1f);
    EXPECT_FALSE(guns->IsGunOnCd(GunType::Plasmagun));
    EXPECT_EQ(Completions(GunType::Plasmagun), 1);
}

TEST_F(GunsManagerTest, LevelEndReportsEveryReloadingGunAtOnce) {
    guns->SetGunOnCd(GunType::Plasmagun);
    guns->SetGunOnCd(GunType::Minigun);
    Step(0.1f);
    // Drops the ordinary progress events of the step above, so that only those raised by
    // RemoveGunsCd are counted.
    progressEvents.clear();
    guns->RemoveGunsCd();
    ASSERT_EQ(progressEvents.size(), 2u);
    EXPECT_EQ(progressEvents[0].type, GunType::Minigun);  // last to first
    EXPECT_EQ(progressEvents[1].type, GunType::Plasmagun);
    for (const Progress& p : progressEvents) {
        EXPECT_TRUE(p.complete);
        EXPECT_EQ(p.progress, 0.f);
    }
    EXPECT_TRUE(guns->GunsOnCd().empty());
    StepFor(1.f, 0.1f);
    EXPECT_EQ(progressEvents.size(), 2u);
    // A new cooldown after the level ended runs normally.
    guns->SetGunOnCd(GunType::Plasmagun);
    StepFor(4.2f, 0.1f);
    // One completion came from RemoveGunsCd and one from the new cooldown; the events were not
    // cleared in between.
    EXPECT_EQ(Completions(GunType::Plasmagun), 2);
}

// The handler adds a cooldown while the manager is still reporting another one, so the list grows
// in the middle of its update. The new entry must survive that and complete exactly once.
TEST_F(GunsManagerTest, ACooldownStartedFromACompletionHandlerRuns) {
    // The view refills on completion; a handler that empties another gun at that moment
    // must not lose that gun's reload.
    Subscription chain = GunsManager::OnCooldownProgress.Subscribe([this](GunType t, bool complete, float) {
        if (t == GunType::BoomR && complete) guns->SetGunOnCd(GunType::Plasmagun);
    });
    guns->GetGunConfigByType(GunType::BoomR)->reloadCD = 0.5f;
    guns->SetGunOnCd(GunType::BoomR);
    // Long enough for BoomR's 0.5 s to finish, while the Plasmagun's 4 s have barely begun.
    StepFor(0.6f, 0.1f);
    EXPECT_TRUE(guns->IsGunOnCd(GunType::Plasmagun));
    StepFor(4.2f, 0.1f);
    EXPECT_EQ(Completions(GunType::Plasmagun), 1);
}

// Selecting only raises the signal here; the Minigun is not in the default unlocked list and is
// announced all the same.
TEST_F(GunsManagerTest, SelectingAGunIsAnnounced) {
    std::vector<GunType> selected;
    Subscription s = GunsManager::OnPlayerSelectActiveGun.Subscribe([&](GunType t) { selected.push_back(t); });
    guns->PlayerSelectedGun(GunType::Minigun);
    EXPECT_EQ(selected, std::vector<GunType>{GunType::Minigun});
}

}  // namespace
}  // namespace lf
