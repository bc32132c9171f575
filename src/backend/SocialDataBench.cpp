// The push client refetches getMySocial on the main thread at every social
// push, so applying the reply must cost about what reading its text does.
// Both run here over the same bytes: 500 friends and 200 chat summaries.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "backend/SocialData.h"

namespace Hobnook::Backend {
namespace {

std::string LargeSocialReply() {
    Json friends = Json::array();
    for (int i = 0; i < 500; ++i) {
        friends.push_back("b7f3c1e0a9d24f6c8e1a2b3c" + std::to_string(100000 + i));
    }
    Json chats = Json::object();
    for (int i = 0; i < 200; ++i) {
        const std::string id = "conv-5d0e9a7c41b2" + std::to_string(100000 + i);
        chats[id] = Json{{"id", id},
                         {"otherUid", "b7f3c1e0a9d24f6c8e1a2b3c" + std::to_string(100000 + i)},
                         {"message", "see you in the kitchen tonight, bring the pans"},
                         {"new_message", i % 4}};
    }
    Json requests = Json::object();
    for (int i = 0; i < 20; ++i) {
        requests["req-" + std::to_string(i)] = 1766966400 + i;
    }
    const Json reply{{"friends", friends},
                     {"otherRequest", requests},
                     {"myRequest", Json::array({"m1", "m2"})},
                     {"chatSummary", chats}};
    return reply.dump();
}

const std::string& Reply() {
    static const std::string text = LargeSocialReply();
    return text;
}

void BM_PlainJsonParseOfTheReply(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::parse(Reply()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
}
BENCHMARK(BM_PlainJsonParseOfTheReply);

void BM_TryApplyFromGetMySocial(benchmark::State& state) {
    SocialData::ResetStatics();
    const Json reply = Json::parse(Reply());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SocialData::TryApplyFromGetMySocial(&reply, SocialData::BeginRemoteApply()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Reply().size()));
    SocialData::ResetStatics();
}
BENCHMARK(BM_TryApplyFromGetMySocial);

// The whole refetch after the transport: text to cache.
void BM_ParseAndApplyTheReply(benchmark::State& state) {
    SocialData::ResetStatics();
    for (auto _ : state) {
        const Json reply = Json::parse(Reply());
        benchmark::DoNotOptimize(SocialData::TryApplyFromGetMySocial(&reply, SocialData::BeginRemoteApply()));
    }
    SocialData::ResetStatics();
}
BENCHMARK(BM_ParseAndApplyTheReply);

}  // namespace
}  // namespace Hobnook::Backend
