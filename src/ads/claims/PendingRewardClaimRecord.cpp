/*
 * Turns a pending reward claim into one line of JSON and back. Writing adds the members to an
 * ordered object, so equal records give equal text. Reading checks the size, then the syntax, then
 * that the root is an object, and lets one MemberReader fill a local record member by member. The
 * reader keeps the first error and skips what follows, so the caller asks for the error once at
 * the end and hands out a record only when there is none.
 */
#include "ads/claims/PendingRewardClaimRecord.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Hobnook::Ads {

namespace {

using Json = nlohmann::ordered_json;

// Reads one member into a field; false (with the reason) when it is there with the wrong type.
class MemberReader {
public:
    // Keeps a reference, so the parsed object must outlive the reader.
    explicit MemberReader(const Json& object) : _object(object) {}

    // Empty as long as each member read so far was absent or had the right type.
    const std::string& Error() const { return _error; }

    // An absent key leaves the field as it was, which is how defaults survive; null is not a text
    // and is refused.
    void Text(const char* key, std::string& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string()) {
            Fail(key, "a text");
            return;
        }
        field = value->get<std::string>();
    }

    // Here null and an absent key mean the same: the field ends up without a value.
    void OptionalText(const char* key, std::optional<std::string>& field) {
        const Json* value = Find(key);
        if (value == nullptr || value->is_null()) {
            field.reset();
            return;
        }
        if (!value->is_string()) {
            Fail(key, "a text or null");
            return;
        }
        field = value->get<std::string>();
    }

    // No conversion takes place: the text "true" or the number 1 is an error, not a flag.
    void Flag(const char* key, bool& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(key, "true or false");
            return;
        }
        field = value->get<bool>();
    }

    // The library stores a parsed whole number without a minus sign as unsigned, so that case
    // comes first and needs its own range check. Without it 18446744073709551615 would turn into
    // -1. Negative numbers take the signed path below, and a fraction such as 1.5 is refused
    // there.
    void Int64(const char* key, std::int64_t& field) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (value->is_number_unsigned()) {
            const auto unsignedValue = value->get<std::uint64_t>();
            if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                Fail(key, "a 64-bit whole number");
                return;
            }
            field = static_cast<std::int64_t>(unsignedValue);
            return;
        }
        if (!value->is_number_integer()) {
            Fail(key, "a whole number");
            return;
        }
        field = value->get<std::int64_t>();
    }

    void Int32(const char* key, std::int32_t& field) {
        // Starts from the field's present value, so an absent key writes the default back
        // unchanged.
        std::int64_t wide = field;
        Int64(key, wide);
        // The wide read may have failed; its reason must not be replaced by the range message
        // below.
        if (!_error.empty()) {
            return;
        }
        // A bare cast would keep the low 32 bits only: 4294967297 would become 1 and pass for a
        // supported schema version.
        if (wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max()) {
            Fail(key, "a 32-bit whole number");
            return;
        }
        field = static_cast<std::int32_t>(wide);
    }

private:
    // Gives null for an absent key and also after the first error. The second case makes the later
    // reads do nothing, so the first reason is the one reported.
    const Json* Find(const char* key) {
        if (!_error.empty()) {
            return nullptr;
        }
        const auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }

    void Fail(const char* key, const char* expected) {
        _error = std::string("\"") + key + "\" is not " + expected;
    }

    const Json& _object;
    std::string _error;
};

// Both branches are wrapped as Json because the conditional operator needs one common type. An
// empty optional becomes an explicit null, so its key is still written.
Json OptionalTextValue(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

}  // namespace

std::string PendingRewardClaimRecord::ToJson() const {
    // Members come out in the order they are added here, so moving a line changes the saved text.
    Json object = Json::object();
    object["schemaVersion"] = SchemaVersion;
    object["uid"] = Uid;
    object["claimId"] = ClaimId;
    object["skinId"] = OptionalTextValue(SkinId);
    object["mapId"] = OptionalTextValue(MapId);
    object["matchBonus"] = MatchBonus;
    object["placement"] = Placement;
    object["processSessionId"] = ProcessSessionId;
    object["provenance"] = Provenance;
    object["displayedAtUtc"] = DisplayedAtUtc;
    object["clickedAtUtc"] = ClickedAtUtc;
    object["backgroundedAtUtc"] = BackgroundedAtUtc;
    object["eligibleAtUtc"] = EligibleAtUtc;
    object["rewardedAtUtc"] = RewardedAtUtc;
    object["state"] = State;
    object["attemptCount"] = AttemptCount;
    object["clockRollbackDetected"] = ClockRollbackDetected;
    object["awayIntervalVerifiedByMonotonic"] = AwayIntervalVerifiedByMonotonic;
    // Texts come from the backend and the SDK; a stray invalid byte must not stop the save.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PendingRewardClaimRecord::ParseResult PendingRewardClaimRecord::Parse(std::string_view text) {
    ParseResult result;
    // Checked before parsing, so an oversized text costs no parse; exactly MaxTextBytes bytes
    // still pass.
    if (text.size() > MaxTextBytes) {
        result.error = "the text is longer than " + std::to_string(MaxTextBytes) + " bytes";
        return result;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check turns into a reason.
    const Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        result.error = "the text is not JSON";
        return result;
    }
    if (!parsed.is_object()) {
        result.error = "the text is not a JSON object";
        return result;
    }

    // Filled apart from the result, so a half-read record never reaches the caller.
    PendingRewardClaimRecord record;
    MemberReader reader(parsed);
    reader.Int32("schemaVersion", record.SchemaVersion);
    reader.Text("uid", record.Uid);
    reader.Text("claimId", record.ClaimId);
    reader.OptionalText("skinId", record.SkinId);
    reader.OptionalText("mapId", record.MapId);
    reader.Flag("matchBonus", record.MatchBonus);
    reader.Text("placement", record.Placement);
    reader.Text("processSessionId", record.ProcessSessionId);
    reader.Text("provenance", record.Provenance);
    reader.Int64("displayedAtUtc", record.DisplayedAtUtc);
    reader.Int64("clickedAtUtc", record.ClickedAtUtc);
    reader.Int64("backgroundedAtUtc", record.BackgroundedAtUtc);
    reader.Int64("eligibleAtUtc", record.EligibleAtUtc);
    reader.Int64("rewardedAtUtc", record.RewardedAtUtc);
    reader.Text("state", record.State);
    reader.Int32("attemptCount", record.AttemptCount);
    reader.Flag("clockRollbackDetected", record.ClockRollbackDetected);
    reader.Flag("awayIntervalVerifiedByMonotonic", record.AwayIntervalVerifiedByMonotonic);
    // One check after all the reads is enough, because the reader holds on to its first error.
    if (!reader.Error().empty()) {
        result.error = reader.Error();
        return result;
    }
    result.record = std::move(record);
    return result;
}

}  // namespace Hobnook::Ads
