/*
 * Converts replay documents to JSON text or a JSON tree and back. Text is written by
 * DocumentWriter, which shares the small record builders with ToJsonValue, so the two must agree
 * on keys, their order and what is left out. For reading, FromJson limits the nesting, parses
 * without exceptions and passes one Reader through the Read functions. That Reader's flag gathers
 * failures from all sections and is checked once at the end, so a document is returned whole or
 * not at all. ToPayloadObject brings loose payload values into object form.
 */
#include "gameplay/replay/ReplayCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/replay/ReplayConstants.h"
#include "platform/engine/JsonDepthGate.h"

namespace Hobnook::Gameplay::Replay {
namespace {

// Deeper than any payload the recorder writes (holder references nest three levels).
constexpr std::size_t MaxReplayDepth = 32;

// The JSON library writes a non-finite number as null, and the reader then keeps that axis's
// default.
ReplayJson VecJson(const ReplayVec3& v) {
    ReplayJson out = ReplayJson::object();
    out["x"] = v.X;
    out["y"] = v.Y;
    out["z"] = v.Z;
    return out;
}

ReplayJson ResultJson(const ReplayResultPayload& result) {
    ReplayJson out = ReplayJson::object();
    out["result"] = result.Result;
    out["duration_ms"] = result.DurationMs;
    out["discard"] = result.Discard;
    out["reason"] = result.Reason;
    return out;
}

// These keys are the ones ReadHeader looks up. A key renamed on one side alone would be taken as
// missing and silently leave the default.
ReplayJson HeaderJson(const ReplayHeader& h) {
    ReplayJson out = ReplayJson::object();
    out["schema_version"] = h.SchemaVersion;
    out["recorded_at_unix"] = h.RecordedAtUnix;
    out["recorded_at_iso"] = h.RecordedAtIso;
    out["game_type"] = h.GameType;
    out["game_mode"] = h.GameMode;
    out["game_mode_value"] = h.GameModeValue;
    out["player_count"] = h.PlayerCount;
    out["host_uid"] = h.HostUid;
    out["host_name"] = h.HostName;
    out["host_peer_id"] = h.HostPeerId;
    out["level_id"] = h.LevelId;
    out["level_index"] = h.LevelIndex;
    out["level_name"] = h.LevelName;
    out["is_custom_map"] = h.IsCustomMap;
    out["custom_map_id"] = h.CustomMapId;
    out["custom_map_name"] = h.CustomMapName;
    out["custom_map_json_url"] = h.CustomMapJsonUrl;
    out["custom_map_creator_name"] = h.CustomMapCreatorName;
    out["custom_map_json"] = h.CustomMapJson;
    out["timeline_event_count"] = h.TimelineEventCount;
    // The key is left out when there is no result, so that reading the text back leaves Result
    // unset.
    if (h.Result.has_value()) {
        out["result"] = ResultJson(*h.Result);
    }
    return out;
}

ReplayJson RosterJson(const ReplayPlayerRosterEntry& p) {
    ReplayJson out = ReplayJson::object();
    out["peer_id"] = p.PeerId;
    out["uid"] = p.Uid;
    out["username"] = p.Username;
    out["character_id"] = p.CharacterId;
    out["gender"] = p.Gender;
    out["join_order"] = p.JoinOrder;
    out["team"] = p.Team;
    out["is_host"] = p.IsHost;
    return out;
}

ReplayJson SnapshotsJson(const ReplayInitialSnapshots& s) {
    ReplayJson players = ReplayJson::array();
    for (const ReplayPlayerSnapshot& p : s.Players) {
        ReplayJson entry = ReplayJson::object();
        entry["peer_id"] = p.PeerId;
        entry["position"] = VecJson(p.Position);
        entry["yaw"] = p.Yaw;
        players.push_back(std::move(entry));
    }
    ReplayJson kitchen = ReplayJson::array();
    for (const ReplayKitchenSnapshotEntry& k : s.Kitchen) {
        ReplayJson entry = ReplayJson::object();
        entry["object_id"] = k.ObjectId;
        entry["object_type"] = k.ObjectType;
        entry["ingredients"] = k.Ingredients;
        // A null reference is left out; on reading, the missing key keeps the entry's default.
        if (!k.HolderRef.is_null()) {
            entry["holder_ref"] = k.HolderRef;
        }
        kitchen.push_back(std::move(entry));
    }
    ReplayJson out = ReplayJson::object();
    out["players"] = std::move(players);
    out["kitchen"] = std::move(kitchen);
    return out;
}

// DocumentWriter::Event writes the same keys in the same order by hand, so a change here has to be
// made there too.
ReplayJson EventJson(const ReplayTimelineEvent& e) {
    ReplayJson out = ReplayJson::object();
    out["type"] = e.Type;
    out["timestamp_ms"] = e.TimestampMs;
    out["event_order"] = e.EventOrder;
    if (!e.Payload.is_null()) {
        out["payload"] = e.Payload;
    }
    return out;
}

// ---- reading: a key that is missing or null keeps the default; a value of
// another type makes the whole text unreadable.

struct Reader {
    // Goes from true to false and never back. A failed read leaves its target unchanged and the
    // callers carry on, so the flag must be checked before the results are used.
    bool ok = true;

