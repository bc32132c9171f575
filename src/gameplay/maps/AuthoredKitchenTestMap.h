#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Maps::Testing {

// The map the tests share: a small playable kitchen saved from the editor
// (testdata/AuthoredTestKitchen.json), read whole; empty when it is missing.
inline std::string AuthoredKitchenMapJson() {
    std::ifstream in(std::string(HOBNOOK_SOURCE_DIR) + "/src/gameplay/maps/testdata/AuthoredTestKitchen.json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Hobnook::Gameplay::Maps::Testing
