/*
 * Keeps a window of road segments built around a moving target, recycling the ones that fall
 * behind. StartFromLevel resets the cursors and captures the path; from then on each Update runs
 * Refresh, which measures the target, spawns at the far end and drops from the near end. A segment
 * moves from the road list to the retiring list, then to the pool, and from there back onto the
 * road. The level, sequence and in-sequence indices stamped on a segment identify its template,
 * and pool lookups depend on them. A failed spawn stops generation until StartFromLevel is called
 * again.
 */
#include "platform/road/TrackGenerator.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/road/LaneRunner.h"
#include "platform/road/SegmentContent.h"

namespace lf {

namespace {
// A guard against templates that report no length: each frame builds at most this many.
constexpr int kMaxSpawnsPerRefresh = 16;
// A shorter segment would hardly move nextStart, and one of zero length would contain no distance
// at all.
constexpr float kMinSegmentLength = 0.01f;
}  // namespace

void TrackGenerator::SetFollowTarget(Transform* t) {
    // The object is held through a Ref and resolved on each call, so once it is gone FollowTarget
    // gives null and TargetDistance turns to the lane runners.
    target = t ? t->GetGameObject() : nullptr;
}

Transform* TrackGenerator::FollowTarget() const {
    GameObject* g = target.Get();
    return g ? &g->GetTransform() : nullptr;
}

const TrackLevel* TrackGenerator::CurrentLevel() const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(Levels.size())) return nullptr;
    return &Levels[levelIndex];
}

const SegmentSequence* TrackGenerator::Sequence(int index) const {
    const TrackLevel* level = CurrentLevel();
    if (!level || index < 0 || index >= static_cast<int>(level->sequences.size())) return nullptr;
    return &level->sequences[index];
}

int TrackGenerator::FindSequence(std::string_view name) const {
    const TrackLevel* level = CurrentLevel();
    if (!level) return -1;
    for (size_t i = 0; i < level->sequences.size(); ++i)
        if (level->sequences[i].name == name) return static_cast<int>(i);
    return -1;
}

bool TrackGenerator::ChangeSequence(int index) {
    if (!Sequence(index)) return false;
    // Jumping to the sequence already playing restarts it but keeps the earlier return point;
    // otherwise a one-shot sequence would return to itself.
    if (index != sequenceIndex) returnSequence = sequenceIndex;
    sequenceIndex = index;
    nextInSequence = 0;
    return true;
}

bool TrackGenerator::ChangeSequence(std::string_view name) {
    // An unknown name becomes index -1, which the other overload refuses without changing
    // anything.
    return ChangeSequence(FindSequence(name));
}

float TrackGenerator::TargetDistance() const {
    if (Transform* t = FollowTarget()) return path.Project(t->Position());
    bool any = false;
    float lead = startDistance;
    for (const LaneRunner* r : LaneRunner::Enabled()) {
        if (!r->IsStarted() || r->Road() != this) continue;
        // The first matching runner replaces the start distance even when it is behind it; later
        // ones count only if they are further along.
        const float d = r->Distance() + r->Z;
        if (!any || d > lead) lead = d;
        any = true;
    }
    return lead;
}

// Ranges are half-open: with segments of length 50 from 0, distance 50 belongs to the second one.
// Distances off the built road give null.
RoadSegment* TrackGenerator::SegmentAt(float distance) const {
    for (auto& ref : segments)
        if (RoadSegment* s = ref.Get(); s && s->Contains(distance)) return s;
    return nullptr;
}

void TrackGenerator::StartFromLevel(int index, float start) {
    // This comes before the index check, so a bad index also takes the old road away.
    Clear();
    if (index < 0 || index >= static_cast<int>(Levels.size())) {
        Log::Error("Track generator has no level " + std::to_string(index));
        return;
    }
    levelIndex = index;
    // Needs the new levelIndex, since it compares each pooled segment with it. Segments that Clear
    // has just retired are sorted out later, by RetireRemoved in Refresh.
    ReleaseOtherLevels();
    sequenceIndex = Levels[index].sequences.empty() ? -1 : 0;
    nextInSequence = 0;
    returnSequence = -1;
    spawnCounter = 0;
    startDistance = start;
    nextStart = start;
    // Must precede Refresh, because SpawnNext places each segment by evaluating this path.
    CapturePath();
    if (PrewarmPool) Prewarm();
    running = true;
    Refresh();
}

// Retiring segments count too: restarting the same level has just moved its road there, and
// Prewarm then builds only what is lacking.
int TrackGenerator::CountBuilt(int level, int sequence, int indexInSequence) const {
    int n = 0;
    for (const auto* list : {&segments, &retiring, &pool})
        for (const Ref<RoadSegment>& ref : *list)
            if (const RoadSegment* s = ref.Get(); s && s->levelIndex == level &&
                                                  s->sequenceIndex == sequence &&
                                                  s->indexInSequence == indexInSequence)
                ++n;
    return n;
}

