#pragma once

#include <string>
#include <vector>

namespace Hobnook::Gameplay::Player {

// The rules for skin ids ("<character>.<variant>") and the resource paths a
// model for one is looked for under. Skin ids travel between peers, so an id
// becomes part of a path only when it is made of safe characters.
class SkinIdRules {
public:
    static constexpr const char* DefaultVariant = "default";
    static constexpr size_t MaxLength = 64;

    // "duck" becomes "duck.default": an id without a dot at index 1 or later
    // gets ".default" appended; any other id is returned as it is.
    static std::string NormalizeId(const std::string& skinId);
    // Letters, digits, "_", "-" and single dots, not starting with a dot, at
    // most MaxLength long.
    static bool HasSafeCharacters(const std::string& skinId);
    // Safe characters in the "<character>.<variant>" form, both parts non-empty.
    static bool IsWellFormed(const std::string& skinId);
    // The packaged model templates to try, in order, for an id with safe
    // characters ("Cat.Party": "Characters/cat_party", "Characters/cat",
    // "Characters/Cat_Party"); none for any other id.
    static std::vector<std::string> ModelTemplatePaths(const std::string& skinId);
    // The name of a model already placed under the model root for the id
    // ("cat_party"); empty for an id without safe characters.
    static std::string PlacedModelName(const std::string& skinId);
};

}  // namespace Hobnook::Gameplay::Player
