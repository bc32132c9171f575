/*
 * Combines the flags by plain logic: a missing user or an unloadable level rules the tutorial out,
 * and otherwise a forced replay outweighs a recorded pass.
 */
#include "gameplay/tutorial/TutorialBootRouting.h"

namespace Hobnook::Gameplay::Tutorial {

bool TutorialBootRouting::ShouldLoadTutorial(bool userPresent, bool forceReplay, bool isPassTutorial,
                                             bool levelLoadable) {
    return userPresent && levelLoadable && (!isPassTutorial || forceReplay);
}

bool TutorialBootRouting::ShouldReForceStepsAfterReset(bool isPassTutorial, bool forceReplay) {
    return !isPassTutorial || forceReplay;
}

}  // namespace Hobnook::Gameplay::Tutorial
