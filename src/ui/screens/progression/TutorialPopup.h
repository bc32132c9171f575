#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "shell/TutorialShellCoordinator.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The full-screen popup of the first-run tutorial: an instruction card whose
// Next lets the player play (the popup stays stacked, only hidden), then a
// "Tutorial Completed" panel whose button finishes the tutorial. A Skip
// button shows only with an admin key stored on the device. The tutorial
// shell builds and drives it; finishing and skipping go back to the shell
// through the completion handler. Built once per tutorial scene and kept
// across hides.
class TutorialPopup : public BasePopupPanel, public Hobnook::Core::ITutorialPopup {
public:
    static constexpr const char* FinishReason = "level_complete";
    static constexpr const char* SkipReason = "admin_skip";
    static constexpr const char* ButtonArt = "Textures/LayerLab/Button01_Blue";

    // Ends the tutorial with a reason; false when there is no app root to end it.
    using CompleteTutorialHandler = std::function<bool(const std::string& completedVia)>;

    Platform::Engine::Handle<Platform::Engine::GameObject> TutorialPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> TutorialImage;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextTutorialButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> SkipTutorialButton;
    Platform::Engine::Handle<Platform::Engine::GameObject> CompleteTutorialPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CompletedLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextFinishTutorialButton;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent, bool startIntro);

    // Installs the builder the tutorial shell calls and the handler Finish and Skip end the tutorial with.
    static void BindTutorialShell(CompleteTutorialHandler completeTutorial);
    static void SetCompleteTutorialHandler(CompleteTutorialHandler completeTutorial);
    // The start-up reset: no handler.
    static void ResetStatics();

    void StartTutorial() override;
    // Only the given card; nothing in the game asks for it yet.
    void StartLevelSpecificTutorial(const std::string& cardKey);
    void ShowCompletionPanel() override;
    bool IsCompletionPanelHandled() const { return _tutorialCompletionHandled; }

    void OnNextTutorialPressed();
    void OnFinishTutorialPressed();
    void OnSkipTutorialPressed();

    const std::vector<std::string>& TutorialSteps() const { return _tutorialSteps; }
    int CurrentTutorialStep() const { return _currentTutorialStep; }

private:
    void BuildContent();
    void StartWithCards(std::vector<std::string> cards);
    void ShowTutorialStep();
    void RefreshSkipVisibility();
    static bool CanSkipNow();
    // Hands the reason to the handler; warns with missingRootWarning when there is none to end it.
    static void CompleteThroughAppRoot(const char* reason, const char* missingRootWarning);

    std::vector<std::string> _tutorialSteps{"burger_cheese"};
    int _currentTutorialStep = 0;
    bool _tutorialCompletionHandled = false;
    bool _finishInFlight = false;
    bool _skipInFlight = false;
};

}  // namespace HN::UI::Screens
