/*
 * Converts a map between its in-memory form and JSON text. Writing appends the objects, deliver
 * rules and optional draft block to one string. Reading builds no JSON tree: it scans the text for
 * a key, cuts out the bracketed part as a view, splits that into object bodies and pulls each
 * field from its body with a fallback. The views point into the caller's text, so they are valid
 * only while it lives; the finished entries hold their own strings. Entries outside the map bounds
 * are dropped after parsing, with a warning rather than an error.
 */
#include "gameplay/maps/MapDocument.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "gameplay/maps/MapContentBoundsRules.h"
#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/JsonScan.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

namespace {

// Below this squared length a scale counts as unset.
constexpr float UnsetScaleSquaredLength = 9.9999994e-11f;

// Squared lengths spare a square root: the threshold equals a length of about 0.00001, so [0, 0,
// 0] is unset while [0.1, 0, 0], with 0.01, is not.
bool IsUnsetScale(const Vector3& scale) {
    return scale.x * scale.x + scale.y * scale.y + scale.z * scale.z < UnsetScaleSquaredLength;
}

// The pretty layout's line breaks and indents; nothing in the compact form.
struct Layout {
    bool pretty = false;

    void NewLine(std::string& out) const {
        if (pretty) {
            out.push_back('\n');
        }
    }
    void Indent(std::string& out, int tabs) const {
        if (pretty) {
            out.append(static_cast<std::size_t>(tabs), '\t');
        }
    }
    // Ends a field or an array element: every one but the last takes a comma.
    void EndItem(std::string& out, bool last) const {
        if (!last) {
            out.push_back(',');
        }
        NewLine(out);
    }
    // One "key": value line of an object.
    void Field(std::string& out, int tabs, std::string_view key, std::string_view value, bool last) const {
        Indent(out, tabs);
        out.push_back('"');
        out.append(key).append("\": ").append(value);
        EndItem(out, last);
    }
};

// Steps by the length MapText reports, so a white-space character of several bytes is passed
// whole. The result equals text.size() when nothing else follows, and callers must check for that.
std::size_t SkipWhiteSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        const std::size_t length = MapText::WhiteSpaceLengthAt(text, pos);
        if (length == 0) {
            break;
        }
        pos += length;
    }
    return pos;
}

// The index of the first ':' after the key's opening quote, npos when there
// is no key or no colon.
std::size_t ColonAfterKey(std::string_view json, std::string_view key) {
    const std::ptrdiff_t keyIndex = MapDocument::IndexOfKey(json, key);
    if (keyIndex < 0) {
        return std::string_view::npos;
    }
    // The 2 covers the key's two quotes, so the search starts just past the closing one and a
    // colon inside the key cannot match.
    return json.find(':', static_cast<std::size_t>(keyIndex) + key.size() + 2);
}

std::optional<std::string_view> ExtractBracketed(std::string_view json, std::string_view key, char open,
                                                 char close) {
    const std::size_t colon = ColonAfterKey(json, key);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t openIdx = json.find(open, colon + 1);
    if (openIdx == std::string_view::npos) {
        return std::nullopt;
    }
    const std::ptrdiff_t closeIdx = MapDocument::FindMatching(json, openIdx, open, close);
    if (closeIdx < 0) {
        return std::nullopt;
    }
    // Both brackets are left out, so an empty array gives an empty view, which is distinct from
    // nullopt for one that was not found.
    return json.substr(openIdx + 1, static_cast<std::size_t>(closeIdx) - openIdx - 1);
}

// Leaves out every object past the map's bounds, with one warning each.
void DropObjectsOutOfBounds(std::vector<MapDocument::MapObjectEntry>& objects,
                            std::vector<std::string>& warnings) {
    std::vector<MapDocument::MapObjectEntry> kept;
    kept.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The number counts parsed entries from 1, so entries the parser skipped are not in it.
        // Only the other branch moves from objects[i], which keeps objectType intact for this
        // message.
        if (const std::optional<std::string> reason = MapContentBoundsRules::Check(objects[i])) {
            warnings.push_back("object " + std::to_string(i + 1) + " (" + objects[i].objectType +
                               ") left out: " + *reason);
        } else {
            kept.push_back(std::move(objects[i]));
        }
    }
    objects = std::move(kept);
}

}  // namespace

