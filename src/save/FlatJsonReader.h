#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace Hobnook::Save {

// A quick reader for the shape the save always has: one object whose members
// are texts, booleans, numbers or null. It gives up (empty) on anything else,
// nested values and syntax errors included, and the caller then hands the
// text to the full JSON parser, which also reports the errors. The text need
// not be valid UTF-8: a string holding a sequence that is not gives up too,
// so a text it reads was valid UTF-8 throughout.
class FlatJsonReader {
public:
    static std::optional<nlohmann::ordered_json> TryRead(std::string_view text);
};

}  // namespace Hobnook::Save
