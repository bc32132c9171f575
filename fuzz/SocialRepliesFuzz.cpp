// The three social replies (getMySocial, findFriend, getConvoId) reach the
// social cache's readers from the backend. Any text must be taken without a
// crash; the only error allowed is the friend graph's refusal, and a refused
// reply leaves the cache as it was. What the readers give keeps their
// promises: uids non-empty and unique, search rows trimmed, messages in
// normalised seconds and oldest first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "backend/LambdaJson.h"
#include "backend/SocialData.h"
#include "backend/TextRules.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::Backend::FriendSearchResult;
using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaJson;
using Hobnook::Backend::SocialData;
using Hobnook::Backend::SocialReplyError;
using Hobnook::Backend::SocialSnapshot;
using Hobnook::Backend::TextRules;
using Hobnook::Fuzz::Check;

bool UniqueAndNonEmpty(const std::vector<std::string>& uids) {
    const std::set<std::string> unique(uids.begin(), uids.end());
    return unique.size() == uids.size() && !unique.contains("");
}

void CheckSnapshot(const SocialSnapshot& snapshot) {
    Check(UniqueAndNonEmpty(snapshot.Friends), "friends are non-empty and unique");
    Check(UniqueAndNonEmpty(snapshot.MyRequests), "sent requests are non-empty and unique");
    Check(!snapshot.OtherRequests.contains(""), "received requests have uids");
    for (const auto& [id, summary] : snapshot.ChatSummaries) {
        Check(summary.Id == id, "a summary is stored under its id");
    }
}

void CheckSocialReply(const Json* reply) {
    const std::vector<std::string> friendsBefore = SocialData::Friends();
    const SocialData::RemoteApply generation = SocialData::BeginRemoteApply();
    try {
        CheckSnapshot(SocialData::ParseGetMySocial(reply));
    } catch (const SocialReplyError&) {
        bool refused = false;
        try {
            SocialData::TryApplyFromGetMySocial(reply, generation);
        } catch (const SocialReplyError&) {
            refused = true;
        }
        Check(refused, "the apply refuses what the reader refuses");
        Check(SocialData::Friends() == friendsBefore, "a refused reply changes nothing");
        return;
    }
    Check(SocialData::TryApplyFromGetMySocial(reply, generation), "a readable reply applies");
    Check(SocialData::Friends() == SocialData::ParseFriendUids(reply), "the cache holds the reply's friends");
}

void CheckSearch(const Json* reply) {
    for (const FriendSearchResult& row : SocialData::ParseFindFriendResults(reply)) {
        Check(!row.Uid.empty(), "a search row has a uid");
        Check(row.Uid == TextRules::Trim(row.Uid) && row.Username == TextRules::Trim(row.Username) &&
                  row.ActiveStatus == TextRules::Trim(row.ActiveStatus),
              "search rows are trimmed");
    }
}

void CheckConversation(const Json* reply) {
    const std::vector<SocialData::ConversationMessage> messages =
        SocialData::ParseConversationMessages(reply);
    for (const SocialData::ConversationMessage& message : messages) {
        // A time above 10^12 is read as milliseconds once; a larger one stays large, never negative.
        Check(message.Timestamp >= 0 && message.Timestamp <= std::numeric_limits<std::int64_t>::max() / 1000,
              "message times are normalised seconds");
    }
    Check(std::is_sorted(messages.begin(), messages.end(),
                         [](const auto& a, const auto& b) { return a.Timestamp < b.Timestamp; }),
          "messages are oldest first");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Engine::Log::SetQuiet(true);
    const std::optional<Json> parsed =
        LambdaJson::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    const Json* reply = parsed ? &*parsed : nullptr;
    CheckSocialReply(reply);
    CheckSearch(reply);
    CheckConversation(reply);
    return 0;
}