// Rules are copied through their own Clone, the other fields by plain assignment, so a new member
// of the document must be added here as well or copies lose it.
MapDocument MapDocument::Clone() const {
    MapDocument copy;
    copy.objects = objects;
    copy.deliverRules = CloneDeliverRules(deliverRules);
    copy.draftId = draftId;
    copy.draftTitle = draftTitle;
    copy.draftUpdatedUnix = draftUpdatedUnix;
    return copy;
}

std::vector<MapDocument::MapDeliverRule> MapDocument::CloneDeliverRules(
    const std::vector<MapDeliverRule>& rules) {
    std::vector<MapDeliverRule> copies;
    copies.reserve(rules.size());
    for (const MapDeliverRule& rule : rules) {
        copies.push_back(rule.Clone());
    }
    return copies;
}

// ---------------------------------------------------------------------------
// Writer

std::string MapDocument::JsonString(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    for (const char c : s) {
        // Bytes of multi-byte UTF-8 characters never equal one of these ASCII characters, so they
        // reach the default branch and are copied unchanged.
        switch (c) {
            case '\t':
                out.append("\\t");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            default:
                out.push_back(c);
                break;
        }
    }
    out.push_back('"');
    return out;
}

std::string MapDocument::F(float v) {
    // A non-finite value has no JSON form; it is written as 0 so that the
    // text stays readable by every JSON reader.
    if (!std::isfinite(v)) {
        return "0";
    }
    // A float times 1000 is exact in double precision (24 + 10 bits), so the
    // rounding to thousandths below sees the float's exact value and rounds
    // halves away from zero.
    const double thousandths = std::round(static_cast<double>(v) * 1000.0);
    // Keeps the cast to long long below within range; 9.0e15 thousandths is 9.0e12, far past 2^24,
    // where a float has no fraction left.
    if (std::fabs(thousandths) >= 9.0e15) {
        // Floats this large are whole numbers.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
        return buffer;
    }
    const long long scaled = static_cast<long long>(thousandths);
    // Also catches small negatives: -0.0004 rounds to zero thousandths and is written as 0, not
    // -0.
    if (scaled == 0) {
        return "0";
    }
    const unsigned long long magnitude =
        scaled < 0 ? static_cast<unsigned long long>(-scaled) : static_cast<unsigned long long>(scaled);
    std::string out;
    if (scaled < 0) {
        out.push_back('-');
    }
    out.append(std::to_string(magnitude / 1000));
    unsigned long long fraction = magnitude % 1000;
    if (fraction != 0) {
        // Trailing zeros go, and digits remembers the decimal places still needed. For 0.05 the
        // fraction 50 becomes 5 with digits at 2, so one zero is put back in front and the result
        // is 0.05; 1.25 goes from 250 to 25 and needs none.
        int digits = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        const std::string fractionText = std::to_string(fraction);
        out.push_back('.');
        out.append(static_cast<std::size_t>(digits) - fractionText.size(), '0');
        out.append(fractionText);
    }
    return out;
}

std::string MapDocument::JsonVec2(const Vector2& v) {
    return "[" + F(v.x) + ", " + F(v.y) + "]";
}

std::string MapDocument::JsonVec3(const Vector3& v) {
    return "[" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + "]";
}

