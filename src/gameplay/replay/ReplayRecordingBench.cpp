// The end of a ten-minute four-player match: the recorder finalizes its recording and writes
// the last-match file (about 6,000 transform samples plus the clock, score, order and kitchen
// events). Measured beside a plain nlohmann dump of the same document, which is the floor any
// writer of this text has to pay; the recorder's finalize and write aims to stay within twice it.

#include <benchmark/benchmark.h>

#include "gameplay/replay/ReplayCodec.h"
#include "gameplay/replay/ReplayKitchenPayloads.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "gameplay/replay/ReplayStore.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/TestFolder.h"

namespace Hobnook::Gameplay::Replay {
namespace {

constexpr int Players = 4;
constexpr int MatchSeconds = 600;

// Builds a roster whose size matches PlayerCount, with player 0 alone carrying the final true
// flag. The playback, tutorial, testing and map editor flags keep their false defaults.
ReplayRecordContext FourPlayers() {
    ReplayRecordContext context;
    context.IsHostOwner = true;
    context.PlayerCount = Players;
    context.LevelId = "level_1_1_1";
    for (int i = 0; i < Players; ++i) {
        context.Players.push_back({i, "puid-" + std::to_string(i), "Player" + std::to_string(i), "duck.default",
                                   "Male", i, 0, i == 0});
    }
    return context;
}

// Ten minutes of a match, fed to the recorder as the game feeds it.
void RecordMatch(Platform::Engine::ManualClock& clock) {
    const ReplayRecordContext context = FourPlayers();
    ReplayManager::BeginMatchRecording(&context);
    int replayId = 0;
    // Runs 6,000 steps of a tenth of a second. Counting in whole tenths keeps the modulo tests
    // exact, which a summed float would not.
    for (int tenth = 1; tenth <= MatchSeconds * 10; ++tenth) {
        // The clock moves before the sampler and the events, so what is recorded in this step sees
        // the new time.
        clock.Advance(0.1);
        ReplayManager::TickTransformSampler(0.1f);
        // Once per simulated second, 600 times in all: at step 10 the timer reads 599 and at step
        // 6000 it reads 0.
        if (tenth % 10 == 0) {
            ReplayManager::RecordTimelineEvent("timer", ReplayJson{{"time_in_seconds", 600.0f - tenth / 10.0f}});
            ReplayManager::RecordTimelineEvent("score", ReplayJson{{"score", tenth}, {"blue_score", tenth},
                                                                   {"red_score", 0}});
        }
        // Every third step adds an attach, 2,000 per match, with ids 0 to 1999 spread over
        // counters 0 to 19.
        if (tenth % 3 == 0) {
            const int id = replayId++;
            ReplayManager::RecordTimelineEvent(
                "ko_attach", ReplayKitchenPayloads::Attach(id, "meat_burger_complete", {"bread", "meat_cooked"},
                                                           {1.0f, 1.0f, 1.0f}, ReplayJson{{"kind", "counter"},
                                                                                          {"counter_id", id % 20}},
                                                           ReplayJson(), true));
        }
    }
}

// Supplies made-up poses that change on every call, so successive samples differ. On the first
// call player 2 stands at (0.01, 0, 1) with angle 9; the angle wraps at 360.
class Poses {
public:
    std::vector<ReplayPlayerSnapshot> operator()() {
        ++_step;
        std::vector<ReplayPlayerSnapshot> poses;
        for (int i = 0; i < Players; ++i) {
            poses.push_back({i, {0.01f * _step, 0.0f, 0.5f * i}, static_cast<float>((_step * 7 + i) % 360)});
        }
        return poses;
    }

private:
    int _step = 0;
};

// Sets up the recorder's global state for one benchmark and clears it afterwards, so two of these
// must not be alive at once.
class Recorder {
public:
    Recorder() {
        // The members are built before this body runs, so the folder exists when its path is set.
        // The path comes first so that the store works inside the test folder.
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(_folder.Path());
        ReplayStore::ResetStatics();
        ReplayManager::ResetStatics();
        ReplayManager::SetClock(&_clock);
        ReplayManager::SetPlayerSnapshotProvider(Poses());
    }
    // This body runs before the members are destroyed, so the manager lets go of the clock and the
    // path is reset while both clock and folder still exist.
    ~Recorder() {
        ReplayManager::ResetStatics();
        ReplayManager::SetClock(nullptr);
        ReplayStore::ResetStatics();
        Platform::Engine::ApplicationPaths::Reset();
    }
    Platform::Engine::ManualClock& Clock() { return _clock; }

private:
    Platform::Engine::TestFolder _folder;
    Platform::Engine::ManualClock _clock;
};

void BM_FinalizeAndWriteTenMinuteRecording(benchmark::State& state) {
    Recorder recorder;
    std::size_t events = 0;
    for (auto _ : state) {
        // Finalizing uses up the active recording, so each iteration records a new match with the
        // timer paused.
        state.PauseTiming();
        RecordMatch(recorder.Clock());
        // Read before the finalize, while the recording is still the active one; the last
        // iteration's count is reported.
        events = ReplayManager::ActiveRecording()->Timeline.size();
        state.ResumeTiming();
        ReplayManager::FinalizeMatchRecording(ReplayResultPayload{"win", 0, false, "timeout"});
    }
    state.counters["events"] = static_cast<double>(events);
    // Size of the file left by the last iteration, or 0 if it cannot be read. The recorder must
    // still be alive, as its folder holds the file.
    state.counters["bytes"] =
        static_cast<double>(Platform::Engine::Files::Size(ReplayStore::LastMatchPath()).value_or(0));
}
// All three benchmarks report in milliseconds so that their times can be compared directly.
BENCHMARK(BM_FinalizeAndWriteTenMinuteRecording)->Unit(benchmark::kMillisecond);

// The writer's own share of the finalize: the text alone, without the file.
void BM_SerializeTheSameDocument(benchmark::State& state) {
    Recorder recorder;
    RecordMatch(recorder.Clock());
    // Takes a copy of the recording before any finalize, so the result has to be filled in by
    // hand.
    ReplayDocument document = *ReplayManager::ActiveRecording();
    document.Header.Result = ReplayResultPayload{"win", 600000, false, "timeout"};
    for (auto _ : state) {
        const std::string text = ReplayCodec::ToJson(&document, true);
        // Keeps the compiler from discarding text that nothing else reads.
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SerializeTheSameDocument)->Unit(benchmark::kMillisecond);

void BM_PlainDumpOfTheSameDocument(benchmark::State& state) {
    Recorder recorder;
    RecordMatch(recorder.Clock());
    ReplayDocument document = *ReplayManager::ActiveRecording();
    document.Header.Result = ReplayResultPayload{"win", 600000, false, "timeout"};
    // The JSON value is built once outside the loop, so the timing covers the dump and not the
    // conversion from the document.
    const ReplayJson value = ReplayCodec::ToJsonValue(document);
    for (auto _ : state) {
        const std::string text = value.dump(2);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["events"] = static_cast<double>(document.Timeline.size());
}
BENCHMARK(BM_PlainDumpOfTheSameDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
