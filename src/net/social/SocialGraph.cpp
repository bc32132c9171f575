/*
 * Holds the rules behind the friend list and chat: who may be asked, how presence and times are
 * worded, how messages are shortened, wrapped and merged, and how a push is matched to the open
 * chat. The functions work on what the caller passes in, including the device clock and the set of
 * busy uids, and keep no state of their own here. Most time stamps pass through
 * NormalizeUnixSeconds first, where 0 means unknown. A presence text goes through
 * ParseFriendActiveStatus to the strict ISO reader, then the loose fallback, and comes out of
 * FormatTimeAgo as a label. Replies are searched for single fields, not parsed as JSON.
 */
#include "net/social/SocialGraph.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "net/social/SocialText.h"

namespace Hobnook::Net::Voice {
namespace {

// Larger stamps are taken as milliseconds. As seconds this value lies tens of thousands of years
// ahead, while as milliseconds it falls in September 2001, so present-day stamps of either kind
// land on the right side.
constexpr std::int64_t MillisecondThreshold = 1'000'000'000'000LL;
constexpr std::int64_t SecondsPerDay = 86'400;
// 9999-12-31T23:59:59, the last local time the device can show.
constexpr std::int64_t LastShowableLocalSecond = 253'402'300'799LL;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // The year is counted from March, with January and February belonging to the year before. That
    // puts the leap day last, where it shifts no later month.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are moved down by 399 to get the floor and
    // keep yearOfEra within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0 for March, 31 for
    // April, 306 for January.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 the era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second) {
    static constexpr int DaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it indexes the table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const int monthDays = DaysInMonth[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
    // A leap second written as :60 is refused, since Unix time has no place for it.
    return day <= monthDays && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
           second <= 59;
}

// Expects fields that IsValidDateTime has accepted. The day count is 64-bit, so the multiplication
// cannot overflow for years up to 9999.
std::int64_t UnixFromFields(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * SecondsPerDay +
           hour * 3600 + minute * 60 + second;
}

// Exactly `count` decimal digits at `at`.
std::optional<int> FixedDigits(std::string_view text, std::size_t at, std::size_t count) {
    // A text that is too short gives no value, which lets callers ask for fixed columns without
    // checking the length first.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The ISO 8601 forms: YYYY-MM-DDTHH:MM[:SS[.fraction]] followed by "Z", a
// numeric offset (+hh:mm, +hhmm or +hh) or nothing (taken as UTC).
std::optional<std::int64_t> ParseIso8601(std::string_view text) {
    const std::optional<int> year = FixedDigits(text, 0, 4);
    const std::optional<int> month = FixedDigits(text, 5, 2);
    const std::optional<int> day = FixedDigits(text, 8, 2);
    const std::optional<int> hour = FixedDigits(text, 11, 2);
    const std::optional<int> minute = FixedDigits(text, 14, 2);
    // The order matters: a minute that was read proves at least 16 characters, so the separators
    // at 4, 7, 10 and 13 can be indexed without going past the end.
    if (!year || !month || !day || !hour || !minute || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != 't') || text[13] != ':') {
        return std::nullopt;
    }
    std::size_t at = 16;
    int second = 0;
    if (at < text.size() && text[at] == ':') {
        const std::optional<int> seconds = FixedDigits(text, at + 1, 2);
        if (!seconds) {
            return std::nullopt;
        }
        second = *seconds;
        at += 3;
        // Fraction digits are skipped, not rounded, so 09.999 stays second 9. A dot with no digit
        // after it is refused.
        if (at < text.size() && text[at] == '.') {
            ++at;
            const std::size_t fractionBegin = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                ++at;
            }
            if (at == fractionBegin) {
                return std::nullopt;
            }
        }
    }
    // This checks the local fields before the offset is applied; the shift may then move the
    // result into another day.
    if (!IsValidDateTime(*year, *month, *day, *hour, *minute, second)) {
        return std::nullopt;
    }
    std::int64_t offsetSeconds = 0;
    const std::string_view zone = text.substr(at);
    if (zone == "Z" || zone == "z") {
        offsetSeconds = 0;
    } else if (!zone.empty()) {
        if (zone[0] != '+' && zone[0] != '-') {
            return std::nullopt;
        }
        const std::optional<int> offsetHours = FixedDigits(zone, 1, 2);
        std::optional<int> offsetMinutes = 0;
        // The length picks the form: six characters for +05:30, five for +0530, three for +05. Six
        // without the colon, or any other length, is refused.
        if (zone.size() == 6 && zone[3] == ':') {
            offsetMinutes = FixedDigits(zone, 4, 2);
        } else if (zone.size() == 5) {
            offsetMinutes = FixedDigits(zone, 3, 2);
        } else if (zone.size() != 3) {
            return std::nullopt;
        }
        if (!offsetHours || !offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) {
            return std::nullopt;
        }
        offsetSeconds = (*offsetHours * 3600 + *offsetMinutes * 60) * (zone[0] == '-' ? -1 : 1);
    }
    // A zone ahead of UTC has a positive offset, so it is subtracted: 07:00+02:00 becomes 05:00
    // UTC.
    return UnixFromFields(*year, *month, *day, *hour, *minute, second) - offsetSeconds;
}

// A decimal 32-bit integer with white space around it and an optional sign.
std::optional<int> ParseLooseInt32(std::string_view text) {
    std::string_view trimmed = SocialText::Trim(text);
    bool negative = false;
    // White space is trimmed only outside the sign, so "+ 5" fails at the blank.
    if (!trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-')) {
        negative = trimmed[0] == '-';
        trimmed.remove_prefix(1);
    }
    if (trimmed.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Testing after each digit keeps the 64-bit value from overflowing on long input. The
        // extra 1 lets 2147483648 through for now, because with a minus sign it is the smallest
        // valid int; the range check below refuses it without one.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Empty parts are kept, so an empty text gives one empty part and "a--b" split at '-' gives three.
// The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

// The hand-written reading for texts the ISO forms refuse (letters for the
// seconds, odd padding): date "T" time, fraction and "Z" dropped, UTC.
std::optional<std::int64_t> ParseOfflineFallback(std::string_view text) {
    // There must be exactly one upper-case T; the lower-case one is understood only by
    // ParseIso8601.
    const std::vector<std::string_view> halves = Split(text, 'T');
    if (halves.size() != 2) {
        return std::nullopt;
    }
    const std::vector<std::string_view> date = Split(halves[0], '-');
    if (date.size() != 3) {
        return std::nullopt;
    }
    std::string_view time = halves[1];
    // With a fraction present, the cut also removes a Z behind it. Without one, find returns npos
    // and the whole time stays.
    time = time.substr(0, time.find('.'));
    if (!time.empty() && (time.back() == 'Z' || time.back() == 'z')) {
        time.remove_suffix(1);
    }
    const std::vector<std::string_view> clock = Split(time, ':');
    if (clock.size() < 2) {
        return std::nullopt;
    }
    const std::optional<int> year = ParseLooseInt32(date[0]);
    const std::optional<int> month = ParseLooseInt32(date[1]);
    const std::optional<int> day = ParseLooseInt32(date[2]);
    const std::optional<int> hour = ParseLooseInt32(clock[0]);
    const std::optional<int> minute = ParseLooseInt32(clock[1]);
    if (!year || !month || !day || !hour || !minute) {
        return std::nullopt;
    }
    // Seconds that are absent or unreadable count as 0, so 07:08:xx becomes 07:08:00. A readable
    // but impossible value such as 75 is kept and makes the whole text fail below.
    const int second = clock.size() > 2 ? ParseLooseInt32(clock[2]).value_or(0) : 0;
    if (!IsValidDateTime(*year, *month, *day, *hour, *minute, second)) {
        return std::nullopt;
    }
    return UnixFromFields(*year, *month, *day, *hour, *minute, second);
}

std::string FormatLocalClock(std::int64_t localSeconds) {
    // The remainder of a negative number is negative, so a day is added and the remainder taken
    // again: -1 becomes 86399, shown as 11:59 PM.
    const std::int64_t secondOfDay = ((localSeconds % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    const int hour24 = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>((secondOfDay % 3600) / 60);
    // Hours 0 and 12 both show as 12, and the AM or PM tells midnight from noon.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, minute, hour24 < 12 ? "AM" : "PM");
    return text;
}

// Gives no value when the clock knows no offset for that moment or when the local time lies beyond
// the last showable second; the callers choose their own substitute.
std::optional<std::int64_t> LocalSecondsAt(std::int64_t unixSeconds, const IDeviceClock& clock) {
    const std::optional<std::int64_t> offset = clock.LocalOffsetSecondsAt(unixSeconds);
    if (!offset) {
        return std::nullopt;
    }
    const std::int64_t local = unixSeconds + *offset;
    if (local > LastShowableLocalSecond) {
        return std::nullopt;
    }
    return local;
}

// Subtracts the smaller from the larger. Callers pass normalised stamps, which are never negative,
// so the result cannot overflow.
std::int64_t AbsoluteDifference(std::int64_t a, std::int64_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

// Two empty uids do not match, so an unknown user is never mistaken for oneself.
bool SocialGraph::IsSelfUid(std::string_view selfUid, std::string_view otherUid) {
    return !selfUid.empty() && !otherUid.empty() && selfUid == otherUid;
}

bool SocialGraph::ContainsUid(const std::vector<std::string>& uids, std::string_view uid) {
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

// A null list means that nothing is known and blocks nothing; only a uid found in a list does.
bool SocialGraph::CanSendFriendRequest(std::string_view targetUid, std::string_view selfUid,
                                       const std::vector<std::string>* friends,
                                       const std::vector<std::string>* myOutgoingRequests) {
    if (targetUid.empty() || IsSelfUid(selfUid, targetUid)) {
        return false;
    }
    if (friends != nullptr && ContainsUid(*friends, targetUid)) {
        return false;
    }
    return myOutgoingRequests == nullptr || !ContainsUid(*myOutgoingRequests, targetUid);
}

FriendSearchQueryKind SocialGraph::ClassifySearchQuery(std::string_view query,
                                                       std::string_view selfUserName) {
    if (SocialText::IsBlank(query)) {
        return FriendSearchQueryKind::Empty;
    }
    // Without an own name there is nothing to compare with, so any query that is not blank is
    // valid.
    if (SocialText::IsBlank(selfUserName)) {
        return FriendSearchQueryKind::Valid;
    }
    // Both sides are trimmed and case is ignored, so " Ann " typed by ann is Self.
    return SocialText::EqualsIgnoringCase(SocialText::Trim(query), SocialText::Trim(selfUserName))
               ? FriendSearchQueryKind::Self
               : FriendSearchQueryKind::Valid;
}

std::string SocialGraph::ExtractFriendRequestStatusMessage(std::string_view replyText) {
    if (SocialText::IsBlank(replyText)) {
        return {};
    }
    // Gives an empty text when the reply has no message field or its value is not a quoted string.
    return ExtractLooseQuotedField(replyText, "message");
}

bool SocialGraph::IsAlreadyFriendsStatus(std::string_view message) {
    return SocialText::EqualsIgnoringCase(message, "already_friends");
}

bool SocialGraph::IsAlreadyPendingStatus(std::string_view message) {
    return SocialText::EqualsIgnoringCase(message, "already_pending");
}

bool SocialGraph::FriendSetsEqual(const std::vector<std::string>* a, const std::vector<std::string>* b) {
    // The same pointer on both sides, two nulls included, is equal without a look at the contents.
    // A null list and an empty one are different.
    if (a == b) {
        return true;
    }
    if (a == nullptr || b == nullptr || a->size() != b->size()) {
        return false;
    }
    // Order is ignored. For lists that do not repeat a uid, equal sizes and every uid of b being
    // in a already mean the same set, so the other direction needs no test.
    const std::set<std::string, std::less<>> uidsOfA(a->begin(), a->end());
    return std::all_of(b->begin(), b->end(),
                       [&uidsOfA](const std::string& uid) { return uidsOfA.count(uid) != 0; });
}

bool SocialGraph::IsFriendGraphNotiType(std::string_view notificationType) {
    return SocialText::EqualsIgnoringCase(notificationType, NotiFriendRequest) ||
           SocialText::EqualsIgnoringCase(notificationType, NotiAcceptFriendRequest);
}

// An in-app notification triggers a refresh by its message type alone; the notification's own type
// is not looked at here.
bool SocialGraph::ShouldRefreshSocialFromWs(std::string_view pushMessageType) {
    return SocialText::EqualsIgnoringCase(pushMessageType, MessageTypeUpdateSocial) ||
           SocialText::EqualsIgnoringCase(pushMessageType, MessageTypeInAppNoti);
}

// Compared in exact case, unlike the status texts, so "male" is not displayable.
bool SocialGraph::IsDisplayableGender(std::string_view gender) {
    return gender == "Male" || gender == "Female";
}

// Works as a lock per uid: insertion succeeds only if the uid was not in the set, so a second call
// fails until ReleaseBusyUid runs. A caller that got false must not release, or it would free the
// uid for someone else's running request.
bool SocialGraph::TryAcquireBusyUid(std::set<std::string, std::less<>>* busy, std::string_view uid) {
    if (busy == nullptr || uid.empty()) {
        return false;
    }
    return busy->emplace(uid).second;
}

void SocialGraph::ReleaseBusyUid(std::set<std::string, std::less<>>* busy, std::string_view uid) {
    if (busy == nullptr || uid.empty()) {
        return;
    }
    // The set's transparent comparison lets find take the view without building a string. A uid
    // that is not in the set is ignored.
    const auto entry = busy->find(uid);
    if (entry != busy->end()) {
        busy->erase(entry);
    }
}

std::int64_t SocialGraph::NormalizeUnixSeconds(std::int64_t secondsOrMilliseconds) {
    // Zero and negative stamps become 0, which the message functions below treat as an unknown
    // time.
    if (secondsOrMilliseconds < 1) {
        return 0;
    }
    // 1700000000123 becomes 1700000000. Running that result through again leaves it unchanged, so
    // callers may pass stamps that are already normalised.
    return secondsOrMilliseconds > MillisecondThreshold ? secondsOrMilliseconds / 1000
                                                        : secondsOrMilliseconds;
}

bool SocialGraph::IsOnlineStatus(std::string_view activeStatus) {
    return SocialText::EqualsIgnoringCase(SocialText::Trim(activeStatus), ActiveStatusOnline);
}

FriendActiveStatus SocialGraph::ParseFriendActiveStatus(std::string_view activeStatus,
                                                        std::int64_t nowUnixSeconds,
                                                        const IDeviceClock& clock) {
    // This default-made status is also the answer for an empty or unrecognised text.
    FriendActiveStatus status;
    const std::string_view trimmed = SocialText::Trim(activeStatus);
    if (trimmed.empty()) {
        return status;
    }
    if (SocialText::EqualsIgnoringCase(trimmed, ActiveStatusOnline)) {
        status.IsOnline = true;
        status.Label = "online";
        return status;
    }
    if (SocialText::EqualsIgnoringCase(trimmed, ActiveStatusRecently)) {
        status.Label = "recently";
        return status;
    }
    constexpr std::string_view OfflinePrefix = ActiveStatusOfflinePrefix;
    if (SocialText::StartsWithIgnoringCase(trimmed, OfflinePrefix)) {
        const std::optional<std::int64_t> lastActive =
            TryParseOfflineIsoToUnix(trimmed.substr(OfflinePrefix.size()));
        // An offline text with an unreadable date keeps the default label and time instead of
        // showing a wrong age.
        if (lastActive) {
            status.LastActiveUnix = *lastActive;
            status.Label = FormatTimeAgo(*lastActive, nowUnixSeconds, clock);
        }
    }
    return status;
}

std::optional<std::int64_t> SocialGraph::TryParseOfflineIsoToUnix(std::string_view dateTime) {
    const std::string_view trimmed = SocialText::Trim(dateTime);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // The strict reader goes first because it honours numeric offsets, whereas the fallback takes
    // the time as UTC. The fallback runs only on texts the strict one refused, for instance
    // 2024-3-5T7:08.
    if (const std::optional<std::int64_t> iso = ParseIso8601(trimmed)) {
        return iso;
    }
    return ParseOfflineFallback(trimmed);
}

std::string SocialGraph::FormatTimeAgo(std::int64_t secondsOrMilliseconds, std::int64_t nowUnixSeconds,
                                       const IDeviceClock& clock) {
    const std::int64_t then = NormalizeUnixSeconds(secondsOrMilliseconds);
    // A now below 1 asks the device clock. Any other value must already be in seconds, since only
    // the first argument is normalised.
    const std::int64_t now = nowUnixSeconds < 1 ? clock.UtcNowUnixSeconds() : nowUnixSeconds;
    const std::int64_t elapsed = now - then;
    // Anything under a minute reads as one minute, and so does a stamp in the future, where
    // elapsed is negative.
    if (elapsed <= 59) {
        return "1m ago";
    }
    if (elapsed < 3'600) {
        return std::to_string(elapsed / 60) + "m ago";
    }
    if (elapsed < SecondsPerDay) {
        return std::to_string(elapsed / 3'600) + "h ago";
    }
    // A month is 30 days, or 2592000 seconds: 29 days still read "29d ago", and 30 become "1mo
    // ago".
    if (elapsed < 2'592'000) {
        return std::to_string(elapsed / SecondsPerDay) + "d ago";
    }
    // The limit is 360 days, twelve such months, so the label never goes past 11mo.
    if (elapsed < 31'104'000) {
        return std::to_string(elapsed / 2'592'000) + "mo ago";
    }
    // A year is 365 days, yet this branch starts at 360. For the days between, the division gives
    // 0 and the max turns it into 1.
    return std::to_string(std::max<std::int64_t>(1, elapsed / 31'536'000)) + "y ago";
}

std::vector<std::string> SocialGraph::SortOnlineFirst(
    const std::vector<std::string>* uids, const std::map<std::string, bool, std::less<>>* onlineByUid) {
    std::vector<std::string> online;
    std::vector<std::string> others;
    if (uids == nullptr) {
        return online;
    }
    for (const std::string& uid : *uids) {
        if (uid.empty()) {
            continue;
        }
        // A uid missing from the map counts as offline. With a null map everyone does, so the
        // input order is returned with empty uids left out.
        bool isOnline = false;
        if (onlineByUid != nullptr) {
            const auto entry = onlineByUid->find(uid);
            isOnline = entry != onlineByUid->end() && entry->second;
        }
        (isOnline ? online : others).push_back(uid);
    }
    online.insert(online.end(), others.begin(), others.end());
    return online;
}

std::string SocialGraph::NormalizeChatText(std::string_view text, int maxCharacters) {
    const std::string_view trimmed = SocialText::Trim(text);
    // A limit below 1 selects the default. The text is trimmed before cutting, so leading blanks
    // do not use up the limit.
    const auto limit = static_cast<std::size_t>(maxCharacters < 1 ? MaxChatCharLimit : maxCharacters);
    return std::string(SocialText::CutToUtf16Units(trimmed, limit));
}

std::string SocialGraph::TruncateChatPreview(std::string_view content, int maxLength) {
    const std::string_view trimmed = SocialText::Trim(content);
    if (trimmed.empty()) {
        return {};
    }
    // The test comes before the length check, so the raw JSON of an invite never shows in a
    // preview. It looks only for the type's text and does not parse, so a chat line that quotes
    // that word gets the same preview.
    if (trimmed.find("invite_join_room") != std::string_view::npos) {
        return "Join my room";
    }
    const auto limit = static_cast<std::size_t>(maxLength < 1 ? ChatPreviewCharLimit : maxLength);
    if (SocialText::Utf16Length(trimmed) <= limit) {
        return std::string(trimmed);
    }
    // The dots come on top of the limit, so a shortened preview can be three units longer than it.
    return std::string(SocialText::CutToUtf16Units(trimmed, limit)) + "...";
}

std::string SocialGraph::WrapMessageContent(std::string_view text, int lineCharacterLimit) {
    if (text.empty()) {
        return {};
    }
    const auto limit =
        static_cast<std::size_t>(lineCharacterLimit < 1 ? ChatMessageWrapCharLimit : lineCharacterLimit);
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineUnits = 0;
    // Only spaces separate words, and the empty parts from repeated spaces are skipped, so runs
    // shrink to one. A line break inside a word stays and counts toward its length.
    for (std::string_view word : Split(text, ' ')) {
        if (word.empty()) {
            continue;
        }
        const std::size_t wordUnits = SocialText::Utf16Length(word);
        // The 1 is the joining space. With a limit of 10, "hello big world" puts hello and big
        // together (5 + 1 + 3 = 9), but world would make 15 and starts a new line.
        if (!line.empty() && lineUnits + 1 + wordUnits <= limit) {
            line += ' ';
            line += word;
            lineUnits += 1 + wordUnits;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        // Assigning here also gives line a known value again after the move above. A word longer
        // than the limit is not cut and takes a line of its own.
        line = std::string(word);
        lineUnits = wordUnits;
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    std::string wrapped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        wrapped += (i == 0 ? "" : "\n") + lines[i];
    }
    return wrapped;
}

std::string SocialGraph::FormatChatTimestamp(std::int64_t secondsOrMilliseconds, const IDeviceClock& clock) {
    if (secondsOrMilliseconds >= 1) {
        // A stamp that is missing, has no known offset or lies past the last showable second is
        // replaced by the current time below, so the caller gets a clock text in any case.
        if (const std::optional<std::int64_t> local =
                LocalSecondsAt(NormalizeUnixSeconds(secondsOrMilliseconds), clock)) {
            return FormatLocalClock(*local);
        }
    }
    return FormatChatTimestampNow(clock);
}

std::string SocialGraph::FormatChatTimestampNow(const IDeviceClock& clock) {
    const std::int64_t now = clock.UtcNowUnixSeconds();
    // If no local time can be worked out, the UTC clock time is shown.
    return FormatLocalClock(LocalSecondsAt(now, clock).value_or(now));
}

std::string SocialGraph::ExtractLooseQuotedField(std::string_view json, std::string_view field) {
    if (json.empty() || field.empty()) {
        return {};
    }
    const std::string quotedField = "\"" + std::string(field) + "\"";
    // The quotes are part of the search, so id does not match inside userId. The first occurrence
    // wins at whatever depth it stands.
    const std::size_t fieldAt = json.find(quotedField);
    if (fieldAt == std::string_view::npos) {
        return {};
    }
    const std::size_t colon = json.find(':', fieldAt + quotedField.size());
    if (colon == std::string_view::npos) {
        return {};
    }
    std::size_t at = colon + 1;
    while (at < json.size() && SocialText::IsSpace(json[at])) {
        ++at;
    }
    // A number, null or object is not a quoted value and gives an empty text, which callers cannot
    // tell from a missing field.
    if (at >= json.size() || json[at] != '"') {
        return {};
    }
    std::string value;
    for (++at; at < json.size(); ++at) {
        const char c = json[at];
        if (c == '"') {
            return value;
        }
        // The backslash is dropped and the next character taken as it is, so an escaped quote
        // joins the value and does not end it.
        if (c == '\\') {
            if (++at >= json.size()) {
                break;
            }
            value.push_back(json[at]);
            continue;
        }
        value.push_back(c);
    }
    // A value whose closing quote never comes is discarded, not returned in part.
    return {};
}

std::string SocialGraph::ExtractConversationIdFromResponseJson(std::string_view reply) {
    if (SocialText::IsBlank(reply)) {
        return {};
    }
    std::string id = ExtractLooseQuotedField(reply, "conversationId");
    // An empty conversationId counts as missing, so the search moves on to the next name.
    if (!id.empty()) {
        return id;
    }
    id = ExtractLooseQuotedField(reply, "convoId");
    if (!id.empty()) {
        return id;
    }
    // Nearly any reply may have an id, so the bare field is read only when the text speaks of a
    // conversation or a sent message. The length limit below then drops ids of 80 units or more.
    if (SocialText::ContainsIgnoringCase(reply, "conversation") ||
        SocialText::ContainsIgnoringCase(reply, "Message sent") ||
        SocialText::ContainsIgnoringCase(reply, "receiver_online")) {
        id = ExtractLooseQuotedField(reply, "id");
        const std::size_t units = SocialText::Utf16Length(id);
        if (units >= 1 && units <= 79) {
            return id;
        }
    }
    return {};
}

// Stamps in seconds and milliseconds give the same key: 1700000000123, u1 and hi make
// 1700000000|u1|hi.
std::string SocialGraph::MessageKey(std::int64_t secondsOrMilliseconds, std::string_view userId,
                                    std::string_view content) {
    std::string key = std::to_string(NormalizeUnixSeconds(secondsOrMilliseconds));
    key += '|';
    key += userId;
    key += '|';
    key += content;
    return key;
}

bool SocialGraph::ShouldAppendConversationMessage(const std::vector<ConversationMessage>* existing,
                                                  std::int64_t secondsOrMilliseconds, std::string_view userId,
                                                  std::string_view content, int lookback,
                                                  std::int64_t windowSeconds) {
    if (existing == nullptr || existing->empty()) {
        return true;
    }
    const std::int64_t time = NormalizeUnixSeconds(secondsOrMilliseconds);
    const std::size_t look = static_cast<std::size_t>(std::max(1, lookback));
    // The sizes are unsigned, so the comparison has to come before the subtraction or a short list
    // would wrap around. With 5 messages and a lookback of 3, the scan starts at index 2.
    const std::size_t first = existing->size() > look ? existing->size() - look : 0;
    for (std::size_t i = first; i < existing->size(); ++i) {
        const ConversationMessage& message = (*existing)[i];
        if (message.UserId != userId || message.Content != content) {
            continue;
        }
        const std::int64_t earlier = NormalizeUnixSeconds(message.Timestamp);
        // An unknown time on either side counts as a match, since the same sender and text are
        // then all there is to go by. The window is inclusive: with 5 seconds, stamps 100 and 105
        // are one message and 100 and 106 are two.
        if (time == 0 || earlier == 0 || AbsoluteDifference(time, earlier) <= windowSeconds) {
            return false;
        }
    }
    return true;
}

// The server's messages are all kept and local ones are added only when no server message matches.
// Keys are taken from the server list alone, so two equal local messages do not remove each other.
// Null lists count as empty, and the result holds normalised stamps.
std::vector<ConversationMessage> SocialGraph::MergeConversationMessages(
    const std::vector<ConversationMessage>* server, const std::vector<ConversationMessage>* local) {
    std::vector<ConversationMessage> merged;
    std::set<std::string, std::less<>> keys;
    if (server != nullptr) {
        for (const ConversationMessage& message : *server) {
            const std::int64_t time = NormalizeUnixSeconds(message.Timestamp);
            merged.push_back({time, message.UserId, message.Content});
            keys.insert(MessageKey(time, message.UserId, message.Content));
        }
    }
    if (local != nullptr) {
        for (const ConversationMessage& message : *local) {
            const std::int64_t time = NormalizeUnixSeconds(message.Timestamp);
            // An exact match is settled by this cheap lookup; only the others need the scan
            // through the whole server list.
            if (keys.count(MessageKey(time, message.UserId, message.Content)) != 0) {
                continue;
            }
            // The server's copy of a message the device already showed carries
            // its own time stamp, a few seconds apart.
            const bool serverHasIt =
                server != nullptr &&
                std::any_of(server->begin(), server->end(), [&](const ConversationMessage& fromServer) {
                    if (fromServer.UserId != message.UserId || fromServer.Content != message.Content) {
                        return false;
                    }
                    const std::int64_t serverTime = NormalizeUnixSeconds(fromServer.Timestamp);
                    // Up to 5 seconds apart is the same message, 6 is a new one. A time of 0 on
                    // either side matches any.
                    return serverTime == 0 || time == 0 || AbsoluteDifference(time, serverTime) < 6;
                });
            if (!serverHasIt) {
                merged.push_back({time, message.UserId, message.Content});
            }
        }
    }
    // The sort must be stable so that messages of the same second keep their order, the server's
    // ahead of local ones. Messages with unknown time, 0, come first.
    std::stable_sort(
        merged.begin(), merged.end(),
        [](const ConversationMessage& a, const ConversationMessage& b) { return a.Timestamp < b.Timestamp; });
    return merged;
}

bool SocialGraph::IsOpenFriendFocused(std::string_view openedFriendUid, std::string_view otherUid) {
    return !openedFriendUid.empty() && !otherUid.empty() && openedFriendUid == otherUid;
}

bool SocialGraph::ShouldBindOpenedChatOnPush(std::string_view openedFriendUid, std::string_view otherUid,
                                             std::string_view openedChatId, std::string_view conversationId) {
    // This has to come before the comparison, or an empty open chat would match a push without an
    // id.
    if (conversationId.empty()) {
        return false;
    }
    if (openedChatId == conversationId) {
        return true;
    }
    // A push with another id still binds when it concerns the friend whose chat is open, which
    // covers an open chat that has no id yet.
    return IsOpenFriendFocused(openedFriendUid, otherUid);
}

bool SocialGraph::ShouldIncreaseUnreadOnChatPush(bool isCreateChatMessage, bool fromOther,
                                                 std::string_view openedChatId,
                                                 std::string_view conversationId,
                                                 std::string_view openedFriendUid,
                                                 std::string_view otherUid) {
    // The count stays as it is for one's own message, for a push marked as a created chat message
    // and for the chat that is open. The last line adds the case where the friend is open under
    // another chat id.
    if (!fromOther || isCreateChatMessage || openedChatId == conversationId) {
        return false;
    }
    return !IsOpenFriendFocused(openedFriendUid, otherUid);
}

bool SocialGraph::ShouldAcceptWsChatForOpenConversation(std::string_view openedChatId,
                                                        std::string_view conversationId,
                                                        std::string_view openFriendUid,
                                                        std::string_view summaryIdOfOpenFriend) {
    if (conversationId.empty()) {
        return false;
    }
    if (openedChatId == conversationId) {
        return true;
    }
    // Being the open friend is not enough here, unlike in ShouldBindOpenedChatOnPush: the chat id
    // known for that friend must equal the push's id, and without one the message is refused.
    if (!openFriendUid.empty() && !summaryIdOfOpenFriend.empty()) {
        return summaryIdOfOpenFriend == conversationId;
    }
    return false;
}

std::string SocialGraph::ResolveChatPushOtherUid(std::string_view selfUid, std::string_view senderUid,
                                                 bool fromOther,
                                                 const std::vector<std::string>* participantUids) {
    // For a message from the other side the sender is the answer. For one's own message, or one
    // without a sender, the first participant who is not oneself is taken, so in a group the list
    // order decides.
    if (fromOther && !senderUid.empty()) {
        return std::string(senderUid);
    }
    if (participantUids != nullptr) {
        for (const std::string& participant : *participantUids) {
            // Skipping one's own entry works only when selfUid is known, because IsSelfUid is
            // false for an empty one.
            if (!participant.empty() && !IsSelfUid(selfUid, participant)) {
                return participant;
            }
        }
    }
    return {};
}

}  // namespace Hobnook::Net::Voice