// Writes objects, then deliver_rule, then the draft block when asked for. The first two appear
// even when empty, so the reader recognises the text of an empty map. Each item's comma depends on
// whether it is the last, so a field added after scale or updated must take over the last flag.
std::string MapDocument::ToJson(bool pretty, bool includeDraftMetadata) const {
    const Layout layout{pretty};
    std::string out;
    out.reserve(160 * objects.size() + 512);

    out.push_back('{');
    layout.NewLine(out);
    layout.Indent(out, 1);
    out.append("\"objects\": [");
    if (!objects.empty()) {
        layout.NewLine(out);
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MapObjectEntry& o = objects[i];
        layout.Indent(out, 2);
        out.push_back('{');
        layout.NewLine(out);
        layout.Field(out, 3, "object_type", JsonString(o.objectType), false);
        layout.Field(out, 3, "type", std::to_string(o.type), false);
        layout.Field(out, 3, "grid_position", JsonVec2(o.gridPosition), false);
        layout.Field(out, 3, "world_position", JsonVec3(o.worldPosition), false);
        layout.Field(out, 3, "rotation_degrees", JsonVec3(o.rotationDegrees), false);
        layout.Field(out, 3, "scale", JsonVec3(o.scale), true);
        layout.Indent(out, 2);
        out.push_back('}');
        layout.EndItem(out, i + 1 == objects.size());
    }
    if (!objects.empty()) {
        layout.Indent(out, 1);
    }
    out.append("],");
    layout.NewLine(out);
    layout.Indent(out, 1);
    out.append("\"deliver_rule\": {");
    layout.NewLine(out);
    layout.Indent(out, 2);
    out.append("\"rules\": [");
    if (!deliverRules.empty()) {
        layout.NewLine(out);
    }
    for (std::size_t i = 0; i < deliverRules.size(); ++i) {
        const MapDeliverRule& rule = deliverRules[i];
        layout.Indent(out, 3);
        out.append("{\"item_id\": ").append(JsonString(rule.itemId));
        out.append(", \"item_rate\": ").append(F(rule.itemRate)).push_back('}');
        layout.EndItem(out, i + 1 == deliverRules.size());
    }
    if (!deliverRules.empty()) {
        layout.Indent(out, 2);
    }
    out.push_back(']');
    layout.NewLine(out);
    layout.Indent(out, 1);
    out.push_back('}');

    // The comma belongs to this block, because deliver_rule is otherwise the last member. A
    // document with only an update time has neither id nor title, so it gets no block.
    if (includeDraftMetadata && (!draftId.empty() || !draftTitle.empty())) {
        out.push_back(',');
        layout.NewLine(out);
        layout.Indent(out, 1);
        out.append("\"_draft\": {");
        layout.NewLine(out);
        layout.Field(out, 2, "id", JsonString(draftId), false);
        layout.Field(out, 2, "title", JsonString(draftTitle), false);
        layout.Field(out, 2, "updated", std::to_string(draftUpdatedUnix), true);
        layout.Indent(out, 1);
        out.push_back('}');
    }
    layout.NewLine(out);
    out.push_back('}');
    return out;
}

// ---------------------------------------------------------------------------
// Reader

MapDocument::ReadResult MapDocument::TryFromJson(std::string_view json, bool applyDraftMetadata) {
    // Collects doc, warnings and error together: an error is set for blank, oversized or
    // unrecognised text, while dropped objects only add warnings. Objects and rules are read
    // independently, so a map with rules and no objects is still accepted.
    ReadResult result;
    // Leaving early here lets text.front() below rely on at least one character.
    if (MapText::IsBlank(json)) {
        result.error = "empty JSON";
        return result;
    }
    // Measured before trimming: white space counts against the limit.
    if (json.size() > MaxJsonChars && MapText::Utf16Length(json) > MaxJsonChars) {
        // The byte count is tested first because UTF-8 never takes fewer bytes than UTF-16 takes
        // units, so text within the limit in bytes needs no slower count.
        result.error = "JSON exceeds max size";
        return result;
    }
    const std::string_view text = MapText::Trim(json);
    MapDocument& doc = result.doc;
    bool recognised = false;

    if (const std::optional<std::string_view> objectsBody = TryExtractArray(text, "objects")) {
        ParseObjectEntries(*objectsBody, doc.objects);
        recognised = true;
    } else if (text.front() == '[') {
        // A bare array of object entries is a map too.
        const std::ptrdiff_t close = FindMatching(text, 0, '[', ']');
        // FindMatching gives a negative index for an unclosed array. For [] it gives 1, so the
        // body is empty and the text counts as an empty map.
        if (close >= 1) {
            ParseObjectEntries(text.substr(1, static_cast<std::size_t>(close) - 1), doc.objects);
            recognised = true;
        }
    }

    if (const std::optional<std::string_view> ruleBlock = TryExtractObject(text, "deliver_rule")) {
        // Searching inside the deliver_rule block keeps a rules key elsewhere in the map from
        // being taken.
        if (const std::optional<std::string_view> rulesBody = TryExtractArray(*ruleBlock, "rules")) {
            ParseDeliverRules(*rulesBody, doc.deliverRules);
            recognised = true;
        }
    }

    if (applyDraftMetadata) {
        if (const std::optional<std::string_view> draft = TryExtractObject(text, "_draft")) {
            // The block's id is never read: callers know which draft they loaded.
            doc.draftTitle = ExtractString(*draft, "title").value_or(std::string());
            doc.draftUpdatedUnix = ExtractLong(*draft, "updated", 0);
        }
    }

    // Runs after parsing, so entries dropped here have already counted towards MaxObjects.
    DropObjectsOutOfBounds(doc.objects, result.warnings);
    if (recognised) {
        return result;
    }
    if (text.front() != '{' && text.front() != '[') {
        result.error = "not a JSON object/array";
        return result;
    }
    // A known key without a usable body still makes an empty map, not an error: {"deliver_rule":
    // {}} has no rules array, so recognised stays false, yet the text is accepted here.
    if (HasKey(text, "objects") || HasKey(text, "deliver_rule") || text.front() == '[') {
        return result;
    }
    result.error = "no recognized map keys";
    return result;
}

