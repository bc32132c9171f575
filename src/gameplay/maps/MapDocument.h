#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/maps/MapObjectLayer.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Maps {

// A user-made kitchen in memory, and its JSON text. Peers agree on a map by
// hashing its exact text, so the writer gives the same characters for the
// same document every time. The reader is a tolerant scanner of its own: it
// accepts the writer's layout and many variations of it, never throws, and
// reports failure with a short text. Its quirks are relied upon by stored
// maps and are kept on purpose. An object past the bounds that the editor
// keeps to (MapContentBoundsRules) is left out with a warning, so that no
// road into play (a download, a room's map, a draft) builds it.
class MapDocument {
public:
    static constexpr int MaxObjects = 500;
    static constexpr int MaxDeliverRules = 64;
    // Counted in UTF-16 code units.
    static constexpr std::size_t MaxJsonChars = 2'000'000;

    struct MapObjectEntry {
        std::string objectType;
        // A MapObjectLayer value; other numbers are carried through.
        std::int32_t type = LayerValue(MapObjectLayer::Counter);
        // Cell on the ground plane: x follows world x, y follows world z.
        Platform::Engine::Vector2 gridPosition{0.0f, 0.0f};
        // The zero vector means "derive the position from the grid cell".
        Platform::Engine::Vector3 worldPosition{0.0f, 0.0f, 0.0f};
        Platform::Engine::Vector3 rotationDegrees{0.0f, 0.0f, 0.0f};
        Platform::Engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    struct MapDeliverRule {
        std::string itemId;
        float itemRate = 0.5f;

        MapDeliverRule Clone() const { return *this; }
    };

    // What the reader made of a text; defined below the class.
    struct ReadResult;

    std::vector<MapObjectEntry> objects;
    std::vector<MapDeliverRule> deliverRules;
    std::string draftId;
    std::string draftTitle;
    std::int64_t draftUpdatedUnix = 0;

    MapDocument Clone() const;
    static std::vector<MapDeliverRule> CloneDeliverRules(const std::vector<MapDeliverRule>& rules);

    // The map JSON in its one fixed layout; the compact form equals the
    // pretty form with every tab and newline removed.
    std::string ToJson(bool pretty, bool includeDraftMetadata) const;

    static ReadResult TryFromJson(std::string_view json, bool applyDraftMetadata);
    // The document that TryFromJson read, whatever its outcome.
    static MapDocument FromJson(std::string_view json, bool applyDraftMetadata);

    // Writer value forms.
    static std::string JsonString(std::string_view s);
    // At most three decimals, no exponent: 1.5, 2, 0.123, 0, 1500000.
    static std::string F(float v);
    static std::string JsonVec2(const Platform::Engine::Vector2& v);
    static std::string JsonVec3(const Platform::Engine::Vector3& v);

    // Scanner primitives. They are string-aware (a quote outside a string
    // opens one; inside, a quote after an odd run of backslashes does not
    // close it) and return views into the text they were given.
    static constexpr std::ptrdiff_t NotFound = -1;
    static std::ptrdiff_t IndexOfKey(std::string_view json, std::string_view key);
    static bool HasKey(std::string_view json, std::string_view key);
    static std::ptrdiff_t FindMatching(std::string_view s, std::size_t openIdx, char open, char close);
    static std::optional<std::string_view> TryExtractArray(std::string_view json, std::string_view key);
    static std::optional<std::string_view> TryExtractObject(std::string_view json, std::string_view key);
    static std::vector<std::string_view> SplitTopLevelObjects(std::string_view arrayBody);
    static std::optional<std::string> ExtractString(std::string_view body, std::string_view key);
    static std::optional<std::string_view> TryExtractNumberToken(std::string_view body, std::string_view key);
    static float ExtractFloat(std::string_view body, std::string_view key, float fallback);
    static std::int32_t ExtractInt(std::string_view body, std::string_view key, std::int32_t fallback);
    static std::int64_t ExtractLong(std::string_view body, std::string_view key, std::int64_t fallback);
    static std::optional<std::vector<float>> TryExtractBracketArray(std::string_view body,
                                                                    std::string_view key);
    static Platform::Engine::Vector3 ExtractVec3(std::string_view body, std::string_view key,
                                                 const Platform::Engine::Vector3& fallback);
    static Platform::Engine::Vector2 ExtractVec2(std::string_view body, std::string_view key);

    // Number parsing as the reader does it: optional sign, digits, decimal
    // point and exponent; finite values only. Whole numbers are read as
    // Platform::Engine::AsciiText::ParseInt64 reads them.
    static std::optional<float> ParseFloat(std::string_view text);

private:
    // Calls visit with each top-level object body until it returns false.
    static void ForEachTopLevelObject(std::string_view arrayBody,
                                      const std::function<bool(std::string_view)>& visit);
    static void ParseObjectEntries(std::string_view objectsBody, std::vector<MapObjectEntry>& into);
    static void ParseDeliverRules(std::string_view rulesBody, std::vector<MapDeliverRule>& into);
};

struct MapDocument::ReadResult {
    // Filled with what was read, empty when nothing was; objects out of
    // bounds are left out.
    MapDocument doc;
    // One of the reader's error texts; empty on success.
    std::optional<std::string> error;
    // One text per object left out, whatever the outcome.
    std::vector<std::string> warnings;

    bool Ok() const { return !error.has_value(); }
};

}  // namespace Hobnook::Gameplay::Maps
