/*
 * Checks that car records agree with the models they name, and that bad values in the tuning files
 * are logged and replaced by defaults. CarRecordsTest reads the shared GameTuning::Get(), gathers
 * the car types in play and builds the model of each. BadTuningTest points LF_ASSETS at a private
 * copy of the assets, overwrites one file there and reads everything again with
 * GameTuning::Load(). In those tests the order matters: write the file, start the LogCapture, then
 * load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "SceneFixture.h"
#include "content/AssetPaths.h"
#include "content/core/GameTuning.h"
#include "content/models/BossModels.h"
#include "content/models/CarModels.h"
#include "platform/core/GameObject.h"

namespace fs = std::filesystem;

namespace lf {
namespace {

bool Has(const std::vector<CarType>& list, CarType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// One record per car type in play: its model exists and has every seat the record fills.
class CarRecordsTest : public SceneFixture {};

TEST_F(CarRecordsTest, EveryCarInPlayHasARecordWithAModelAndItsSeats) {
    const GameTuning& t = GameTuning::Get();
    // These three are put in by hand; the others come from the flow, boss, collector and location
    // tables. Being a set, it drops repeats, so a type used in many levels is built once.
    std::set<CarType> inPlay{CarType::Player, CarType::BoostersCar, CarType::PoliceCarOne};
    for (const auto* list : {&t.predefFlow, &t.randomFlow})
        for (const LevelFlow& f : *list)
            for (const LevelEnemiesSetup& e : f.enemies) inPlay.insert(e.type);
    for (CarType b : t.randomBosses) inPlay.insert(b);
    for (CarType c : t.randomCollectors) inPlay.insert(c);
    for (const LocationConfig& l : t.locations) inPlay.insert(l.locationBoss);
    inPlay.erase(CarType::EnemyBase);  // built by the road

    for (CarType type : inPlay) {
        SCOPED_TRACE(EnumText(type));
        const CarTuning* car = t.Car(type);
        ASSERT_NE(car, nullptr);
        // Boss models are looked up apart from the ordinary ones, so either answer will do.
        EXPECT_TRUE(Has(AllCarModelKinds(), car->model) || IsBossKind(car->model));
        // Every car but the player's needs at least two paints.
        EXPECT_GE(car->variants.size(), type == CarType::Player ? 1u : 2u);
        GameObject* root = scene->CreateObject("Car");
        // Both builders take the same arguments, but the boss builder wraps its CarModel in a
        // larger result, hence the .Car.
        const CarModel m = IsBossKind(car->model) ? BuildBossModel(car->model, root, car->variants.front()).Car
                                                  : BuildCarModel(car->model, root, car->variants.front());
        // An empty crewSlots stands for every seat, so for such a record there is nothing to look
        // up here.
        for (AnimationType seat : car->crewSlots) EXPECT_NE(m.FindSlot(seat), nullptr) << EnumText(seat);
        // Comes after the seat checks, as the model was built under root, and keeps cars from
        // piling up in the scene from one pass to the next.
        GameObject::DestroyImmediate(root);
    }
    // The player's record is the player's model.
    ASSERT_NE(t.Car(CarType::Player), nullptr);
    EXPECT_EQ(t.Car(CarType::Player)->model, CarType::Player);
}

// The tuning read from a copy of the assets with one file replaced.
class BadTuningTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("lf_bad_tuning_" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same id has to go first: fs::copy without an
        // overwrite option fails on files that already exist.
        fs::remove_all(dir);
        fs::copy(AssetPaths::Root(), dir, fs::copy_options::recursive);
        const char* old = std::getenv("LF_ASSETS");
        // Copied into a string because the pointer from getenv may go stale once setenv is called.
        // An unset and an empty variable both give "" here; hadOld tells them apart so that
        // TearDown can unset the first and restore the second.
        keep = old ? old : "";
        hadOld = old != nullptr;
        ::setenv("LF_ASSETS", dir.c_str(), 1);
    }
    // Puts LF_ASSETS back before the folder is deleted, so the variable never names a folder that
    // is gone, and leaves the base class to the end, the reverse of SetUp.
    void TearDown() override {
        if (hadOld)
            ::setenv("LF_ASSETS", keep.c_str(), 1);
        else
            ::unsetenv("LF_ASSETS");
        fs::remove_all(dir);
        SceneFixture::TearDown();
    }
    // The stream is a temporary: it replaces the old content and closes at the end of the
    // statement, so the text is on disk before the Load that follows.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / "tuning" / file) << text; }

    fs::path dir;
    std::string keep;
    bool hadOld = false;
};

TEST_F(BadTuningTest, BadCarRecordsAreSaidAndFallBack) {
    Write("cars.json", R"([
        {"type": "CarOne", "model": "CarOne", "variants": [{"body": "#FF0000", "stripe": "#00FF00"}],
         "crewSlots": ["CarDriver", "Pilot"], "scale": 0},
        {"type": "CarOne", "model": "CarTwo"},
        {"type": "Hovercraft", "model": "CarOne"},
        {"type": "CarTwo", "model": "Zeppelin", "variants": [{"body": "red", "stripe": "#0000FF"}]},
        {"type": "CarThree", "model": "CarThree"}
    ])");
    LogCapture log;
    const GameTuning t = GameTuning::Load();
    // Five records go in: the second CarOne and the Hovercraft are dropped, which leaves CarOne,
    // CarTwo and CarThree.
    ASSERT_EQ(t.cars.size(), 3u);

    const CarTuning* one = t.Car(CarType::CarOne);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->model, CarType::CarOne);  // the first record of a type counts
    EXPECT_EQ(one->variants.front().Body, glm::vec4(1.f, 0.f, 0.f, 1.f));
    // A bad seat costs only itself: Pilot is left out and CarDriver stays. The scale of 0 is out
    // of range and becomes 1.
    EXPECT_EQ(one->crewSlots, std::vector<AnimationType>{AnimationType::CarDriver});
    EXPECT_FLOAT_EQ(one->scale, 1.f);

    const CarTuning* two = t.Car(CarType::CarTwo);
    ASSERT_NE(two, nullptr);
    // An unknown model falls back to CarOne and an unreadable colour to white, while the record
    // itself is kept.
    EXPECT_EQ(two->model, CarType::CarOne);
    EXPECT_EQ(two->variants.front().Body, glm::vec4(1.f));

    const CarTuning* three = t.Car(CarType::CarThree);
    ASSERT_NE(three, nullptr);
    // With no variants in the file the record still gets one, so callers may use variants.front().
    EXPECT_EQ(three->variants.size(), 1u);
    EXPECT_TRUE(three->crewSlots.empty());  // every seat

    // Exactly one line for each fault: neither swallowed nor repeated.
    for (const char* line :
         {"unknown car CarOne crew slot 'Pilot'", "car CarOne scale out of range",
          "car CarOne is listed twice", "unknown car type 'Hovercraft'", "car CarTwo has no model 'Zeppelin'",
          "bad colour for car CarTwo body", "car CarThree has no paint"})
        EXPECT_EQ(log.Count(line), 1) << line << "\n" << ::testing::PrintToString(log.Lines());
}

TEST_F(BadTuningTest, BadMotionValuesAreSaidAndKeepTheirDefaults) {
    Write("motion.json", R"({
        "carPushCurve": [{"time": 0, "value": 0}, {"time": 0, "value": 1}, {"time": 1, "value": 0}],
        "playerOffsets": [{"type": "Dodge", "fullTime": -1, "offsetX": 3},
                          {"type": "Sideways", "fullTime": 1}],
        "cameraStates": [{"state": "Battle", "posOffset": [1, 2], "delay": 1e9}],
        "camera": {"hitOffsetTime": 1e9, "cameraPosOffset": [0, 1, 2]}
    })");
    LogCapture log;
    const GameTuning t = GameTuning::Load();
    // Two of the three keys share time 0; one of them is refused and two remain.
    EXPECT_EQ(t.motion.carPushCurve.KeyCount(), 2u);
    ASSERT_EQ(t.motion.playerOffsets.size(), 1u);
    // Only the bad field is replaced: fullTime of -1 goes back to the default while offsetX keeps
    // its 3. Comparing with a fresh PlayerOffsetConfig lets the test follow a change of that
    // default. The Sideways entry is dropped whole, as its type is unknown.
    EXPECT_FLOAT_EQ(t.motion.playerOffsets[0].fullTime, PlayerOffsetConfig{}.fullTime);
    EXPECT_FLOAT_EQ(t.motion.playerOffsets[0].offsetX, 3.f);
    ASSERT_EQ(t.motion.cameraStates.size(), 1u);
    // Two numbers where three are needed: the vector stays at zero instead of being filled in
    // part.
    EXPECT_EQ(t.motion.cameraStates[0].posOffset, glm::vec3(0.f));
    EXPECT_FLOAT_EQ(t.motion.cameraStates[0].delay, 0.f);
    EXPECT_FLOAT_EQ(t.motion.camera.hitOffsetTime, CameraTuning{}.hitOffsetTime);
    EXPECT_EQ(t.motion.camera.cameraPosOffset, glm::vec3(0.f, 1.f, 2.f));
    for (const char* line :
         {"carPushCurve has a bad key at 0", "playerOffsets Dodge fullTime out of range",
          "unknown offset type 'Sideways'", "cameraStates Battle posOffset is not [x, y, z]",
          "cameraStates Battle delay out of range", "camera hitOffsetTime out of range"})
        EXPECT_EQ(log.Count(line), 1) << line;
}

}  // namespace
}  // namespace lf
