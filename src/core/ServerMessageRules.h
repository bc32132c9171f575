#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Hobnook::Core {

// Reduces a raw backend error to what the caller shows or tests.
class ServerMessageRules {
public:
    // Trimmed empty text: "request_failed". A JSON object: its "message", else
    // the whole text. Otherwise the first non-empty extra key that occurs in the
    // text (the key itself), else the trimmed text. Text that only looks like
    // JSON is read as plain text; this never throws.
    static std::string ExtractServerMessage(std::string_view raw,
                                            std::span<const std::string> extraKeys = {});
};

}  // namespace Hobnook::Core
