/*
 * Holds one process-wide level number, raised to 1 when a smaller one is stored: 0 or -3 becomes
 * 1.
 */
#include "net/session/ProductLobbyLevelSeed.h"

#include <algorithm>

namespace Hobnook::Net::Session {

void ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(int level) {
    _selected = std::max(DefaultLevel, level);
}

int ProductLobbyLevelSeed::SelectedCoopIndex1Based() {
    return _selected;
}

void ProductLobbyLevelSeed::ResetStatics() {
    _selected = DefaultLevel;
}

}  // namespace Hobnook::Net::Session
