#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/replay/ReplayDocument.h"

namespace Hobnook::Gameplay::Replay {

// The replay document as JSON text and back.
class ReplayCodec {
public:
    // "{}" without a document; indented by two spaces when pretty, else one line.
    static std::string ToJson(const ReplayDocument* document, bool pretty);
    static void AppendJson(const ReplayDocument& document, bool pretty, std::string& out);
    // Absent for an empty or blank text, a text that does not parse, nests too
    // deep or holds a value of the wrong type for its key. Never throws.
    static std::optional<ReplayDocument> FromJson(std::string_view text);

    static bool IsSupportedSchema(const ReplayDocument* document);
    static bool IsAllowedEventType(std::string_view type);

    // Whatever a caller hands in as a payload, as a JSON object: null gives an
    // empty object, an object stays as it is, a text holding an object is that
    // object and any other text (or value) is {"value": it}.
    static ReplayJson ToPayloadObject(const ReplayJson& payload);
    static ReplayJson ToPayloadObject(const ReplayResultPayload& result);

    static ReplayJson ToJsonValue(const ReplayDocument& document);
};

}  // namespace Hobnook::Gameplay::Replay
