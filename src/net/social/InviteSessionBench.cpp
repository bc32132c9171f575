/*
 * Times the invite writer, the payload reader and the chat frame search with Google Benchmark.
 * Inputs for the reading cases are built before the timed loop, and results pass through
 * DoNotOptimize so the compiler cannot drop the call.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "net/social/InviteSession.h"

namespace Hobnook::Net::Voice {
namespace {

void BM_BuildPayload(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            InviteSession::BuildPayload("b7f3c1e0a9d24f6c8e1a2b3c4d5e6f70", "TwoVsTwo", 1));
    }
}
BENCHMARK(BM_BuildPayload);

void BM_ParseTypicalPayload(benchmark::State& state) {
    const std::string payload =
        InviteSession::BuildPayload("b7f3c1e0a9d24f6c8e1a2b3c4d5e6f70", "TwoVsTwo", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(InviteSession::ParsePayload(payload));
    }
}
BENCHMARK(BM_ParseTypicalPayload);

// The worst a peer can send: a chat line at the 4096-unit limit whose
// invite sits at the very end.
void BM_ParsePayloadAtTheLimit(benchmark::State& state) {
    const std::string payload = InviteSession::BuildPayload("r1", "TwoVsTwo", 1);
    // The payload is plain ASCII, so bytes equal UTF-16 units: 65 bytes behind 4031 x's make
    // exactly 4096, still short enough to be read.
    const std::string content = std::string(4096 - payload.size(), 'x') + payload;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InviteSession::ParsePayload(content));
    }
}
BENCHMARK(BM_ParsePayloadAtTheLimit);

void BM_ExtractInviteFromChatFrame(benchmark::State& state) {
    // The invite is JSON inside a JSON string, so its quotes carry backslashes that must be undone
    // before it can be parsed.
    const std::string frame =
        R"({"messageType":"createChatMessage","userId":"u1","conversationId":"c1","content":")"
        R"({\"type\":\"invite_join_room\",\"mode\":\"TwoVsTwo\",\"roomId\":\"r1\",\"v\":1}"})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(InviteSession::TryExtractInviteFromWsFrame(frame));
    }
}
BENCHMARK(BM_ExtractInviteFromChatFrame);

}  // namespace
}  // namespace Hobnook::Net::Voice
