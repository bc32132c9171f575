/*
 * Stateless checks over flags and counts the caller keeps, so remembering that the panel was
 * handled is the caller's job.
 */
#include "gameplay/tutorial/TutorialCompletionPanelGate.h"

namespace Hobnook::Gameplay::Tutorial {

bool TutorialCompletionPanelGate::ShouldShowCompletionPanel(bool isTutorialMode, int successCount,
                                                            int deliverySuccessBaseline, bool alreadyHandled,
                                                            bool shellCompleted, bool shellAbandoned) {
    // The count is strictly compared: with a baseline of 2, a count of 2 shows nothing and 3 does.
    return isTutorialMode && !alreadyHandled && !shellCompleted && !shellAbandoned &&
           successCount > deliverySuccessBaseline;
}

bool TutorialCompletionPanelGate::ShouldAcceptTutorialTaskCompleted(bool shellCompleted, bool shellAbandoned) {
    return !shellCompleted && !shellAbandoned;
}

}  // namespace Hobnook::Gameplay::Tutorial
