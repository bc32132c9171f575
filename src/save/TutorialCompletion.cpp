/*
 * Writes the two tutorial flags as opposites and derives one answer from them: steps are forced
 * unless the tutorial is passed and no replay is asked for.
 */
#include "save/TutorialCompletion.h"

#include "save/SaveData.h"

namespace Hobnook::Save {

void TutorialCompletion::MarkPassedLocally() {
    SaveData::SetPassTutorial(true);
    SaveData::SetForceTutorialReplay(false);
}

void TutorialCompletion::ResetLocally() {
    SaveData::SetPassTutorial(false);
    SaveData::SetForceTutorialReplay(true);
}

bool TutorialCompletion::ShouldForceSteps() {
    return SaveData::IsForceTutorialReplay() || !SaveData::IsPassTutorial();
}

}  // namespace Hobnook::Save
