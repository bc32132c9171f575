#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/kitchen/ItemTypeId.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// Reads the fields of a kitchen data asset by name. Every reader leaves the
// target unchanged when the field is absent (the code default stands) and
// returns an error text, empty on success, when the field has the wrong
// type or does not fit the target.
class JsonFieldReader {
public:
    static std::string ReadString(const nlohmann::json& object, std::string_view key, std::string& out);
    static std::string ReadTokens(const nlohmann::json& object, std::string_view key, TokenList& out);
    static std::string ReadInt32(const nlohmann::json& object, std::string_view key, std::int32_t& out);
    // Any finite number that fits a float.
    static std::string ReadFloat(const nlohmann::json& object, std::string_view key, float& out);
    static std::string ReadBool(const nlohmann::json& object, std::string_view key, bool& out);
    // An object {"x": .., "y": .., "z": ..}; a missing component keeps its value.
    static std::string ReadVector3(const nlohmann::json& object, std::string_view key,
                                   Platform::Engine::Vector3& out);
};

}  // namespace Hobnook::Gameplay::Kitchen
