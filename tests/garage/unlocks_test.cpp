/*
 * Checks the unlock store's rules for cars, paints, next-car progress, skipped cars, decor parts,
 * prices and upgrades. A test puts raw values or remote JSON in place, calls Restart if something
 * was already loaded, reads through the store, and compares the answer with the stored text, the
 * raised events, the reported items or the log. Collections are loaded at their first read, so
 * seeds, stored text and log captures have to be in place before that read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UnlocksFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace lf {
namespace {

using Cars = std::vector<PlayerCarType>;
constexpr PlayerCarType A = PlayerCarType::Car_1;
constexpr PlayerCarType B = PlayerCarType::Car_2;
// The stored numbers are not consecutive: A, B and C are written as 0, 1 and 3, which is how the
// JSON lists in these tests are to be read.
constexpr PlayerCarType C = PlayerCarType::Car_3;

class UnlocksTest : public UnlocksFixture {
protected:
    // A type without an entry and a type with an empty list both give an empty vector; a test that
    // must tell them apart asks the map itself.
    std::vector<std::string> Names(CarDecorType type) const {
        auto it = unlocks->UnlockedCarDecor().find(type);
        return it == unlocks->UnlockedCarDecor().end() ? std::vector<std::string>{} : it->second;
    }
};

TEST_F(UnlocksTest, FreshInstallReadsDefaultsWithoutWritingAnything) {
    // Captured before the first read, because the line about the missing Engine default is logged
    // while the decor is loaded.
    LogCapture log;
    EXPECT_EQ(unlocks->UnlockedCars(), Cars{A});
    EXPECT_EQ(unlocks->CurrentCar(), A);
    EXPECT_EQ(unlocks->NextCarProgress(), 0.f);
    EXPECT_TRUE(unlocks->SkipedCars().empty());
    EXPECT_FALSE(unlocks->IsNewDecorAvailable());
    EXPECT_EQ(unlocks->GetColorIndexForCar(A), 0);
    for (PlayerCarType t : {B, C}) {
        // Paint 0 belongs to the default car; the others draw from the remaining ones, so with
        // four paints the index is 1..3.
        const int index = unlocks->GetColorIndexForCar(t);
        EXPECT_GE(index, 1) << EnumText(t);
        EXPECT_LT(index, 4) << EnumText(t);
    }
    // The default part of each type with one is unlocked and installed on every car.
    EXPECT_EQ(Names(CarDecorType::Wheels), std::vector<std::string>{"W00"});
    EXPECT_EQ(Names(CarDecorType::Pipes), std::vector<std::string>{"P0"});
    EXPECT_FALSE(unlocks->UnlockedCarDecor().contains(CarDecorType::Engine));
    EXPECT_TRUE(log.Contains("no def part for type = Engine"));
    ASSERT_EQ(unlocks->PlayerCarsDecor().size(), 3u);
    for (const PlayerCarWithDecor& car : unlocks->PlayerCarsDecor()) {
        EXPECT_EQ(car.decor, (std::vector<DecorTypeAndValue>{{CarDecorType::Wheels, "W00"}, {CarDecorType::Pipes, "P0"}}));
    }
    // Every page part has an upgrade record at level 0.
    EXPECT_EQ(unlocks->UpgradedDecor().size(), 13u);
    EXPECT_EQ(unlocks->GetUpgradeLevelForDecor("W41"), 0);
    // Checked last on purpose: the reads above have loaded the collections and drawn the paints,
    // and still no key may exist.
    for (const char* key : {UnlocksManager::UNLOCKED_CARS, UnlocksManager::CURRENT_CAR, UnlocksManager::CAR_COLORS,
                            UnlocksManager::NEXT_CAR_PROGRESS, UnlocksManager::SKIPED_CAR,
                            UnlocksManager::UNLOCKED_DECOR, UnlocksManager::PLAYER_CARS_DECOR,
                            UnlocksManager::NEW_DECORS, UnlocksManager::UPGRADED_DECOR})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

TEST_F(UnlocksTest, ColoursAreDrawnAgainUntilFirstWritten) {
    // Seeds that draw different paints for the second car show the redraw at each launch.
    std::vector<int> drawn;
    // The seed is set before Restart and the draw happens in the read after it, so each round
    // depends on its own seed only. One draw that differs from the first is enough to show the
    // redraw.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Random::InitState(seed);
        Restart();
        drawn.push_back(unlocks->GetColorIndexForCar(B));
    }
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [&](int i) { return i != drawn[0]; }), 0);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0), 0);

    // Unlocking B stores the paints of all cars, not just B's, so C's paint no longer depends on
    // the seed.
    unlocks->UnlockNewCar(unlocks->FindCarConfig(B));
    const int kept = unlocks->GetColorIndexForCar(C);
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        Random::InitState(seed);
        Restart();
        EXPECT_EQ(unlocks->GetColorIndexForCar(C), kept);
    }
}

TEST_F(UnlocksTest, SinglePaintGivesEveryCarColourZero) {
    // The old store is destroyed first, so only the new one lives in the scene. With a single
    // paint there is no index from 1 up to draw, and the other cars share 0 with the default car.
    GameObject::DestroyImmediate(unlocks->GetGameObject());
    unlocks = MakeStore(1);
    for (PlayerCarType t : {A, B, C}) EXPECT_EQ(unlocks->GetColorIndexForCar(t), 0) << EnumText(t);
}

TEST_F(UnlocksTest, ProgressIsClampedOnReadAndWrite) {
    struct Case {
        float stored;
        float read;
    } cases[] = {{150.f, 100.f}, {-5.f, 0.f}, {42.5f, 42.5f}, {100.f, 100.f}};
    // There is no Restart in this loop: the progress is read from the prefs at each call, so a raw
    // value set behind the store counts at once.
    for (const Case& c : cases) {
        Prefs().SetFloat(UnlocksManager::NEXT_CAR_PROGRESS, c.stored);
        EXPECT_EQ(unlocks->NextCarProgress(), c.read) << c.stored;
    }
    unlocks->SetNextCarProgress(98.f);
    // 98 + 5 = 103 is cut to 100 before it is stored; the raw key is read next to show that the
    // clamp is not left to the getter.
    unlocks->SetNextCarProgress(unlocks->NextCarProgress() + 5.f);
    EXPECT_EQ(Prefs().GetFloat(UnlocksManager::NEXT_CAR_PROGRESS), 100.f);
    EXPECT_TRUE(unlocks->IsNewCarProgressDone());
}

TEST_F(UnlocksTest, UnlockingANewCarOwnsItAndReports) {
    unlocks->SetNextCarProgress(100.f);
    unlocks->UnlockNewCar(unlocks->FindCarConfig(A));  // already owned: nothing, not even progress
    EXPECT_EQ(unlocks->NextCarProgress(), 100.f);
    EXPECT_TRUE(sdk.items.empty());
    EXPECT_FALSE(Prefs().HasKey(UnlocksManager::UNLOCKED_CARS));

    // Read before the unlock, so the value drawn at loading is known and can be compared with the
    // one that comes back after the restart.
    const int colorOfC = unlocks->GetColorIndexForCar(C);
    // One call does four things: it adds the car to the owned list, makes it the current car, sets
    // the progress back to 0 and reports the item under the car's enum name.
    unlocks->UnlockNewCar(unlocks->NextCarToUnlock());
    EXPECT_EQ(Prefs().GetString(UnlocksManager::UNLOCKED_CARS), "[0,1]");
    EXPECT_EQ(unlocks->CurrentCar(), B);
    EXPECT_EQ(unlocks->NextCarProgress(), 0.f);
    EXPECT_EQ(sdk.items, std::vector<std::string>{"Car_2"});
    // The colours drawn at loading are now stored.
    Restart();
    EXPECT_EQ(unlocks->GetColorIndexForCar(C), colorOfC);
    EXPECT_EQ(unlocks->UnlockedCars(), (Cars{A, B}));
    EXPECT_EQ(unlocks->GetCurrentCarConfig(), unlocks->FindCarConfig(B));
}

TEST_F(UnlocksTest, SkippedCarsComeBackOldestFirst) {
    // With the first car owned, B and C are the locked ones.
    unlocks->SetNextCarProgress(100.f);
    ASSERT_EQ(unlocks->NextCarToUnlock()->type, B);
    // Skipping costs the progress: the 100 goes back to 0 and the offered car joins the end of the
    // queue.
    unlocks->SkipNextCar();
    EXPECT_EQ(unlocks->NextCarProgress(), 0.f);
    EXPECT_EQ(unlocks->SkipedCars(), Cars{B});
    EXPECT_EQ(unlocks->NextCarToUnlock()->type, C);
    unlocks->SkipNextCar();
    EXPECT_EQ(Prefs().GetString(UnlocksManager::SKIPED_CAR), "[1,3]");
    // Everything not owned is skipped: the oldest comes back and the queue is forgotten.
    EXPECT_EQ(unlocks->NextCarToUnlock()->type, B);
    // It was NextCarToUnlock that emptied the queue and wrote the empty list, so asking for the
    // next car can change the stored state. Callers can't treat it as a plain getter.
    EXPECT_TRUE(unlocks->SkipedCars().empty());
    EXPECT_EQ(Prefs().GetString(UnlocksManager::SKIPED_CAR), "[]");
    unlocks->SkipNextCar();
    EXPECT_EQ(unlocks->SkipedCars(), Cars{B});
    EXPECT_EQ(unlocks->NextCarToUnlock()->type, C);
    unlocks->UnlockNewCar(unlocks->NextCarToUnlock());
    // With C owned, B is the only locked car and it is in the queue, so again everything locked is
    // skipped and B comes back.
    EXPECT_EQ(unlocks->NextCarToUnlock()->type, B);
    unlocks->UnlockNewCar(unlocks->NextCarToUnlock());

    // Nothing left: no offer, and the callers' calls are answered with a log line.
    LogCapture log;
    EXPECT_FALSE(unlocks->IsNextCarUnlockAvailable());
    EXPECT_EQ(unlocks->NextCarToUnlock(), nullptr);
    // With nothing locked NextCarToUnlock gives null; both calls have to take that without a
    // change to the lists.
    unlocks->SkipNextCar();
    unlocks->UnlockNewCar(unlocks->NextCarToUnlock());
    EXPECT_TRUE(unlocks->SkipedCars().empty());
    // The owned list keeps the order of unlocking, not that of the catalogue: C was taken while B
    // was skipped.
    EXPECT_EQ(unlocks->UnlockedCars(), (Cars{A, C, B}));
    EXPECT_TRUE(log.Contains("no car to skip"));
    EXPECT_TRUE(log.Contains("no car to unlock"));
}

TEST_F(UnlocksTest, ThreeLockedCarsSkippedInTurn) {
    // The whole cycle with three locked cars: the default car is a fourth, owned one.
    unlocks->_carUnlockData.playerCars.insert(unlocks->_carUnlockData.playerCars.begin(),
                                              CarConfig{PlayerCarType::Car_9, {}, {}});
    // The default car is the one a fresh store owns, so it has to be in the catalogue, and the
    // restart makes the owned list start from it instead of Car_1.
    unlocks->_carUnlockData.defaultCar = PlayerCarType::Car_9;
    Restart();
    ASSERT_EQ(unlocks->UnlockedCars(), Cars{PlayerCarType::Car_9});
    Cars offered;
    // Five rounds are the fewest that show a full cycle of three, the return of the oldest car and
    // the step after it.
    for (int i = 0; i < 5; ++i) {
        offered.push_back(unlocks->NextCarToUnlock()->type);
        unlocks->SkipNextCar();
    }
    // A, B, C, then A back (queue forgotten) and A again queued alone, so B follows.
    EXPECT_EQ(offered, (Cars{A, B, C, A, B}));
}

TEST_F(UnlocksTest, StoredValuesOutOfRangeReadAsDefaults) {
    struct Case {
        const char* key;
        const char* stored;
        const char* logged;
    } cases[] = {
        {UnlocksManager::UNLOCKED_CARS, "[0,0,99,3]", "UNLOCKED_PLAYER_CARS names unknown"},
        {UnlocksManager::UNLOCKED_CARS, "not json", "UNLOCKED_PLAYER_CARS can't be read"},
        {UnlocksManager::SKIPED_CAR, "[3,3,77]", "SKIPED_CAR names unknown"},
        {UnlocksManager::CAR_COLORS, "{\"Car_1\":42,\"Car_2\":-1}", "beyond the paints"},
        {UnlocksManager::CAR_COLORS, "{\"Car_77\":1}", "PLAYER_CAR_COLORS has entries out of range"},
        {UnlocksManager::UPGRADED_DECOR, "[{\"decorName\":\"W10\",\"currentLevel\":99}]", "they are clamped"},
        {UnlocksManager::NEW_DECORS, "[{\"type\":9,\"val\":\"X\"},{\"type\":1,\"val\":\"W01\"}]", "unknown decor types"},
        {UnlocksManager::UNLOCKED_DECOR, "[1,2]", "CAR_DECOR_UNLOCKED can't be read"},
    };
    // DeleteAll leaves one broken key per round, so the expected line can only come from that key.
    for (const Case& c : cases) {
        Prefs().DeleteAll();
        Prefs().SetString(c.key, c.stored);
        Restart();
        // The capture starts after Restart, as the complaints are logged by the reads below and
        // not by dropping the caches.
        LogCapture log;
        (void)unlocks->UnlockedCars();
        (void)unlocks->SkipedCars();
        (void)unlocks->PlayerCarColors();
        (void)unlocks->UpgradedDecor();
        (void)unlocks->NewDecors();
        (void)unlocks->UnlockedCarDecor();
        EXPECT_TRUE(log.Contains(c.logged)) << c.key << " " << c.stored;
    }
    // What the last reads kept.
    Prefs().DeleteAll();
    Prefs().SetString(UnlocksManager::UNLOCKED_CARS, "[0,0,99,3]");
    Prefs().SetString(UnlocksManager::CAR_COLORS, "{\"Car_1\":42}");
    Prefs().SetString(UnlocksManager::UPGRADED_DECOR, "[{\"decorName\":\"W10\",\"currentLevel\":99}]");
    Prefs().SetString(UnlocksManager::NEW_DECORS, "[{\"type\":9,\"val\":\"X\"},{\"type\":1,\"val\":\"W01\"}]");
    Restart();
    // From [0,0,99,3] the second 0 goes as a duplicate and 99 as unknown, which leaves 0 and 3,
    // that is A and C.
    EXPECT_EQ(unlocks->UnlockedCars(), (Cars{A, C}));
    // Paint 42 is beyond the four paints and falls back to 0, while level 99 is cut to the default
    // cap of 5 and not thrown away: the two kinds of bad number are handled differently.
    EXPECT_EQ(unlocks->GetColorIndexForCar(A), 0);
    EXPECT_EQ(unlocks->GetUpgradeLevelForDecor("W10"), 5);
    EXPECT_EQ(unlocks->NewDecors(), (std::vector<DecorTypeAndValue>{{CarDecorType::Wheels, "W01"}}));

    LogCapture log;
    // The current car is read from the prefs without a Restart. Both reads fall back to the
    // default car, but the complaint is logged once, so a getter that is called often doesn't
    // flood the log.
    Prefs().SetInt(UnlocksManager::CURRENT_CAR, 99);
    EXPECT_EQ(unlocks->CurrentCar(), A);
    EXPECT_EQ(unlocks->CurrentCar(), A);
    EXPECT_EQ(log.Count("is no car of the catalogue"), 1);
}

TEST_F(UnlocksTest, UpgradePricesFollowTheLevelAndStopAtTheCap) {
    // Upgrades are off unless the remote configuration turns them on; without this the
    // availability check is false.
    SetRemote(R"({"DecorUpgradeOn":1})");
    EXPECT_TRUE(unlocks->IsAnyUnlockedDecorAvailableToUpgrade());
    std::vector<int> prices;
    // One round more than the cap: levels 0..4 each add a price, and in the sixth round the part
    // is missing from the offers and the loop breaks.
    for (int level = 0; level < 6; ++level) {
        const auto offers = unlocks->GetAllAvailableUpgradeDecor();
        auto it = std::find_if(offers.begin(), offers.end(), [](const AvailableUpgradeDecor& o) { return o.val == "W00"; });
        if (it == offers.end()) break;
        EXPECT_EQ(it->currentLevel, level);
        prices.push_back(it->cost);
        unlocks->UpgradeDetail(CarDecorType::Wheels, "W00");
    }
    // Level 5 is the default cap: the part is no longer offered.
    EXPECT_EQ(prices, (std::vector<int>{90, 130, 180, 250, 320}));
    EXPECT_EQ(unlocks->GetUpgradeLevelForDecor("W00"), 5);

    struct Case {
        const char* remote;
        int level;
        int price;
    } cases[] = {
        {R"({"DecorUpgradeCost":"[90,130]"})", 7, 130},  // past the table: its last price
        {R"({"DecorUpgradeCost":""})", 0, 200},          // no remote table: the built-in one
        {R"({"DecorUpgradeCost":""})", 9, 600},
        {R"({"DecorUpgradeCost":"[-5,10]"})", 0, 200},   // refused: the built-in one
        {R"({"DecorUpgradeCost":"[]"})", 2, 400},
    };
    // Restart drops the price table read in the round before, so the new remote text is parsed. A
    // table with a negative price or with no entries counts as none, and the built-in prices take
    // over.
    for (const Case& c : cases) {
        SetRemote(c.remote);
        Restart();
        EXPECT_EQ(unlocks->DecorUpgradePrice(c.level), c.price) << c.remote << " level " << c.level;
    }
}

TEST_F(UnlocksTest, UpgradeAtTheCapStillRaisesAndWrites) {
    SetRemote(R"({"MaxDecorUpgrade":1})");
    std::vector<std::string> upgraded;
    // The event is static and not tied to one store, so the subscription is held in sub for the
    // length of the test.
    Subscription sub = UnlocksManager::OnDecorUpgraded.Subscribe(
        [&](CarDecorType, std::string name) { upgraded.push_back(name); });
    unlocks->UpgradeDetail(CarDecorType::Pipes, "P1");
    // Deleting the key makes the next write visible: the second call can't go above level 1, yet
    // it stores the list and raises the event again.
    Prefs().DeleteKey(UnlocksManager::UPGRADED_DECOR);
    unlocks->UpgradeDetail(CarDecorType::Pipes, "P1");
    EXPECT_EQ(unlocks->GetUpgradeLevelForDecor("P1"), 1);
    EXPECT_EQ(upgraded, (std::vector<std::string>{"P1", "P1"}));
    EXPECT_NE(Prefs().GetString(UnlocksManager::UPGRADED_DECOR).find(R"({"decorName":"P1","currentLevel":1})"),
              std::string::npos);
    // A part without a record changes nothing.
    unlocks->UpgradeDetail(CarDecorType::Pipes, "Nope");
    // Still two events: an unknown name gets no record and raises nothing.
    EXPECT_EQ(upgraded.size(), 2u);
}

TEST_F(UnlocksTest, BuyingPriceDependsOnThePageOnly) {
    const auto offers = unlocks->GetAllAvailableDecor();
    // -1 means the part is not among the offers, which no real price can be mistaken for.
    auto price = [&](const std::string& name) {
        for (const AvailableDecor& o : offers)
            if (o.mesh->Name() == name) return o.cost;
        return -1;
    };
    EXPECT_EQ(price("W00"), -1);  // owned
    // Page 0 costs 200 and page 4 costs 600, for wheels and pipes alike; the place within the page
    // has no effect.
    EXPECT_EQ(price("W01"), 200);
    EXPECT_EQ(price("W40"), 600);
    EXPECT_EQ(price("P2"), 200);
    // Offers follow the unlocked-decor map's order: every wheel, then the pipes.
    ASSERT_EQ(offers.size(), 11u);
    // The 11 offers are the 13 parts of the catalogue less the two defaults already owned, W00 and
    // P0.
    EXPECT_EQ(offers.front().type, CarDecorType::Wheels);
    EXPECT_EQ(offers.back().type, CarDecorType::Pipes);

    LogCapture log;
    // Type 1 is Wheels, with prices for pages 0 and 1 only. Page 1 gives 6; page 3 and the pipes
    // are filled in from the built-in prices.
    SetRemote(R"({"decorCost":"[{\"type\":1,\"cost\":[5,6]}]"})");
    Restart();
    EXPECT_EQ(unlocks->DecorBuyPrice(CarDecorType::Wheels, 1), 6);
    EXPECT_EQ(unlocks->DecorBuyPrice(CarDecorType::Wheels, 3), 500);  // a page the table misses
    EXPECT_EQ(unlocks->DecorBuyPrice(CarDecorType::Pipes, 0), 200);    // a type it misses
    // Asked a second time for the log check below: the missing price is reported once, not at each
    // call.
    EXPECT_EQ(unlocks->DecorBuyPrice(CarDecorType::Pipes, 0), 200);
    EXPECT_EQ(log.Count("no decor price for Pipes page 0"), 1);
}

TEST_F(UnlocksTest, NewMarksAndTheirRestart) {
    std::vector<bool> notices;
    Subscription sub = UnlocksManager::OnNewDecorAvailable.Subscribe([&](bool any) { notices.push_back(any); });
    unlocks->UnlockNewDecorPart(CarDecorType::Wheels, "W11");
    EXPECT_TRUE(unlocks->IsNewDecor(CarDecorType::Wheels, "W11"));
    // A mark is matched by type and name together, so the same name under another type is not new.
    EXPECT_FALSE(unlocks->IsNewDecor(CarDecorType::Pipes, "W11"));
    EXPECT_EQ(notices, std::vector<bool>{true});
    EXPECT_EQ(sdk.items, std::vector<std::string>{"Wheels_W11"});
    EXPECT_EQ(Prefs().GetString(UnlocksManager::NEW_DECORS), R"([{"type":1,"val":"W11"}])");

    // Cleared in memory only: a restart brings the mark back...
    unlocks->RemoveNewDecor(CarDecorType::Wheels, "W11");
    EXPECT_FALSE(unlocks->IsNewDecorAvailable());
    Restart();
    EXPECT_TRUE(unlocks->IsNewDecor(CarDecorType::Wheels, "W11"));
    // ...unless another part was unlocked in between.
    unlocks->RemoveNewDecor(CarDecorType::Wheels, "W11");
    // This unlock writes the whole list of marks as it stands in memory, where W11 is already
    // gone, so the stored mark for W11 disappears with it.
    unlocks->UnlockNewDecorPart(CarDecorType::Pipes, "P2");
    Restart();
    EXPECT_FALSE(unlocks->IsNewDecor(CarDecorType::Wheels, "W11"));
    EXPECT_TRUE(unlocks->IsNewDecor(CarDecorType::Pipes, "P2"));
    // Only the mark was lost: W11 itself stays unlocked, as owned parts and new marks are stored
    // under separate keys.
    EXPECT_EQ(Names(CarDecorType::Wheels), (std::vector<std::string>{"W00", "W11"}));
}

TEST_F(UnlocksTest, UnlockingTwiceOrAnUnknownTypeChangesNothing) {
    unlocks->UnlockNewDecorPart(CarDecorType::Wheels, "W11");
    int events = 0;
    // Subscribed after the first unlock, so the counter sees only the two calls that must be
    // refused.
    Subscription sub = UnlocksManager::OnNewDecorUnlocked.Subscribe([&](CarDecorType, std::string) { ++events; });
    // The mark is cleared first; if the repeated unlock added it again, the check for new decor at
    // the end would show it.
    unlocks->RemoveNewDecor(CarDecorType::Wheels, "W11");
    LogCapture log;
    unlocks->UnlockNewDecorPart(CarDecorType::Wheels, "W11");
    // Engine has no entry among the unlocked decor, since an entry starts from a default part, and
    // a type without one takes no new parts.
    unlocks->UnlockNewDecorPart(CarDecorType::Engine, "E1");
    EXPECT_TRUE(log.Contains("Part allready added - Wheels | W11"));
    EXPECT_TRUE(log.Contains("No unlock type - Engine | E1"));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(unlocks->IsNewDecorAvailable());
    EXPECT_EQ(sdk.items.size(), 1u);
}

TEST_F(UnlocksTest, InstallingAPartOnTheCurrentCar) {
    std::vector<std::string> changed;
    Subscription sub = UnlocksManager::OnChangeDecorPart.Subscribe(
        [&](PlayerCarType car, CarDecorType, std::shared_ptr<Mesh> mesh) { changed.push_back(EnumText(car) + ":" + mesh->Name()); });
    const std::shared_ptr<Mesh> w11 = unlocks->CarDecorData().GetMeshForDecor(CarDecorType::Wheels, "W11");
    unlocks->UpdateCurrentCarDecorPart(CarDecorType::Wheels, w11);
    EXPECT_EQ(changed, std::vector<std::string>{"Car_1:W11"});
    // The mesh is found by the stored name and is the very object from the catalogue, not a copy.
    // B keeps W00, because only the current car is changed.
    EXPECT_EQ(unlocks->GetDecorMeshForCar(A, CarDecorType::Wheels), w11);
    EXPECT_EQ(unlocks->GetDecorMeshForCar(B, CarDecorType::Wheels)->Name(), "W00");

    // A slot the car has no entry for: nothing changes or is raised, but the list is written.
    Prefs().DeleteKey(UnlocksManager::PLAYER_CARS_DECOR);
    // The key was deleted just before, so its return proves that the list is written even when no
    // slot matched.
    unlocks->UpdateCurrentCarDecorPart(CarDecorType::Engine, Part("E1"));
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(Prefs().HasKey(UnlocksManager::PLAYER_CARS_DECOR));

    LogCapture log;
    EXPECT_EQ(unlocks->GetDecorMeshForCar(A, CarDecorType::Bumper), nullptr);
    EXPECT_TRUE(log.Contains("no decor for - Car_1 | Bumper"));
    // The name is looked up within its type: P1 exists, but not among the wheels, so the answer is
    // null with a log line.
    EXPECT_EQ(unlocks->CarDecorData().GetMeshForDecor(CarDecorType::Wheels, "P1"), nullptr);
    EXPECT_TRUE(log.Contains("no mesh for type = Wheels | P1"));
}

TEST_F(UnlocksTest, UpgradeOffersListTheInstalledPartsFirst) {
    unlocks->UnlockNewDecorPart(CarDecorType::Wheels, "W11");
    unlocks->UnlockNewDecorPart(CarDecorType::Wheels, "W20");
    unlocks->UnlockNewDecorPart(CarDecorType::Pipes, "P1");
    auto order = [&] {
        std::vector<std::string> names;
        for (const AvailableUpgradeDecor& o : unlocks->GetAllAvailableUpgradeDecor()) names.push_back(o.val);
        return names;
    };
    const auto first = order();
    // Two defaults and three parts unlocked above make 5. Only W00 and P0 are installed on the
    // current car, which puts them ahead of the rest.
    ASSERT_EQ(first.size(), 5u);
    // The installed wheel and pipe come first, in either order, and appear once.
    EXPECT_TRUE((first[0] == "W00" && first[1] == "P0") || (first[0] == "P0" && first[1] == "W00"));
    EXPECT_EQ(std::count(first.begin(), first.end(), "W00"), 1);
    // The game's random source draws the order: the same seed gives the same list.
    Random::InitState(7);
    // The seed is set again before each of the two calls, since building the list uses up random
    // numbers.
    const auto a = order();
    Random::InitState(7);
    EXPECT_EQ(order(), a);
    // Upgrades off: none available, though the list itself is still built.
    EXPECT_FALSE(unlocks->IsAnyUnlockedDecorAvailableToUpgrade());
}

TEST_F(UnlocksTest, PaintMaterials) {
    const auto& mats = unlocks->CarMats();
    ASSERT_EQ(mats.size(), 4u);
    EXPECT_EQ(mats[2]->Name(), "CarPaint");
    // The third paint has shade 0.3. The paints share the template's name but not its colours: the
    // last check of this group would fail if they were one material.
    const CarColor third = unlocks->CarColors()[2];
    EXPECT_EQ(mats[2]->GetColor(Material::ColorName), third.carColor);
    EXPECT_EQ(mats[2]->GetColor(Material::HighlightName), third.carColorHighlight);
    EXPECT_EQ(mats[2]->GetColor(Material::ShadowName), third.carColorShadow);
    EXPECT_NE(mats[1]->GetColor(Material::ColorName), third.carColor);

    LogCapture log;
    // An index beyond the paints falls back to the first material, so the caller still gets
    // something to draw with.
    EXPECT_EQ(unlocks->GetCarColorByIndex(7), mats[0]);
    EXPECT_TRUE(log.Contains("no mats for index - 7"));
    // Car_9 is not in the catalogue: reading its paint gives 0 and a log line.
    EXPECT_EQ(unlocks->GetColorIndexForCar(PlayerCarType::Car_9), 0);
    EXPECT_TRUE(log.Contains("no color index for - Car_9"));

    std::vector<std::pair<PlayerCarType, int>> painted;
    Subscription sub = UnlocksManager::OnCarColorUpdated.Subscribe([&](PlayerCarType car, int index) {
        painted.emplace_back(car, index);
        // Raised after the colour is stored.
        EXPECT_NE(Prefs().GetString(UnlocksManager::CAR_COLORS).find("\"Car_9\":3"), std::string::npos);
    });
    // A car the catalogue lacks is logged but still stored, and its material is found by the new
    // index.
    unlocks->UpdateCarColor(PlayerCarType::Car_9, 3);
    EXPECT_TRUE(log.Contains("no car with type = Car_9"));
    EXPECT_EQ(unlocks->GetCarColorMaterial(PlayerCarType::Car_9), mats[3]);
    sub.Reset();
    sub = UnlocksManager::OnCarColorUpdated.Subscribe([&](PlayerCarType car, int index) { painted.emplace_back(car, index); });
    const std::string before = Prefs().GetString(UnlocksManager::CAR_COLORS);
    // The preview raises the same event for the current car, but the stored paints must stay as
    // they were; that is what the comparison with the earlier text shows.
    unlocks->FakeUpdate(2);
    EXPECT_EQ(painted.back(), std::make_pair(A, 2));
    EXPECT_EQ(Prefs().GetString(UnlocksManager::CAR_COLORS), before);
}

TEST_F(UnlocksTest, EmptyCataloguesFallBackWithoutCrashing) {
    GameObject::DestroyImmediate(unlocks->GetGameObject());
    unlocks = MakeStore(0);
    // MakeStore fills in cars and parts even with no paints, so both are emptied by hand, and
    // Restart drops whatever was loaded from the full catalogue.
    unlocks->_carDecorData = {};
    unlocks->_carUnlockData.playerCars.clear();
    Restart();
    LogCapture log;
    // No paints: the template paint, said once.
    EXPECT_EQ(unlocks->GetCarColorMaterialForCurrentCar(), unlocks->CarPaintMat());
    EXPECT_EQ(unlocks->GetCarColorByIndex(0), unlocks->CarPaintMat());
    // Two calls asked for a paint, but the missing materials are reported once.
    EXPECT_EQ(log.Count("no paint materials"), 1);
    // No decor parts: nothing for sale, nothing installed, nothing to upgrade.
    EXPECT_FALSE(unlocks->IsAnyDecorAvailableForBuy());
    EXPECT_TRUE(unlocks->GetAllAvailableDecor().empty());
    EXPECT_TRUE(unlocks->GetAllAvailableUpgradeDecor().empty());
    EXPECT_TRUE(log.Contains("no def part for type = Wheels"));
    // No cars: no current car config, no game car, nothing to unlock.
    EXPECT_EQ(unlocks->GetCurrentCarConfig(), nullptr);
    // The result is tested as a bool, since with no car there is nothing for it to refer to.
    EXPECT_FALSE(static_cast<bool>(unlocks->CurrentGameCar()));
    EXPECT_EQ(unlocks->NextCarToUnlock(), nullptr);
}

}  // namespace
}  // namespace lf
