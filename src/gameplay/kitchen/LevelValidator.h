#pragma once

#include <string>
#include <vector>

namespace Hobnook::Gameplay::Kitchen {

class KitchenObjectCatalog;
struct LevelDefinition;

// Checks a level definition for completeness. It never fails: every
// problem becomes an error or a warning text. User maps go through the
// same check once packed into a definition.
class LevelValidator {
public:
    struct Result {
        bool ok = false;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;

        // "OK" or "FAIL", then "\n  ERR: " per error and "\n  WARN: " per warning.
        std::string ToString() const;
    };

    // catalog may be absent; then food-source items are not looked up.
    static Result Validate(const LevelDefinition* def, const KitchenObjectCatalog* catalog);
};

}  // namespace Hobnook::Gameplay::Kitchen
