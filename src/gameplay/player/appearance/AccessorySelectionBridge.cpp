/*
 * Keeps one process-wide hat and glasses pair in a function-local static, built on first use and
 * shared by the accessors below. Ids are stored as given.
 */
#include "gameplay/player/appearance/AccessorySelectionBridge.h"

#include <utility>

namespace Hobnook::Config {

namespace {

struct Selection {
    std::string hat;
    std::string glasses;
};

Selection& Current() {
    static Selection selection;
    return selection;
}

}  // namespace

const std::string& AccessorySelectionBridge::Hat() { return Current().hat; }
const std::string& AccessorySelectionBridge::Glasses() { return Current().glasses; }
void AccessorySelectionBridge::SetHat(std::string hat) { Current().hat = std::move(hat); }
void AccessorySelectionBridge::SetGlasses(std::string glasses) { Current().glasses = std::move(glasses); }

void AccessorySelectionBridge::Set(std::string hat, std::string glasses) {
    Current().hat = std::move(hat);
    Current().glasses = std::move(glasses);
}

// Assigns in place, so references handed out earlier by Hat and Glasses stay valid and now read as
// empty.
void AccessorySelectionBridge::Reset() { Current() = Selection{}; }

}  // namespace Hobnook::Config
