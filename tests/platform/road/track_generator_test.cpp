/*
 * Checks how a TrackGenerator lays segments ahead of a moving target, takes back those left
 * behind, and chooses templates by level and sequence. The fixture defines two levels whose
 * segments carry a Probe, which reports to one shared log what was built, spawned and destroyed. A
 * test starts a level, moves the car with DriveTo, and compares the names and start distances on
 * the road. Since a frame must pass before the generator reacts, changes are followed by a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/Template.h"
#include "platform/road/LaneRunner.h"
#include "platform/road/SegmentContent.h"
#include "platform/road/TrackGenerator.h"

namespace lf {
namespace {

// One length for all segments, so start distances are multiples of 10 and distance 25 lies in the
// segment starting at 20.
constexpr float kLength = 10.f;

struct ProbeLog {
    std::vector<std::string> spawned;  // "<segment object name>@<start distance>"
    // Rises once per destroyed segment, as each carries one Probe. A segment that is merely kept
    // for reuse leaves it unchanged.
    int destroyed = 0;
    // Counts runs of the template's build function. Placing a kept segment again does not raise
    // it, which is how the tests tell reuse from building.
    int built = 0;
};

// Stands in for the finish line and the placers.
class Probe : public SegmentContent {
public:
    ProbeLog* Log = nullptr;
    bool SawReadySegment = false;

protected:
    void OnSegmentSpawned() override {
        // Recorded during the call, because a check made later would not show whether the segment
        // was ready when its content was told.
        SawReadySegment = Segment() && Segment()->IsReady();
        Log->spawned.push_back(Segment()->GetGameObject()->Name() + "@" +
                               std::to_string(static_cast<int>(Segment()->StartDistance())));
    }
    void OnDestroy() override { ++Log->destroyed; }
};

class TrackGeneratorTest : public SceneFixture {
protected:
    // Makes a template whose build function creates a segment with one Probe on a child object.
    // The function captures the log's address, not a copy, so all segments report to the same
    // place. With inactiveProbe the child is switched off before the Probe is added, which tests
    // that inactive content is still told.
    Template<RoadSegment> Piece(const std::string& name, bool inactiveProbe = false) {
        ProbeLog* log = &probes;
        return Template<RoadSegment>(name, [log, inactiveProbe](GameObject* root) {
            ++log->built;
            auto* s = root->AddComponent<RoadSegment>();
            s->Length = kLength;
            GameObject* child = root->GetScene()->CreateObject("content", root);
            if (inactiveProbe) child->SetActive(false);
            child->AddComponent<Probe>()->Log = log;
            return s;
        });
    }

    // The base class comes first because the scene is used right after it. In each sequence the
    // flag says whether it loops, and the optional last name is the sequence that follows. No
    // level is started here; the tests do that themselves, often after changing settings.
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* g = scene->CreateObject("Generator");
        gen = g->AddComponent<TrackGenerator>();
        TrackLevel city{"City",
                        {{"Level", {Piece("A"), Piece("B")}, true},
                         {"Finish", {Piece("F")}, false},
                         {"EnemyBase", {Piece("E")}, false, "DecorShop"},
                         {"DecorShop", {Piece("S", true)}, false}}};
        TrackLevel desert{"Desert", {{"Level", {Piece("D")}, true}}};
        gen->Levels = {city, desert};
        car = scene->CreateObject("Car")->AddComponent<LaneRunner>();
    }

    // Template names are single letters, so the string reads as the road from back to front:
    // "BABA" is four segments.
    std::string Names() const {
        std::string s;
        for (size_t i = 0; i < gen->SegmentCount(); ++i) s += gen->Segment(i)->GetGameObject()->Name();
        return s;
    }
    std::vector<float> Starts() const {
        std::vector<float> v;
        for (size_t i = 0; i < gen->SegmentCount(); ++i) v.push_back(gen->Segment(i)->StartDistance());
        return v;
    }
    // Puts the car at `d` and lets the generator react.
    void DriveTo(float d) {
        car->SetDistance(d);
        Step();
    }

    ProbeLog probes;
    // Both belong to objects in the scene, so the fixture does not delete them.
    TrackGenerator* gen = nullptr;
    LaneRunner* car = nullptr;
};

TEST_F(TrackGeneratorTest, BuildsAheadAndDropsBehindAsTheTargetMoves) {
    struct Case {
        int ahead;
        float at;
        std::vector<float> starts;
    };
    // One segment kept behind the one under the car, `ahead` after it.
    const Case cases[] = {
        {2, 0.f, {0, 10, 20}},       {2, 15.f, {0, 10, 20, 30}}, {2, 25.f, {10, 20, 30, 40}},
        {2, 57.f, {40, 50, 60, 70}}, {1, 0.f, {0, 10}},          {1, 15.f, {0, 10, 20}},
        {1, 35.f, {20, 30, 40}},     {1, 99.f, {80, 90, 100}},
    };
    for (const Case& c : cases) {
        gen->SegmentsAhead = c.ahead;
        // The generator and car are shared by all cases. Putting the car back to 0 first keeps the
        // last case's distance, such as 57, from affecting the new road.
        car->StartRun(0.f);
        gen->StartFromLevel(0);
        gen->SetFollowTarget(&car->GetTransform());
        // One jump and one frame, however far: going to 99 must build and drop many segments in a
        // single update. At 25 with two ahead, 20 is under the car, 10 is kept behind, and 30 and
        // 40 lie ahead.
        DriveTo(c.at);
        EXPECT_TRUE(gen->IsReady());
        EXPECT_EQ(Starts(), c.starts) << "ahead " << c.ahead << " at " << c.at;
        ASSERT_NE(gen->SegmentAt(c.at), nullptr);
        // The start of a segment belongs to it and its end belongs to the next.
        EXPECT_LE(gen->SegmentAt(c.at)->StartDistance(), c.at);
        EXPECT_GT(gen->SegmentAt(c.at)->EndDistance(), c.at);
    }
}

TEST_F(TrackGeneratorTest, WithoutATargetTheLeadingRunnerCounts) {
    gen->SegmentsAhead = 1;
    gen->StartFromLevel(0);
    EXPECT_EQ(Starts(), (std::vector<float>{0, 10}));
    auto* halted = scene->CreateObject("Wreck")->AddComponent<LaneRunner>();
    halted->StartRun(5.f);
    // A runner that no longer follows does not count while another one is running, so the road
    // follows the car.
    halted->Follow = false;
    car->StartRun(0.f);
    DriveTo(31.f);
    EXPECT_EQ(Starts(), (std::vector<float>{20, 30, 40}));
    // 31 + 10 = 41, so the segment at 40 counts as the current one and the road becomes 30, 40,
    // 50.
    car->Z = 10.f;  // the runner's depth offset puts it a segment further
    Step();
    EXPECT_EQ(Starts(), (std::vector<float>{30, 40, 50}));
    // Gone runners stop counting; the halted one now leads, and the road never goes back.
    GameObject::Destroy(car->GetGameObject());
    Step();
    Step();
    // The halted runner at 5 would ask for segments near 0, but those already dropped are not laid
    // again.
    EXPECT_EQ(Starts(), (std::vector<float>{30, 40, 50}));
}

TEST_F(TrackGeneratorTest, SegmentsSitOnTheRoadAndRemovedOnesComeBackForTheirTemplate) {
    gen->StartFromLevel(0);
    EXPECT_EQ(Names(), "ABA");
    for (size_t i = 0; i < gen->SegmentCount(); ++i)
        EXPECT_EQ(gen->Segment(i)->GetTransform().Position(), glm::vec3(0.f, 0.f, 10.f * i));
    // A Ref rather than a plain pointer, so that the test below can tell a kept segment from a
    // destroyed one.
    Ref<RoadSegment> first = gen->Segment(0);
    car->StartRun(0.f);
    gen->SetFollowTarget(&car->GetTransform());
    // The car is in the segment at 20, so the A at 0 is dropped and the road is B, A, B, A from 10
    // to 40.
    DriveTo(25.f);
    EXPECT_EQ(Names(), "BABA");
    ASSERT_TRUE(first) << "a segment left behind is kept, not destroyed";
    EXPECT_FALSE(first->IsReady());
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf()) << "it leaves the world when a destroyed one would";
    Step();
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    // The segment enters the pool only after it has been switched off, a frame after it left the
    // road.
    EXPECT_EQ(gen->PooledCount(), 1u);

    // The next A is the same object, placed, active and told again.
    DriveTo(45.f);
    ASSERT_EQ(Names(), "BABA");
    RoadSegment* reused = gen->Segment(gen->SegmentCount() - 1);
    // The road now runs from 30 to 60. The A dropped in this same frame is still retiring, so the
    // one at 60 must be the A kept earlier.
    EXPECT_EQ(reused, first.Get());
    EXPECT_TRUE(reused->IsReady());
    EXPECT_TRUE(reused->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(reused->StartDistance(), 60.f);
    EXPECT_EQ(reused->GetTransform().Position(), glm::vec3(0.f, 0.f, 60.f));
    EXPECT_EQ(probes.spawned.back(), "A@60");
    EXPECT_EQ(probes.destroyed, 0);
}

TEST_F(TrackGeneratorTest, RaisingSegmentsAheadBuildsMoreOnTheNextFrame) {
    gen->SegmentsAhead = 1;
    gen->StartFromLevel(0);
    EXPECT_EQ(gen->SegmentCount(), 2u);
    gen->SegmentsAhead = 2;
    // The setting is read again each frame, so no restart is needed.
    Step();
    EXPECT_EQ(gen->SegmentCount(), 3u);
    gen->SegmentsAhead = 1;  // lowering never removes road ahead
    Step();
    EXPECT_EQ(gen->SegmentCount(), 3u);
}

TEST_F(TrackGeneratorTest, JumpsToSequenceByNameAndIndex) {
    gen->SegmentsAhead = 1;
    gen->StartFromLevel(0);
    car->StartRun(0.f);
    gen->SetFollowTarget(&car->GetTransform());
    EXPECT_EQ(Names(), "AB");
    EXPECT_EQ(gen->CurrentSequenceIndex(), 0);

    // The current index changes at once, but segments already on the road stay. The finish appears
    // only when the next segment is built.
    EXPECT_TRUE(gen->ChangeSequence("Finish"));
    EXPECT_EQ(gen->CurrentSequenceIndex(), 1);
    DriveTo(12.f);
    // The finish comes next, then the road goes back to the looping sequence from its start.
    EXPECT_EQ(Names(), "ABF");
    EXPECT_EQ(gen->CurrentSequenceIndex(), 0);
    // Driven one segment at a time, so the road passes through B, F, A before it reaches F, A, B.
    DriveTo(22.f);
    DriveTo(32.f);
    EXPECT_EQ(Names(), "FAB");
    // A segment remembers the sequence it came from, even though the generator has since gone back
    // to sequence 0.
    EXPECT_EQ(gen->Segment(0)->SequenceIndex(), 1);

    // By index; a one-shot with Next hands over to that sequence.
    EXPECT_TRUE(gen->ChangeSequence(2));
    DriveTo(42.f);
    DriveTo(52.f);
    DriveTo(62.f);
    EXPECT_EQ(Names(), "ESS") << "the shop has no Next and nothing to return to: it repeats";

    EXPECT_FALSE(gen->ChangeSequence("Garage"));
    EXPECT_FALSE(gen->ChangeSequence(7));
    EXPECT_FALSE(gen->ChangeSequence(-1));
    // Refused requests leave the current sequence as it was, here the shop at index 3.
    EXPECT_EQ(gen->CurrentSequenceIndex(), 3);
}

TEST_F(TrackGeneratorTest, StartFromLevelUsesThatLevel) {
    gen->StartFromLevel(1);
    EXPECT_EQ(gen->CurrentLevelIndex(), 1);
    EXPECT_EQ(gen->CurrentLevel()->name, "Desert");
    EXPECT_EQ(Names(), "DDD");
    // Names are looked up in the current level only, and Desert has no finish.
    EXPECT_EQ(gen->FindSequence("Finish"), -1);
    EXPECT_FALSE(gen->ChangeSequence("Finish"));

    LogCapture log;
    // An index outside the list still ends the old level: the road is emptied and nothing replaces
    // it.
    gen->StartFromLevel(5);
    EXPECT_FALSE(gen->IsReady());
    EXPECT_EQ(gen->SegmentCount(), 0u);
    EXPECT_EQ(log.Count("Track generator has no level 5"), 1);
}

TEST_F(TrackGeneratorTest, ClearEmptiesAtOnceAndGenerationRestarts) {
    gen->StartFromLevel(0);
    Step();
    ASSERT_TRUE(gen->IsReady());
    std::vector<Ref<RoadSegment>> old;
    for (size_t i = 0; i < gen->SegmentCount(); ++i) old.emplace_back(gen->Segment(i));

    gen->Clear();
    EXPECT_FALSE(gen->IsReady());
    EXPECT_EQ(gen->SegmentCount(), 0u);
    // Segments stop being ready at once, although their objects are switched off only in the next
    // frame.
    for (auto& s : old) EXPECT_FALSE(s->IsReady());
    Step();
    EXPECT_EQ(gen->SegmentCount(), 0u) << "a cleared generator builds nothing by itself";
    for (auto& s : old) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(probes.destroyed, 0);

    // Someone destroys a kept one: it is never placed again, a fresh one is built instead.
    GameObject::Destroy(old[0]->GetGameObject());
    Step();
    EXPECT_EQ(probes.destroyed, 1);
    gen->StartFromLevel(0);
    EXPECT_TRUE(gen->IsReady());
    EXPECT_EQ(Names(), "ABA");
    EXPECT_EQ(Starts(), (std::vector<float>{0, 10, 20}));
    // The spawn count starts again with the level, unlike the objects, which are reused.
    EXPECT_EQ(gen->Segment(0)->SpawnIndex(), 0);
    EXPECT_EQ(gen->Segment(0), old[2].Get()) << "the kept A is used first";
    EXPECT_EQ(gen->Segment(1), old[1].Get());
    EXPECT_NE(gen->Segment(2), nullptr);
    EXPECT_TRUE(gen->Segment(2)->GetGameObject()->ActiveInHierarchy());
    // Two kept segments were used and the third place needed a new one, so the pool is empty.
    EXPECT_EQ(gen->PooledCount(), 0u);
}

TEST_F(TrackGeneratorTest, SpawnReachesContentAndListenersInRoadOrder) {
    std::vector<float> heard;
    auto sub = gen->OnSegmentSpawned.Subscribe([&](RoadSegment* s) { heard.push_back(s->StartDistance()); });
    gen->StartFromLevel(0);
    // No frame has run yet, so StartFromLevel itself builds the first stretch and tells the
    // content.
    EXPECT_EQ(probes.spawned, (std::vector<std::string>{"A@0", "B@10", "A@20"}));
    EXPECT_EQ(heard, (std::vector<float>{0, 10, 20}));
    auto* probe = gen->Segment(0)->GetGameObject()->GetComponentInChildren<Probe>();
    EXPECT_TRUE(probe->SawReadySegment);

    // Content on an inactive child is told too.
    gen->ChangeSequence("DecorShop");
    car->StartRun(0.f);
    gen->SetFollowTarget(&car->GetTransform());
    DriveTo(15.f);
    // At 15 the road must reach 30. The three places up to 20 were filled before the jump, so the
    // first shop segment goes there.
    EXPECT_EQ(probes.spawned.back(), "S@30");
    EXPECT_EQ(heard.back(), 30.f);
}

TEST_F(TrackGeneratorTest, APrewarmedLevelBuildsNothingWhileDriving) {
    gen->Levels = {TrackLevel{"Game",
                              {{"Level", {Piece("A"), Piece("B")}, true},
                               {"Finish", {Piece("F")}, false, "Runout"},
                               {"EnemyBase", {Piece("E")}, false},
                               {"Runout", {Piece("R"), Piece("Q")}, true}}}};
    gen->PrewarmPool = true;
    gen->StartFromLevel(0);
    // Behind 1, under the car, ahead 2 and one retiring: a loop of two needs three of each; a
    // one-shot sequence one.
    EXPECT_EQ(probes.built, 2 * 3 * 2 + 2);
    EXPECT_EQ(Names(), "ABA");
    const int built = probes.built;
    car->StartRun(0.f);
    gen->SetFollowTarget(&car->GetTransform());
    float d = 0.f;
    // An empty name means driving on without a jump, which gives the road time to return to its
    // loop between jumps.
    for (const char* jump : {"", "EnemyBase", "", "Finish", ""}) {
        if (*jump) {
            ASSERT_TRUE(gen->ChangeSequence(jump));
        }
        // Half a segment per frame, 40 in all per round, so no more than one segment retires at a
        // time, as the prewarmed number assumes.
        for (int i = 0; i < 8; ++i) DriveTo(d += kLength * 0.5f);
    }
    EXPECT_EQ(probes.built, built);
    // It went through the base and the finish into the run-out.
    const auto seen = [&](char c) {
        return std::any_of(probes.spawned.begin(), probes.spawned.end(),
                           [c](const std::string& s) { return s[0] == c; });
    };
    // Without this the unchanged build count could just mean that the jumps never reached the
    // road.
    EXPECT_TRUE(seen('E') && seen('F') && seen('R') && seen('Q'));

    // The next level on this road is warm already.
    car->SetDistance(0.f);
    gen->StartFromLevel(0);
    Step();
    EXPECT_EQ(probes.built, built);
    EXPECT_EQ(probes.destroyed, 0);
}

TEST_F(TrackGeneratorTest, StartingAnotherLevelReleasesTheSegmentsOfTheLastOne) {
    // Every segment object under the generator, on the road or kept, by template name.
    const auto held = [&] {
        // Sorted because reuse changes the order of the children, while the test cares only about
        // which segments exist and how many.
        std::string names;
        GameObject* root = gen->GetGameObject();
        for (size_t i = 0; i < root->ChildCount(); ++i) names += root->Child(i)->Name();
        std::sort(names.begin(), names.end());
        return names;
    };
    gen->PrewarmPool = true;
    gen->StartFromLevel(0);
    Step();
    const std::string city = held();
    ASSERT_EQ(city.find('D'), std::string::npos);
    // Back and forth: each level holds only its own segments, so switching piles nothing up.
    for (int round = 0; round < 3; ++round) {
        gen->StartFromLevel(1);
        Step();
        // One template has to fill every place: one behind, one under the car, two ahead and one
        // retiring make five.
        EXPECT_EQ(held(), std::string(5, 'D')) << "round " << round;
        EXPECT_EQ(Names(), "DDD");
        gen->StartFromLevel(0);
        Step();
        EXPECT_EQ(held(), city) << "round " << round;
        EXPECT_EQ(Names(), "ABA");
    }
}

TEST_F(TrackGeneratorTest, EmptySequenceIsLoggedOnceAndNotReady) {
    gen->Levels = {TrackLevel{"Broken", {{"Level", {}, true}}}};
    LogCapture log;
    // The further frames would log the message again if the generator did not remember having said
    // it.
    gen->StartFromLevel(0);
    Step();
    Step();
    EXPECT_FALSE(gen->IsReady());
    EXPECT_EQ(log.Count("nothing to build"), 1);
}

}  // namespace
}  // namespace lf