    // The pointer leads into the parsed tree and is valid only while that tree lives.
    const ReplayJson* Find(const ReplayJson& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end() || found->is_null()) {
            return nullptr;
        }
        return &*found;
    }
    void Text(const ReplayJson& object, const char* key, std::string& out) {
        if (const ReplayJson* value = Find(object, key)) {
            // The assignment is cast to void so that both arms of the conditional have the same
            // type as Fail().
            value->is_string() ? void(out = value->get_ref<const std::string&>()) : Fail();
        }
    }
    template <typename Int>
    void Integer(const ReplayJson& object, const char* key, Int& out) {
        const ReplayJson* value = Find(object, key);
        if (value == nullptr) {
            return;
        }
        // The unsigned case has to come first, because the library reports unsigned numbers as
        // integers too, and a value above the int64 range would be mangled by the signed read
        // below. For a 32-bit target, 2147483648 fails here because the maximum is 2147483647.
        if (value->is_number_unsigned()) {
            const auto raw = value->get<std::uint64_t>();
            raw <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) ? void(out = static_cast<Int>(raw))
                                                                                : Fail();
        } else if (value->is_number_integer()) {
            // Negative numbers arrive here. The range check comes before the cast, so a value too
            // small for the target fails and is not wrapped.
            const auto raw = value->get<std::int64_t>();
            raw >= std::numeric_limits<Int>::min() && raw <= std::numeric_limits<Int>::max()
                ? void(out = static_cast<Int>(raw))
                : Fail();
        } else {
            // Besides other types this refuses numbers stored as floating point, so 3.0 is not
            // accepted for an integer field.
            Fail();
        }
    }
    void Float(const ReplayJson& object, const char* key, float& out) {
        if (const ReplayJson* value = Find(object, key)) {
            // A number no float can hold would come back as infinity and write as null.
            const double raw = value->is_number() ? value->get<double>() : 0.0;
            // The type is tested again because raw is 0.0 for anything that is not a number. An
            // integer such as 2 is accepted, while 1e39 is finite as a double but above the float
            // maximum of about 3.4e38 and fails.
            value->is_number() && std::isfinite(raw) && std::fabs(raw) <= std::numeric_limits<float>::max()
                ? void(out = static_cast<float>(raw))
                : Fail();
        }
    }
    void Bool(const ReplayJson& object, const char* key, bool& out) {
        if (const ReplayJson* value = Find(object, key)) {
            value->is_boolean() ? void(out = value->get<bool>()) : Fail();
        }
    }
    void Object(const ReplayJson& object, const char* key, ReplayJson& out) {
        if (const ReplayJson* value = Find(object, key)) {
            // The subtree is copied, so the document does not depend on the parsed root, which is
            // gone once FromJson returns.
            value->is_object() ? void(out = *value) : Fail();
        }
    }
    // The object under the key, or nullptr when missing (or, failing, of another type).
    const ReplayJson* Child(const ReplayJson& object, const char* key, bool wantArray) {
        const ReplayJson* value = Find(object, key);
        // A missing child returns nullptr without failing, which makes whole sections optional.
        // Callers therefore test the pointer and leave the verdict to the flag.
        if (value != nullptr && (wantArray ? !value->is_array() : !value->is_object())) {
            Fail();
            return nullptr;
        }
        return value;
    }
    void Fail() { ok = false; }
};

// Axes are read one by one, so an object holding just "x" changes X and leaves the other two at
// their defaults.
void ReadVec(Reader& r, const ReplayJson& object, const char* key, ReplayVec3& out) {
    if (const ReplayJson* v = r.Child(object, key, false)) {
        r.Float(*v, "x", out.X);
        r.Float(*v, "y", out.Y);
        r.Float(*v, "z", out.Z);
    }
}

