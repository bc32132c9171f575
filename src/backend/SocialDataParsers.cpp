// The readers of the three social replies. They accept the data at the top
// of the reply or one level down, take the alternative member names some
// backend versions send, skip blank entries and fill defaults; only an
// entry of an impossible kind in the friend graph refuses the reply.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/SocialData.h"
#include "backend/TextRules.h"
#include "net/social/SocialGraph.h"

namespace Hobnook::Backend {
namespace {

using Net::Voice::SocialGraph;

// The member, or null when it is absent or a JSON null.
const Json* Member(const Json& object, std::string_view key) {
    // Looks a member up on any kind of value, since find gives end() on a non-object. The pointer
    // returned leads into the reply, so it must not outlive it. Treating null as absent is what
    // lets callers go on to an alternative name.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

// A member's text: a JSON string as it is, an integer in decimal; any other
// kind reads as empty, as these members are texts on the wire.
std::string TextOf(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // True for signed and unsigned integers, so a uid sent as 7 becomes "7". Reals, booleans and
    // containers fall through to the empty text.
    if (value.is_number_integer()) {
        return value.dump();
    }
    return {};
}

std::string MemberText(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member != nullptr ? TextOf(*member) : std::string();
}

// The text of the first key that is present and not null.
std::string FirstMemberText(const Json& object, std::string_view first, std::string_view second) {
    // Presence decides here, not content: {"uid":"","otherUid":"x"} gives the empty text and never
    // reaches "otherUid", while {"uid":null,"otherUid":"d"} gives "d".
    if (const Json* member = Member(object, first)) {
        return TextOf(*member);
    }
    return MemberText(object, second);
}

// Blanks around the number and a leading plus are allowed, but the rest must be one whole integer:
// "42" gives 42, while "", "4x" and a number too large for 64 bits give nullopt. Callers can thus
// tell a missing number from a real 0.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    const std::string trimmed = TextRules::Trim(text);
    std::string_view digits = trimmed;
    // from_chars takes a minus sign but not a plus, so the plus has to go first.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters, which from_chars alone would leave unread without
    // an error.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> IntegerOf(const Json& value) {
    // Tested before the signed case because is_number_integer is true for unsigned values as well.
    // A number above the signed maximum is held at that maximum, where a plain cast would turn it
    // negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// Toward zero; a value outside the 64-bit range stops at its end, NaN is 0.
std::int64_t TruncateReal(double real) {
    // Every comparison with NaN is false, so without this test it would pass both range checks and
    // reach the cast, whose result is undefined for NaN and for values out of range.
    if (std::isnan(real)) {
        return 0;
    }
    constexpr double Limit = 9.2233720368547748e18;
    if (real >= Limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (real <= -Limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(real);
}

// An integer as it is, a real truncated, anything else's text as a decimal
// integer; 0 when none of these gives a number.
std::int64_t NumberOf(const Json& value) {
    if (const std::optional<std::int64_t> integer = IntegerOf(value)) {
        return *integer;
    }
    if (value.is_number_float()) {
        return TruncateReal(value.get<double>());
    }
    // Booleans, nulls and containers have an empty text, which ParseDecimal refuses, so they too
    // end as 0.
    return ParseDecimal(TextOf(value)).value_or(0);
}

// Clamps instead of wrapping, so a count of 5000000000 becomes 2147483647 rather than an unrelated
// number.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

const char* KindName(const Json& value) {
    return value.type_name();
}

// A uid entry of a friend-graph array: the string itself, or the object's
// "uid" text (and, for friends, its "otherUid" when "uid" is missing).
std::string UidEntry(const Json& entry, std::string_view arrayName, bool otherUidFallback) {
    // The uid is taken exactly as sent, with no trimming, unlike the uids of chats, messages and
    // search rows.
    if (entry.is_string()) {
        return entry.get<std::string>();
    }
    // Numbers, booleans, nulls and nested arrays all end here. The exception leaves
    // ParseGetMySocial with its half-filled snapshot dropped, so no caller sees a partial graph.
    if (!entry.is_object()) {
        throw SocialReplyError("getMySocial \"" + std::string(arrayName) + "\" holds an entry of kind " +
                               KindName(entry));
    }
    return otherUidFallback ? FirstMemberText(entry, "uid", "otherUid") : MemberText(entry, "uid");
}

// Friend lists run to hundreds on the main thread: the seen set keeps the
// de-duplication linear.
void AppendUnique(std::vector<std::string>& uids, std::unordered_set<std::string>& seen, std::string uid) {
    // The set takes a copy before the vector takes the original by move, so the order of these two
    // steps matters. The first occurrence fixes a uid's place: "a", "b", "a" gives "a", "b".
    if (!uid.empty() && seen.insert(uid).second) {
        uids.push_back(std::move(uid));
    }
}

void ReadFriends(const Json& object, SocialSnapshot& snapshot) {
    const auto friends = object.find("friends");
    // A missing list or one of another kind counts as no friends; only a wrong entry inside a real
    // array throws.
    if (friends == object.end() || !friends->is_array()) {
        return;
    }
    std::unordered_set<std::string> seen;
    for (const Json& entry : *friends) {
        AppendUnique(snapshot.Friends, seen, UidEntry(entry, "friends", true));
    }
}

// Takes two forms: an object from uid to request time, or a plain array of uids, which carries no
// times and stores 0 for each. In the object form an unreadable time also becomes 0 and the
// request is kept.
void ReadOtherRequests(const Json& object, SocialSnapshot& snapshot) {
    const auto requests = object.find("otherRequest");
    if (requests == object.end()) {
        return;
    }
    if (requests->is_object()) {
        for (const auto& [uid, time] : requests->items()) {
            if (!uid.empty()) {
                snapshot.OtherRequests[uid] = NumberOf(time);
            }
        }
    } else if (requests->is_array()) {
        for (const Json& entry : *requests) {
            // "otherUid" is not accepted for requests, so {"otherUid":"c"} reads as blank and is
            // skipped.
            std::string uid = UidEntry(entry, "otherRequest", false);
            if (!uid.empty()) {
                snapshot.OtherRequests[std::move(uid)] = 0;
            }
        }
    }
}

void ReadMyRequests(const Json& object, SocialSnapshot& snapshot) {
    const auto requests = object.find("myRequest");
    if (requests == object.end() || !requests->is_array()) {
        return;
    }
    std::unordered_set<std::string> seen;
    for (const Json& entry : *requests) {
        AppendUnique(snapshot.MyRequests, seen, UidEntry(entry, "myRequest", false));
    }
}

// A null "new_message" counts as absent and lets "newMessage" speak. Negative counts pass through
// unchanged, so code that adds counts up has to deal with them.
std::int32_t UnreadCount(const Json& summary) {
    const Json* count = Member(summary, "new_message");
    if (count == nullptr) {
        count = Member(summary, "newMessage");
    }
    return count != nullptr ? ToInt32(NumberOf(*count)) : 0;
}

ChatSummaryInfo ReadChatSummary(const std::string& key, const Json& summary) {
    ChatSummaryInfo info;
    info.Id = key;
    // A summary of another kind still yields a row that holds nothing but the key as its id.
    if (!summary.is_object()) {
        return info;
    }
    // Emptiness is tested before trimming: an "id" of "" keeps the key, while an "id" of blanks
    // replaces it with an empty Id.
    if (const Json* id = Member(summary, "id"); id != nullptr && !TextOf(*id).empty()) {
        info.Id = TextRules::Trim(TextOf(*id));
    }
    info.OtherUid = TextRules::Trim(FirstMemberText(summary, "otherUid", "other_uid"));
    // Trimmed first, so that leading blanks do not use up the preview's length.
    info.Message = SocialData::TruncatePreview(TextRules::Trim(MemberText(summary, "message")));
    info.NewMessage = UnreadCount(summary);
    return info;
}

void ReadChatSummaries(const Json& object, SocialSnapshot& snapshot) {
    const auto chats = object.find("chatSummary");
    if (chats == object.end() || !chats->is_object()) {
        return;
    }
    for (const auto& [key, summary] : chats->items()) {
        if (key.empty()) {
            continue;
        }
        ChatSummaryInfo info = ReadChatSummary(key, summary);
        // Copied out because the next call moves info, Id included, into the map. When two members
        // carry the same id, the one walked later replaces the earlier one whole, unread count
        // included.
        std::string id = info.Id;
        snapshot.ChatSummaries.insert_or_assign(std::move(id), std::move(info));
    }
}

// Searches the value itself and then one level down, in the fixed order body, users, data. A
// "body" that is an object is passed over, not entered, so {"body":{"users":[...]},"data":[...]}
// yields the "data" array.
const Json* FirstArray(const Json& value) {
    if (value.is_array()) {
        return &value;
    }
    if (!value.is_object()) {
        return nullptr;
    }
    for (const char* key : {"body", "users", "data"}) {
        const auto found = value.find(key);
        if (found != value.end() && found->is_array()) {
            return &*found;
        }
    }
    return nullptr;
}

// Only the sender id is trimmed; the content keeps its blanks as they were written.
void ReadMessageFields(const Json& message, SocialData::ConversationMessage& into) {
    into.UserId = TextRules::Trim(FirstMemberText(message, "userId", "uid"));
    into.Content = FirstMemberText(message, "content", "message");
}

void ReadMessageArray(const Json& messages, std::vector<SocialData::ConversationMessage>& into) {
    for (const Json& entry : messages) {
        if (!entry.is_object()) {
            continue;
        }
        SocialData::ConversationMessage message;
        const Json* time = Member(entry, "timestamp");
        // This form takes any number NumberOf can read, so 2.9 becomes 2 and "9" becomes 9.
        message.Timestamp = time != nullptr ? NumberOf(*time) : 0;
        ReadMessageFields(entry, message);
        into.push_back(std::move(message));
    }
}

// Reads the form in which each member's name is the message time. Unlike the array form it drops
// nothing: "20":"plain" gives a message at 20 with no sender, and "x":7 gives an empty message at
// 0.
void ReadMessagesByTime(const Json& messages, std::vector<SocialData::ConversationMessage>& into) {
    for (const auto& [name, value] : messages.items()) {
        SocialData::ConversationMessage message;
        message.Timestamp = ParseDecimal(name).value_or(0);
        if (value.is_object()) {
            if (const auto time = value.find("timestamp"); time != value.end()) {
                // An inner "timestamp" overrides the name only when it is an integer or the text
                // of one. With "30":{"timestamp":"10"} the time is 10; with
                // "40":{"timestamp":"late"} it stays 40. A real or a null also leaves the name's
                // time in place.
                std::optional<std::int64_t> replaced = IntegerOf(*time);
                if (!replaced) {
                    replaced = ParseDecimal(TextOf(*time));
                }
                message.Timestamp = replaced.value_or(message.Timestamp);
            }
            ReadMessageFields(value, message);
        } else if (value.is_string()) {
            message.Content = value.get<std::string>();
        }
        into.push_back(std::move(message));
    }
}

}  // namespace

// Picks the object to read, at most one level down, and returns a pointer into the caller's value.
// Any of the three names tested first keeps the top object; "myRequest" or "messages" alone does
// not, so an object under "body" then wins.
const Json* SocialData::UnwrapObject(const Json* value) {
    if (value == nullptr || !value->is_object()) {
        return nullptr;
    }
    if (value->contains("friends") || value->contains("otherRequest") || value->contains("chatSummary")) {
        return value;
    }
    if (const auto body = value->find("body"); body != value->end() && body->is_object()) {
        return &*body;
    }
    if (const auto data = value->find("data"); data != value->end() && data->is_object()) {
        return &*data;
    }
    // With no wrapper found the top object serves as it is; this is how a bare {"messages":[...]}
    // is read.
    return value;
}

// Null or a non-object gives an empty snapshot without an error, while an entry of a wrong kind
// throws SocialReplyError. Callers that apply the result must expect both outcomes.
SocialSnapshot SocialData::ParseGetMySocial(const Json* value) {
    SocialSnapshot snapshot;
    const Json* object = UnwrapObject(value);
    if (object == nullptr) {
        return snapshot;
    }
    ReadFriends(*object, snapshot);
    ReadOtherRequests(*object, snapshot);
    ReadMyRequests(*object, snapshot);
    ReadChatSummaries(*object, snapshot);
    return snapshot;
}

std::vector<std::string> SocialData::ParseFriendUids(const Json* value) {
    // Reads the whole reply, so a wrong entry in the request lists throws here too, even though
    // only the friends are returned.
    return ParseGetMySocial(value).Friends;
}

std::vector<FriendSearchResult> SocialData::ParseFindFriendResults(const Json* value) {
    std::vector<FriendSearchResult> results;
    const Json* users = value != nullptr ? FirstArray(*value) : nullptr;
    if (users == nullptr) {
        return results;
    }
    // Lenient where the friend graph is strict: odd entries and blank uids are skipped, nothing is
    // thrown. Rows with the same uid are all kept.
    for (const Json& entry : *users) {
        if (!entry.is_object()) {
            continue;
        }
        FriendSearchResult row;
        row.Uid = TextRules::Trim(MemberText(entry, "uid"));
        if (row.Uid.empty()) {
            continue;
        }
        row.Username = TextRules::Trim(MemberText(entry, "username"));
        row.ActiveStatus = TextRules::Trim(MemberText(entry, "activeStatus"));
        results.push_back(std::move(row));
    }
    return results;
}

std::vector<SocialData::ConversationMessage> SocialData::ParseConversationMessages(const Json* value) {
    std::vector<ConversationMessage> messages;
    const Json* object = UnwrapObject(value);
    if (object == nullptr) {
        return messages;
    }
    const auto found = object->find("messages");
    if (found == object->end()) {
        return messages;
    }
    if (found->is_array()) {
        ReadMessageArray(*found, messages);
    } else if (found->is_object()) {
        ReadMessagesByTime(*found, messages);
    }
    // Replies may mix seconds and milliseconds, so times are brought to seconds before sorting;
    // 1700000000123 becomes 1700000000. Sorting first would order the messages by unit rather than
    // by age.
    for (ConversationMessage& message : messages) {
        message.Timestamp = SocialGraph::NormalizeUnixSeconds(message.Timestamp);
    }
    // Stable, so messages of the same second keep the reply's order.
    std::stable_sort(
        messages.begin(), messages.end(),
        [](const ConversationMessage& a, const ConversationMessage& b) { return a.Timestamp < b.Timestamp; });
    return messages;
}

bool SocialData::FriendListsEqual(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Checking one direction is enough only while neither list repeats a uid, as ReadFriends
    // guarantees for its result: with equal sizes, every b found in a means the sets match.
    // Comparison is by exact bytes, so "A" and "a" differ.
    const UidSet known(a.begin(), a.end());
    return std::all_of(b.begin(), b.end(), [&known](const std::string& uid) { return known.contains(uid); });
}

std::string SocialData::TruncatePreview(std::string_view content) {
    return SocialGraph::TruncateChatPreview(content, PreviewMaxLength);
}

}  // namespace Hobnook::Backend