MapDocument MapDocument::FromJson(std::string_view json, bool applyDraftMetadata) {
    return TryFromJson(json, applyDraftMetadata).doc;
}

// Appends one entry per object body, using a default for fields other than object_type that are
// missing. The visitor returns true to go on, also after skipping a body without object_type, and
// false to stop the scan once the limit is reached.
void MapDocument::ParseObjectEntries(std::string_view objectsBody, std::vector<MapObjectEntry>& into) {
    ForEachTopLevelObject(objectsBody, [&into](std::string_view body) {
        if (into.size() >= static_cast<std::size_t>(MaxObjects)) {
            return false;
        }
        std::optional<std::string> objectType = ExtractString(body, "object_type");
        if (!objectType || objectType->empty()) {
            return true;
        }
        MapObjectEntry entry;
        entry.objectType = std::move(*objectType);
        const Vector3 zero{0.0f, 0.0f, 0.0f};
        // The rotation key is read only when rotation_degrees is absent; an entry with both keeps
        // the latter.
        entry.rotationDegrees = HasKey(body, "rotation_degrees") ? ExtractVec3(body, "rotation_degrees", zero)
                                                                 : ExtractVec3(body, "rotation", zero);
        entry.type = ExtractInt(body, "type", LayerValue(MapObjectLayer::Counter));
        entry.gridPosition = ExtractVec2(body, "grid_position");
        entry.worldPosition = ExtractVec3(body, "world_position", zero);
        entry.scale = ExtractVec3(body, "scale", Vector3{1.0f, 1.0f, 1.0f});
        // Storing ones here means later code and ToJson see a real scale, not the unset one the
        // text held.
        if (IsUnsetScale(entry.scale)) {
            entry.scale = Vector3{1.0f, 1.0f, 1.0f};
        }
        into.push_back(std::move(entry));
        return true;
    });
}

// Works like ParseObjectEntries with its own limit: a body without an item_id is skipped and does
// not count, and a missing item_rate becomes 0.5.
void MapDocument::ParseDeliverRules(std::string_view rulesBody, std::vector<MapDeliverRule>& into) {
    ForEachTopLevelObject(rulesBody, [&into](std::string_view body) {
        if (into.size() >= static_cast<std::size_t>(MaxDeliverRules)) {
            return false;
        }
        std::optional<std::string> itemId = ExtractString(body, "item_id");
        if (!itemId || itemId->empty()) {
            return true;
        }
        MapDeliverRule rule;
        rule.itemId = std::move(*itemId);
        rule.itemRate = ExtractFloat(body, "item_rate", 0.5f);
        into.push_back(std::move(rule));
        return true;
    });
}

// ---------------------------------------------------------------------------
// Scanner