void ReadResult(Reader& r, const ReplayJson& object, ReplayResultPayload& out) {
    r.Text(object, "result", out.Result);
    r.Integer(object, "duration_ms", out.DurationMs);
    r.Bool(object, "discard", out.Discard);
    r.Text(object, "reason", out.Reason);
}

void ReadHeader(Reader& r, const ReplayJson& o, ReplayHeader& h) {
    r.Integer(o, "schema_version", h.SchemaVersion);
    r.Integer(o, "recorded_at_unix", h.RecordedAtUnix);
    r.Text(o, "recorded_at_iso", h.RecordedAtIso);
    r.Text(o, "game_type", h.GameType);
    r.Text(o, "game_mode", h.GameMode);
    r.Integer(o, "game_mode_value", h.GameModeValue);
    r.Integer(o, "player_count", h.PlayerCount);
    r.Text(o, "host_uid", h.HostUid);
    r.Text(o, "host_name", h.HostName);
    r.Integer(o, "host_peer_id", h.HostPeerId);
    r.Text(o, "level_id", h.LevelId);
    r.Integer(o, "level_index", h.LevelIndex);
    r.Text(o, "level_name", h.LevelName);
    r.Bool(o, "is_custom_map", h.IsCustomMap);
    r.Text(o, "custom_map_id", h.CustomMapId);
    r.Text(o, "custom_map_name", h.CustomMapName);
    r.Text(o, "custom_map_json_url", h.CustomMapJsonUrl);
    r.Text(o, "custom_map_creator_name", h.CustomMapCreatorName);
    r.Text(o, "custom_map_json", h.CustomMapJson);
    r.Integer(o, "timeline_event_count", h.TimelineEventCount);
    if (const ReplayJson* result = r.Child(o, "result", false)) {
        // The result is created before its fields are read, so an empty object gives a result with
        // default values and not an absent one.
        h.Result.emplace();
        ReadResult(r, *result, *h.Result);
    }
}

void ReadRoster(Reader& r, const ReplayJson& list, std::vector<ReplayPlayerRosterEntry>& out) {
    for (const ReplayJson& o : list) {
        // Elements are checked here because the field readers expect an object. The first one of
        // another kind ends the section.
        if (!o.is_object()) {
            r.Fail();
            return;
        }
        ReplayPlayerRosterEntry& p = out.emplace_back();
        r.Integer(o, "peer_id", p.PeerId);
        r.Text(o, "uid", p.Uid);
        r.Text(o, "username", p.Username);
        r.Text(o, "character_id", p.CharacterId);
        r.Text(o, "gender", p.Gender);
        r.Integer(o, "join_order", p.JoinOrder);
        r.Integer(o, "team", p.Team);
        r.Bool(o, "is_host", p.IsHost);
    }
}

void ReadIngredientList(Reader& r, const ReplayJson& o, std::vector<std::string>& out) {
    if (const ReplayJson* list = r.Child(o, "ingredients", true)) {
        for (const ReplayJson& token : *list) {
            // A token that is not a string fails the document, though the loop still runs through
            // the rest.
            token.is_string() ? out.push_back(token.get<std::string>()) : r.Fail();
        }
    }
}

void ReadSnapshots(Reader& r, const ReplayJson& o, ReplayInitialSnapshots& s) {
    if (const ReplayJson* players = r.Child(o, "players", true)) {
        for (const ReplayJson& p : *players) {
            if (!p.is_object()) {
                r.Fail();
                return;
            }
            // The entry is filled in place. The reference holds until the next emplace_back, which
            // may move the vector's storage.
            ReplayPlayerSnapshot& snap = s.Players.emplace_back();
            r.Integer(p, "peer_id", snap.PeerId);
            ReadVec(r, p, "position", snap.Position);
            r.Float(p, "yaw", snap.Yaw);
        }
    }
    if (const ReplayJson* kitchen = r.Child(o, "kitchen", true)) {
        for (const ReplayJson& k : *kitchen) {
            if (!k.is_object()) {
                r.Fail();
                return;
            }
            ReplayKitchenSnapshotEntry& entry = s.Kitchen.emplace_back();
            r.Text(k, "object_id", entry.ObjectId);
            r.Text(k, "object_type", entry.ObjectType);
            ReadIngredientList(r, k, entry.Ingredients);
            r.Object(k, "holder_ref", entry.HolderRef);
        }
    }
}