void TrackGenerator::Prewarm() {
    const TrackLevel& level = Levels[levelIndex];
    // On the road at once: those behind, the one under the target and those ahead, and one more
    // that is still retiring; a loop shorter than that holds a template more than once.
    const int window = std::max(0, SegmentsBehind) + std::max(0, SegmentsAhead) + 2;
    for (int s = 0; s < static_cast<int>(level.sequences.size()); ++s) {
        const SegmentSequence& seq = level.sequences[s];
        const int n = static_cast<int>(seq.segments.size());
        // Rounds up: with 1 behind and 2 ahead the window is 5, so a loop of 3 templates needs (5
        // + 2) / 3 = 2 copies of each, and a loop of 5 needs one.
        const int copies = seq.loop && n > 0 ? (window + n - 1) / n : 1;
        for (int i = 0; i < n; ++i)
            for (int have = CountBuilt(levelIndex, s, i); have < copies; ++have) {
                RoadSegment* built = Build(seq.segments[i]);
                if (!built) break;
                // Without these three indices neither TakePooled nor CountBuilt would recognise
                // the segment.
                built->levelIndex = levelIndex;
                built->sequenceIndex = s;
                built->indexInSequence = i;
                pool.emplace_back(built);
            }
    }
}

RoadSegment* TrackGenerator::Build(const Template<RoadSegment>& link) {
    RoadSegment* s = link.Instantiate(GetGameObject(), false);
    if (s && s->Length < kMinSegmentLength) {
        Log::Error("Road segment without length: " + link.Name());
        s->Length = kMinSegmentLength;
    }
    return s;
}

// The pool and levelIndex are left alone, so a restart of the same level can reuse its segments.
void TrackGenerator::Clear() {
    while (!segments.empty()) RemoveSegment(segments.size() - 1);
    running = false;
    ready = false;
}

void TrackGenerator::OnEnable() {
    // A running generator keeps its path, because the segments on the road were placed along it.
    current = this;
    // Lane runners may be placed before generation starts: give them the road already.
    if (!running) CapturePath();
}

void TrackGenerator::CapturePath() {
    const Transform& t = CachedTransform();
    path = RoadPath(t.Position(), t.Rotation());
}

void TrackGenerator::OnDisable() {
    // Another generator may have been enabled since, and must stay the current one.
    if (current == this) current = nullptr;
}

void TrackGenerator::Update() {
    if (running)
        Refresh();
    else
        RetireRemoved();
}

// Pruning does not move nextStart: a segment lost from the middle is not rebuilt in place, and
// replacements are added at the far end.
void TrackGenerator::PruneDead() {
    // Someone else may have destroyed a segment: it no longer counts.
    auto dead = [](const Ref<RoadSegment>& r) {
        RoadSegment* s = r.Get();
        return !s || s->GetGameObject()->IsDestroyPending();
    };
    std::erase_if(segments, dead);
    std::erase_if(retiring, dead);
    std::erase_if(pool, dead);
}

void TrackGenerator::RetireRemoved() {
    for (Ref<RoadSegment>& ref : retiring) {
        RoadSegment* s = ref.Get();
        if (!s || s->GetGameObject()->IsDestroyPending()) continue;
        // After a change of level these can never match a lookup, so they are destroyed instead of
        // pooled.
        if (s->levelIndex != levelIndex) {
            GameObject::Destroy(s->GetGameObject());
            continue;
        }
        s->GetGameObject()->SetActive(false);
        pool.push_back(ref);
    }
    retiring.clear();
}

void TrackGenerator::ReleaseOtherLevels() {
    // Only the current level's templates come round again; a pool that kept every level ever
    // driven would grow with each new location for the rest of the run.
    std::erase_if(pool, [this](const Ref<RoadSegment>& ref) {
        RoadSegment* s = ref.Get();
        if (!s) return true;
        if (s->levelIndex == levelIndex) return false;
        GameObject::Destroy(s->GetGameObject());
        return true;
    });
}

RoadSegment* TrackGenerator::TakePooled(int level, int sequence, int indexInSequence) {
    for (size_t i = 0; i < pool.size(); ++i) {
        RoadSegment* s = pool[i].Get();
        if (!s || s->levelIndex != level || s->sequenceIndex != sequence ||
            s->indexInSequence != indexInSequence)
            continue;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        return s;
    }
    return nullptr;
}