std::ptrdiff_t MapDocument::IndexOfKey(std::string_view json, std::string_view key) {
    // Finds a key by walking from string to string, so text inside a longer string is never
    // matched. Nesting is not tracked: the first match in text order wins, at any depth, which is
    // why entry fields are looked up in a single object's body. The whole quoted name must match,
    // so type does not hit object_type.
    const std::size_t n = json.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (json[i] != '"') {
            continue;
        }
        const bool fits = i + key.size() + 1 < n;
        if (fits && json.compare(i + 1, key.size(), key) == 0 && json[i + 1 + key.size()] == '"') {
            std::size_t before = i;
            while (before > 0) {
                const std::size_t length = MapText::WhiteSpaceLengthBefore(json, before);
                if (length == 0) {
                    break;
                }
                before -= length;
            }
            // A string after a colon is a value, so in {"title": "objects", "objects": []} the
            // first match is passed over and the second, after a comma, is taken. Position 0
            // counts because the bodies handed in have lost their opening brace.
            if (before == 0 || json[before - 1] == '{' || json[before - 1] == ',' ||
                json[before - 1] == '[') {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        // Continues from the end of this string, so its characters and escaped quotes cannot start
        // a match.
        i = Platform::Engine::JsonScan::StringEnd(json, i);
    }
    return NotFound;
}

bool MapDocument::HasKey(std::string_view json, std::string_view key) {
    return IndexOfKey(json, key) >= 0;
}

std::ptrdiff_t MapDocument::FindMatching(std::string_view s, std::size_t openIdx, char open, char close) {
    const std::optional<std::size_t> at = Platform::Engine::JsonScan::MatchingClose(s, openIdx, open, close);
    return at.has_value() ? static_cast<std::ptrdiff_t>(*at) : NotFound;
}

std::optional<std::string_view> MapDocument::TryExtractArray(std::string_view json, std::string_view key) {
    return ExtractBracketed(json, key, '[', ']');
}

std::optional<std::string_view> MapDocument::TryExtractObject(std::string_view json, std::string_view key) {
    return ExtractBracketed(json, key, '{', '}');
}

// Calls visit with the text between the braces of each outermost object and stops when it returns
// false. For {"a":{}},{} it passes "a":{} and then an empty body. An object still open at the end
// of the text is not visited.
void MapDocument::ForEachTopLevelObject(std::string_view arrayBody,
                                        const std::function<bool(std::string_view)>& visit) {
    int depth = 0;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < arrayBody.size(); ++i) {
        const char c = arrayBody[i];
        if (c == '"') {
            i = Platform::Engine::JsonScan::StringEnd(arrayBody, i);
        } else if (c == '{') {
            if (depth == 0) {
                start = i + 1;
            }
            ++depth;
        } else if (c == '}') {
            if (depth == 1 && start != std::string_view::npos) {
                const std::string_view body = arrayBody.substr(start, i - start);
                start = std::string_view::npos;
                depth = 0;
                if (!visit(body)) {
                    return;
                }
            } else {
                --depth;
            }
        }
    }
}

std::vector<std::string_view> MapDocument::SplitTopLevelObjects(std::string_view arrayBody) {
    std::vector<std::string_view> bodies;
    ForEachTopLevelObject(arrayBody, [&bodies](std::string_view body) {
        bodies.push_back(body);
        return true;
    });
    return bodies;
}

std::optional<std::string> MapDocument::ExtractString(std::string_view body, std::string_view key) {
    const std::size_t colon = ColonAfterKey(body, key);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t quote = body.find('"', colon + 1);
    if (quote == std::string_view::npos) {
        return std::nullopt;
    }
    std::string value;
    // The backslash case steps over the next character, so an escaped quote does not end the
    // value.
    for (std::size_t i = quote + 1; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            break;
        }
        if (c != '\\') {
            value.push_back(c);
            continue;
        }
        if (i + 1 >= body.size()) {
            value.push_back('\\');
            break;
        }
        const char escaped = body[++i];
        switch (escaped) {
            case 'n':
                value.push_back('\n');
                break;
            case 'r':
                value.push_back('\r');
                break;
            case 't':
                value.push_back('\t');
                break;
            default:
                value.push_back(escaped);
                break;
        }
    }
    return value;
}

