/*
 * Keeps one process-wide order board pointer, not owned and null until installed; installing null
 * clears it.
 */
#include "gameplay/kitchen/IDeliveryOrderBoard.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

IDeliveryOrderBoard* installed = nullptr;

}  // namespace

IDeliveryOrderBoard* IDeliveryOrderBoard::Current() {
    return installed;
}

void IDeliveryOrderBoard::Install(IDeliveryOrderBoard* board) {
    installed = board;
}

}  // namespace Hobnook::Gameplay::Kitchen
