/*
 * Holds the round state that Current hands out as a plain pointer that is never deleted here.
 */
#include "gameplay/kitchen/IMatchPlayState.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

IMatchPlayState* installed = nullptr;

}  // namespace

IMatchPlayState* IMatchPlayState::Current() {
    return installed;
}

void IMatchPlayState::Install(IMatchPlayState* state) {
    installed = state;
}

}  // namespace Hobnook::Gameplay::Kitchen
