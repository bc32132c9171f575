#pragma once

namespace Hobnook::Gameplay::Tutorial {

// When the app shell's tutorial coordinator shows the completion panel,
// and whether it still listens to the tutorial task's completion.
class TutorialCompletionPanelGate {
public:
    // Asked when a delivery is noticed or the task reports completion: only
    // in tutorial mode, once, before the shell completed or abandoned the
    // tutorial, and after a delivery made since the tutorial started.
    static bool ShouldShowCompletionPanel(bool isTutorialMode, int successCount, int deliverySuccessBaseline,
                                          bool alreadyHandled, bool shellCompleted, bool shellAbandoned);
    static bool ShouldAcceptTutorialTaskCompleted(bool shellCompleted, bool shellAbandoned);
};

}  // namespace Hobnook::Gameplay::Tutorial
