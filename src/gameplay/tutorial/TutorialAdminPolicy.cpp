/*
 * Stateless rules over two flags: steps are forced unless the tutorial is passed and no replay is
 * asked, so the reset pair (false, true) forces them and the pass pair (true, false) does not.
 */
#include "gameplay/tutorial/TutorialAdminPolicy.h"

namespace Hobnook::Gameplay::Tutorial {

bool TutorialAdminPolicy::CanSkipTutorial(bool hasAdminKey) {
    return hasAdminKey;
}

bool TutorialAdminPolicy::ShouldForceStepsAfterReset(bool isPassTutorial, bool forceReplay) {
    return !isPassTutorial || forceReplay;
}

void TutorialAdminPolicy::DesiredFlagsAfterReset(bool& isPassTutorial, bool& forceReplay) {
    isPassTutorial = false;
    forceReplay = true;
}

void TutorialAdminPolicy::DesiredFlagsAfterPass(bool& isPassTutorial, bool& forceReplay) {
    isPassTutorial = true;
    forceReplay = false;
}

}  // namespace Hobnook::Gameplay::Tutorial
