#pragma once

namespace Hobnook::Save {

// Sets the two tutorial flags of the save together.
class TutorialCompletion {
public:
    static void MarkPassedLocally();
    // The tutorial runs again at the next boot.
    static void ResetLocally();
    static bool ShouldForceSteps();
};

}  // namespace Hobnook::Save