// Collects the run of characters a number may contain without checking their order; the parsers
// judge that. A quoted number gives no token, because the run would start at the quote, so the
// caller's fallback applies.
std::optional<std::string_view> MapDocument::TryExtractNumberToken(std::string_view body,
                                                                   std::string_view key) {
    const std::size_t colon = ColonAfterKey(body, key);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = SkipWhiteSpace(body, colon + 1);
    std::size_t end = start;
    if (end < body.size() && (body[end] == '-' || body[end] == '+')) {
        ++end;
    }
    while (end < body.size()) {
        const char c = body[end];
        const bool numeric =
            (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!numeric) {
            break;
        }
        ++end;
    }
    if (end == start) {
        return std::nullopt;
    }
    return body.substr(start, end - start);
}

std::optional<float> MapDocument::ParseFloat(std::string_view text) {
    text = MapText::Trim(text);
    bool negative = false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and put back at the
    // end. A second sign then fails the next check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits or a decimal point must come first: no "inf", "nan" or hex forms.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be used up: for 1-2, which the token scan lets through, parsing stops at
    // the minus and the value is refused.
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        // Too small gives zero; too large has no float and is refused.
        if (value != 0.0 && std::fabs(value) >= 1.0) {
            return std::nullopt;
        }
        value = 0.0;
    }
    // Narrowing a double beyond the float range is undefined, so 1e39, which a double holds, is
    // refused first.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    const float result = static_cast<float>(value);
    return negative ? -result : result;
}

float MapDocument::ExtractFloat(std::string_view body, std::string_view key, float fallback) {
    const std::optional<std::string_view> token = TryExtractNumberToken(body, key);
    if (!token) {
        return fallback;
    }
    return ParseFloat(*token).value_or(fallback);
}

std::int32_t MapDocument::ExtractInt(std::string_view body, std::string_view key, std::int32_t fallback) {
    const std::optional<std::string_view> token = TryExtractNumberToken(body, key);
    if (!token) {
        return fallback;
    }
    return Platform::Engine::AsciiText::ParseInt32(*token).value_or(fallback);
}

std::int64_t MapDocument::ExtractLong(std::string_view body, std::string_view key, std::int64_t fallback) {
    const std::optional<std::string_view> token = TryExtractNumberToken(body, key);
    if (!token) {
        return fallback;
    }
    return Platform::Engine::AsciiText::ParseInt64(*token).value_or(fallback);
}

// Reads a flat list of numbers, so the first closing bracket ends it. Pieces that do not parse are
// left out without holding their place, and a list with no number at all gives nullopt like a
// missing one.
std::optional<std::vector<float>> MapDocument::TryExtractBracketArray(std::string_view body,
                                                                      std::string_view key) {
    const std::size_t colon = ColonAfterKey(body, key);
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t open = body.find('[', colon + 1);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t close = body.find(']', open + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view inner = body.substr(open + 1, close - open - 1);
    std::vector<float> values;
    std::size_t pieceStart = 0;
    while (pieceStart <= inner.size()) {
        std::size_t comma = inner.find(',', pieceStart);
        if (comma == std::string_view::npos) {
            comma = inner.size();
        }
        if (const std::optional<float> value = ParseFloat(inner.substr(pieceStart, comma - pieceStart))) {
            values.push_back(*value);
        }
        pieceStart = comma + 1;
    }
    if (values.empty()) {
        return std::nullopt;
    }
    return values;
}

// Needs at least three numbers and ignores extra ones: [1, null, 3] yields two, so the whole
// fallback is used, not a mix.
Vector3 MapDocument::ExtractVec3(std::string_view body, std::string_view key, const Vector3& fallback) {
    const std::optional<std::vector<float>> values = TryExtractBracketArray(body, key);
    if (!values || values->size() < 3) {
        return fallback;
    }
    return Vector3{(*values)[0], (*values)[1], (*values)[2]};
}

Vector2 MapDocument::ExtractVec2(std::string_view body, std::string_view key) {
    const std::optional<std::vector<float>> values = TryExtractBracketArray(body, key);
    if (!values || values->size() < 2) {
        return Vector2{0.0f, 0.0f};
    }
    return Vector2{(*values)[0], (*values)[1]};
}

}  // namespace Hobnook::Gameplay::Maps