void ReadTimeline(Reader& r, const ReplayJson& list, std::vector<ReplayTimelineEvent>& out) {
    out.reserve(list.size());
    for (const ReplayJson& o : list) {
        // The flag is tested for each event, so a failure in an earlier section or event stops the
        // longest list early. Calling Fail again then changes nothing.
        if (!o.is_object() || !r.ok) {
            r.Fail();
            return;
        }
        ReplayTimelineEvent& e = out.emplace_back();
        r.Text(o, "type", e.Type);
        r.Integer(o, "timestamp_ms", e.TimestampMs);
        r.Integer(o, "event_order", e.EventOrder);
        r.Object(o, "payload", e.Payload);
    }
}

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

}  // namespace

// Builds the complete tree in memory, with a copy of each event's payload.
ReplayJson ReplayCodec::ToJsonValue(const ReplayDocument& document) {
    ReplayJson out = ReplayJson::object();
    out["header"] = HeaderJson(document.Header);
    ReplayJson players = ReplayJson::array();
    for (const ReplayPlayerRosterEntry& p : document.Players) {
        players.push_back(RosterJson(p));
    }
    out["players"] = std::move(players);
    out["initial_snapshots"] = SnapshotsJson(document.InitialSnapshots);
    ReplayJson timeline = ReplayJson::array();
    // The JSON value has no reserve of its own, so the underlying array is reached through
    // get_ref.
    timeline.get_ref<ReplayJson::array_t&>().reserve(document.Timeline.size());
    for (const ReplayTimelineEvent& e : document.Timeline) {
        timeline.push_back(EventJson(e));
    }
    out["timeline"] = std::move(timeline);
    return out;
}

namespace {

// Writes the document's text straight from its records: the timeline's payloads are
// serialized where they lie instead of being copied into one tree first, which for a long
// match is most of the work. The text is exactly the tree's own dump.
class DocumentWriter {
public:
    // The serializer is given the same string that the writer appends to, so hand-written
    // punctuation and dumped values line up in the order of the calls. The string must outlive the
    // writer.
    DocumentWriter(std::string& out, bool pretty)
        : _out(out),
          _pretty(pretty),
          // Invalid UTF-8 in a name is replaced rather than failing the whole write.
          _serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                      ReplayJson::error_handler_t::replace) {}

    void Write(const ReplayDocument& document) {
        _out += '{';
        Key("header", 1, true);
        Value(HeaderJson(document.Header), 1);
        ReplayJson players = ReplayJson::array();
        for (const ReplayPlayerRosterEntry& p : document.Players) {
            players.push_back(RosterJson(p));
        }
        Key("players", 1, false);
        Value(players, 1);
        Key("initial_snapshots", 1, false);
        Value(SnapshotsJson(document.InitialSnapshots), 1);
        Key("timeline", 1, false);
        // The library prints an empty array as "[]" even in pretty form, so the line breaks of the
        // filled case must not be written here.
        if (document.Timeline.empty()) {
            _out += "[]";
        } else {
            _out += '[';
            bool first = true;
            for (const ReplayTimelineEvent& e : document.Timeline) {
                _out += first ? "" : ",";
                first = false;
                // Each event starts on its own line at level 2, four spaces in. In compact form
                // Break writes nothing and just the comma separates events.
                Break(2);
                Event(e, 2);
            }
            Break(1);
            _out += ']';
        }
        Break(0);
        _out += '}';
    }

private:
    // The level is that of the event's braces, and its keys sit one deeper. As in EventJson, a
    // null payload is left out.
    void Event(const ReplayTimelineEvent& e, unsigned level) {
        _out += '{';
        Key("type", level + 1, true);
        // The type is text and goes through the serializer for escaping. The two integers below
        // need none and are appended directly.
        Value(ReplayJson(e.Type), level + 1);
        Key("timestamp_ms", level + 1, false);
        _out += std::to_string(e.TimestampMs);
        Key("event_order", level + 1, false);
        _out += std::to_string(e.EventOrder);
        if (!e.Payload.is_null()) {
            Key("payload", level + 1, false);
            Value(e.Payload, level + 1);
        }
        Break(level);
        _out += '}';
    }
    // The key is written without escaping, so it must be a literal that needs none. In pretty form
    // a level 1 key follows a newline and two spaces, and a space follows its colon.
    void Key(const char* key, unsigned level, bool first) {
        if (!first) {
            _out += ',';
        }
        Break(level);
        _out += '"';
        _out += key;
        _out += _pretty ? "\": " : "\":";
    }
    void Value(const ReplayJson& value, unsigned level) {
        // The last two arguments are the indent step and the current indent. A payload at level 3
        // starts from 6 spaces, so its keys stand at 8 and its closing brace at 6. The false keeps
        // non-ASCII text as UTF-8 and does not escape it.
        _serializer.dump(value, _pretty, false, 2, level * 2);
    }
    void Break(unsigned level) {
        if (_pretty) {
            _out += '\n';
            _out.append(level * 2, ' ');
        }
    }

