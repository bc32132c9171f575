#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

class BasePopupPanel;

// The one current screen and the stack of modal popups above it. Each popup
// gets a sort order from its place in the stack; only the top popup takes
// input; the screen under popups is made non-interactive and told so; focus
// moves into a popup when it opens and back when it closes. Lives on a
// persistent "[UIManager]" object made on first use. Main thread only.
class UIManager : public Platform::Engine::Component {
public:
    static constexpr int ScreenCanvasOrder = 0;
    static constexpr int PopupCanvasOrder = 50;
    static constexpr int PopupSortBase = 100;
    static constexpr int PopupSortStep = 10;
    static constexpr int PopupSortMax = 380;

    static UIManager& Instance();
    static bool HasInstance();
    static UIManager* Existing();
    // The sort order of a popup pushed onto countBefore stacked popups.
    static int PopupSortOrder(int layerOffset, int countBefore);
    // A gameplay scene: a level, a versus map, a user map or the tutorial.
    static bool IsGameSceneName(std::string_view sceneName);
    // Builds the main menu under a parent; installed by the main menu.
    using ScreenBuilder = std::function<Platform::Engine::GameObject*(Platform::UI::Canvas::RectTransform& parent)>;
    static void SetMainMenuBuilder(ScreenBuilder builder, std::function<void()> afterShown = nullptr);

    // The active scene is a gameplay scene; false without one.
    bool IsGameScene() const;

    int PopupCount() const { return static_cast<int>(_popupStack.size()); }
    BasePopupPanel* TopPopup() const;
    Platform::UI::Canvas::RectTransform* ScreenRoot();
    Platform::UI::Canvas::RectTransform* PopupRoot();
    Platform::Engine::GameObject* CurrentScreen() const { return _currentScreen.Get(); }

    Platform::Engine::GameObject* ShowScreen(Platform::Engine::GameObject* screen);
    Platform::Engine::GameObject* ShowScreenByName(const std::string& screenName);
    Platform::Engine::GameObject* ShowMainMenu();
    void ClearScreen();
    void ClearShellUI() { ClearScreen(); }
    void ClearPopups();
    void PushPopup(BasePopupPanel* popup, int layerOffset = 0);
    bool PopPopup();
    bool PopPopup(BasePopupPanel* popup);
    static void FocusPopup(BasePopupPanel* popup);

    void OnDestroy() override;

private:
    struct StackEntry {
        Platform::Engine::Handle<BasePopupPanel> popup;
        std::uint64_t closingToken = 0;
        std::uint64_t closedToken = 0;
        Platform::Engine::Handle<Platform::Engine::GameObject> focusBefore;
    };

    int IndexOf(const BasePopupPanel* popup) const;
    void RefreshInteractivity();
    void SetScreenCovered(bool covered);
    void RestoreCoveredScreenInteraction();
    void CoverExternalCanvas(Platform::Engine::GameObject* selection, BasePopupPanel* popup);
    void RestoreExternalCanvasInteraction();
    void OnPopupClosing(BasePopupPanel* popup);
    void OnPopupClosed(BasePopupPanel* popup);
    void RestoreFocusAfterClose(Platform::Engine::GameObject* requested);
    void Detach(StackEntry& entry);
    static void TellCoverage(Platform::Engine::GameObject* screen, bool covered);

    std::vector<StackEntry> _popupStack;
    Platform::Engine::Handle<Platform::UI::Canvas::Canvas> _screenCanvas;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _screenSafeArea;
    Platform::Engine::Handle<Platform::UI::Canvas::Canvas> _popupCanvas;
    Platform::Engine::Handle<Platform::Engine::GameObject> _currentScreen;
    Platform::Engine::Handle<Platform::Engine::GameObject> _coveredScreen;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _coveredScreenGroup;
    bool _coveredScreenWasInteractable = true;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _coveredExternalGroup;
    bool _coveredExternalWasInteractable = true;
};

}  // namespace HN::UI
