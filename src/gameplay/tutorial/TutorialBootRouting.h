#pragma once

namespace Hobnook::Gameplay::Tutorial {

// Whether the app goes into the tutorial after start-up instead of the main menu.
class TutorialBootRouting {
public:
    // Asked once after start-up with: a signed-in user exists, the saved
    // force-replay flag, the saved tutorial-passed flag, and whether the
    // scene "LevelTutorial" can be loaded.
    static bool ShouldLoadTutorial(bool userPresent, bool forceReplay, bool isPassTutorial, bool levelLoadable);
    static bool ShouldReForceStepsAfterReset(bool isPassTutorial, bool forceReplay);
};

}  // namespace Hobnook::Gameplay::Tutorial
