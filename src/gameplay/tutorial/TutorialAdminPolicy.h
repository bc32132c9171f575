#pragma once

namespace Hobnook::Gameplay::Tutorial {

// Who may skip the tutorial, and the tutorial flag pairs the save records.
class TutorialAdminPolicy {
public:
    // The tutorial popup shows its Skip button, and accepts a skip, only
    // when a stored admin key is present.
    static bool CanSkipTutorial(bool hasAdminKey);
    static bool ShouldForceStepsAfterReset(bool isPassTutorial, bool forceReplay);
    // The flags the save records when the tutorial is reset: not passed, replay forced.
    static void DesiredFlagsAfterReset(bool& isPassTutorial, bool& forceReplay);
    // The flags the save records when the tutorial is passed: passed, no forced replay.
    static void DesiredFlagsAfterPass(bool& isPassTutorial, bool& forceReplay);
};

}  // namespace Hobnook::Gameplay::Tutorial