    std::string& _out;
    const bool _pretty;
    // This class belongs to the library's internal detail namespace, so a library upgrade may
    // change its constructor or dump.
    nlohmann::detail::serializer<ReplayJson> _serializer;
};

}  // namespace

// Text already in the string is kept, and the document is added after it.
void ReplayCodec::AppendJson(const ReplayDocument& document, bool pretty, std::string& out) {
    DocumentWriter(out, pretty).Write(document);
}


std::string ReplayCodec::ToJson(const ReplayDocument* document, bool pretty) {
    if (document == nullptr) {
        // FromJson reads this text as a document with default values, so a null document does not
        // come back as nullopt.
        return "{}";
    }
    std::string out;
    AppendJson(*document, pretty, out);
    return out;
}

std::optional<ReplayDocument> ReplayCodec::FromJson(std::string_view text) {
    // The depth is checked on the raw text, before the parser builds a tree from it.
    if (IsBlank(text) || !Platform::Engine::JsonDepthGate::Admits(text, MaxReplayDepth)) {
        return std::nullopt;
    }
    // The false turns off exceptions, so malformed text yields a discarded value that is tested
    // next.
    const ReplayJson root = ReplayJson::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    ReplayDocument document;
    // One Reader serves all four sections, so a mistyped value in any of them rejects the
    // document. A section that is absent keeps its defaults.
    Reader r;
    if (const ReplayJson* header = r.Child(root, "header", false)) {
        ReadHeader(r, *header, document.Header);
    }
    if (const ReplayJson* players = r.Child(root, "players", true)) {
        ReadRoster(r, *players, document.Players);
    }
    if (const ReplayJson* snapshots = r.Child(root, "initial_snapshots", false)) {
        ReadSnapshots(r, *snapshots, document.InitialSnapshots);
    }
    if (const ReplayJson* timeline = r.Child(root, "timeline", true)) {
        ReadTimeline(r, *timeline, document.Timeline);
    }
    if (!r.ok) {
        return std::nullopt;
    }
    return document;
}

// FromJson accepts any schema version that fits the field, so callers that care have to ask here.
// A null document is not supported.
bool ReplayCodec::IsSupportedSchema(const ReplayDocument* document) {
    return document != nullptr && document->Header.SchemaVersion == ReplayConstants::SchemaVersion;
}

bool ReplayCodec::IsAllowedEventType(std::string_view type) {
    if (type.empty()) {
        return false;
    }
    const auto& types = ReplayConstants::EventTypes;
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Null becomes an empty object, and an object passes through unchanged. A string that holds a JSON
// object is parsed into it, and anything else is wrapped, so the number 5 becomes {"value": 5}.
ReplayJson ReplayCodec::ToPayloadObject(const ReplayJson& payload) {
    if (payload.is_null()) {
        return ReplayJson::object();
    }
    if (payload.is_object()) {
        return payload;
    }
    if (payload.is_string()) {
        const std::string& text = payload.get_ref<const std::string&>();
        // Text that is too deep, malformed or not an object falls through and is wrapped as the
        // original string: "[1]" stays text under "value" and does not become an array.
        if (Platform::Engine::JsonDepthGate::Admits(text, MaxReplayDepth)) {
            ReplayJson parsed = ReplayJson::parse(text, nullptr, false);
            if (!parsed.is_discarded() && parsed.is_object()) {
                return parsed;
            }
        }
    }
    ReplayJson wrapped = ReplayJson::object();
    wrapped["value"] = payload;
    return wrapped;
}

// Gives the same object that the header stores under "result".
ReplayJson ReplayCodec::ToPayloadObject(const ReplayResultPayload& result) {
    return ResultJson(result);
}

}  // namespace Hobnook::Gameplay::Replay
