#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Hobnook::Save {

// Whether a save object that parsed is one the save's readers can take: a
// known entry holding a value none of them reads (an object, or a list where
// only the cleared story levels may be one) means the file is not a save,
// and it is kept aside rather than read in part and overwritten. Entries the
// save does not know are left alone.
class SaveShapeRules {
public:
    // The first known entry of the wrong kind; none when the object is a save's shape.
    static std::optional<std::string> FindMisshapenEntry(const nlohmann::ordered_json& object);
};

}  // namespace Hobnook::Save
