#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Hobnook::Save {

// Standard compact JSON text (no white space between tokens, UTF-8 left as
// it is), the same text the JSON library writes, but in one pass that copies
// whole runs of plain characters: the save is written on every change.
class CompactJsonWriter {
public:
    static std::string Write(const nlohmann::ordered_json& value);
};

}  // namespace Hobnook::Save