void TrackGenerator::Refresh() {
    PruneDead();
    // Done before spawning, so a segment dropped in the last update can be placed again in this
    // one.
    RetireRemoved();
    const float at = TargetDistance();

    // Index of the segment under the target: the last one starting at or before it.
    auto targetIndex = [&]() -> int {
        int k = 0;
        for (size_t i = 0; i < segments.size(); ++i)
            if (segments[i]->StartDistance() <= at) k = static_cast<int>(i);
        return k;
    };

    int spawned = 0;
    bool stalled = false;
    while (spawned < kMaxSpawnsPerRefresh) {
        // Recomputed on each pass, since a new segment may now be the one under the target. With
        // segments of length 50 from 0 and 2 ahead, a target at 0 gets three segments; at 120 it
        // is over index 2, so two more are built, and with 1 kept behind the first is dropped.
        const int k = targetIndex();
        // While the target is beyond the built road, the road must first reach it.
        const bool reached = !segments.empty() && at < nextStart;
        const int ahead = static_cast<int>(segments.size()) - 1 - k;
        if (reached && ahead >= std::max(0, SegmentsAhead)) break;
        if (!SpawnNext()) {
            stalled = true;
            break;
        }
        // Reaching the cap is not a stall: generation stays on and the next Update continues from
        // nextStart.
        ++spawned;
    }

    const int k = targetIndex();
    const int drop = k - std::max(0, SegmentsBehind);
    for (int i = 0; i < drop; ++i) RemoveSegment(0);

    ready = !stalled && !segments.empty();
}

bool TrackGenerator::SpawnNext() {
    const SegmentSequence* seq = Sequence(sequenceIndex);
    if (!seq || seq->segments.empty()) {
        Log::Error("Track generator: nothing to build in sequence " + std::to_string(sequenceIndex));
        running = false;
        return false;
    }
    if (nextInSequence >= static_cast<int>(seq->segments.size())) nextInSequence = 0;
    const int seqIndex = sequenceIndex;
    const int inSeq = nextInSequence;
    const Template<RoadSegment>& link = seq->segments[inSeq];

    RoadSegment* s = TakePooled(levelIndex, seqIndex, inSeq);
    if (!s) s = Build(link);
    if (!s) {
        running = false;
        return false;
    }
    s->generator = this;
    s->startDistance = nextStart;
    // A newly built segment has no indices yet; for a pooled one this writes the same values
    // again.
    s->levelIndex = levelIndex;
    s->sequenceIndex = seqIndex;
    s->indexInSequence = inSeq;
    s->spawnIndex = spawnCounter++;
    const RoadFrame frame = path.Evaluate(nextStart);
    GameObject* root = s->GetGameObject();
    // The template root lives under the generator, so the segment's own root is the one built.
    root->GetTransform().SetPositionAndRotation(frame.Position, frame.Rotation);
    nextStart += s->Length;
    // The list and nextStart are updated before any callback, so handlers can already find this
    // segment by distance.
    segments.emplace_back(s);

    // Moves the cursor before the callbacks run, so a ChangeSequence made by a handler is not
    // overwritten.
    AdvanceSequence();

    // Activated only after it is placed, so its components wake up at the final position.
    root->SetActive(true);
    s->ready = true;
    contentScratch.clear();
    root->GetComponentsInChildren<SegmentContent>(contentScratch, true);
    // A separate pass, so every content knows its segment before the first one is notified.
    for (SegmentContent* c : contentScratch) c->segment = s;
    for (SegmentContent* c : contentScratch) c->OnSegmentSpawned();
    contentScratch.clear();
    OnSegmentSpawned.Invoke(s);
    return true;
}

// Moves the cursor past the segment just placed. For example, a jump from sequence 0 to one-shot
// sequence 1 sets returnSequence to 0; after the last segment of 1, with Next empty, building
// resumes at the first segment of 0. An unknown Next name resolves to -1 and so repeats the last
// segment.
void TrackGenerator::AdvanceSequence() {
    const SegmentSequence* seq = Sequence(sequenceIndex);
    if (!seq) return;
    if (++nextInSequence < static_cast<int>(seq->segments.size())) return;
    nextInSequence = 0;
    if (seq->loop) return;
    int next = seq->Next.empty() ? returnSequence : FindSequence(seq->Next);
    if (!Sequence(next)) next = sequenceIndex;  // nowhere to go: the last segment repeats
    if (next == sequenceIndex) {
        nextInSequence = static_cast<int>(seq->segments.size()) - 1;
        return;
    }
    // The hand-over is final: a one-shot chain never bounces back and forth.
    returnSequence = -1;
    sequenceIndex = next;
}

// The object stays active here; RetireRemoved switches it off later. A reference that no longer
// resolves is simply erased.
void TrackGenerator::RemoveSegment(size_t index) {
    if (RoadSegment* s = segments[index].Get()) {
        s->ready = false;
        retiring.push_back(segments[index]);
    }
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace lf
