#pragma once

#include <functional>
#include <string>

#include "platform/engine/Handle.h"
#include "shell/IBootScreens.h"

namespace Platform::UI::Canvas {
class Button;
}
namespace HN::UI {
class InitLoadingScreen;
}

namespace Hobnook::Core {

// The boot's screens on the UI manager: the start-up loading screen as the
// current screen, the "Connection Error" Retry/Quit popup, the "Update
// Required" popup with its one Update button, and toasts through Utils.
class ToolkitBootScreens : public IBootScreens {
public:
    using UrlOpener = std::function<void(const std::string& url)>;
    explicit ToolkitBootScreens(UrlOpener openUrl) : _openUrl(std::move(openUrl)) {}

    void ShowLoading() override;
    void SetStatus(const std::string& status) override;
    void SetProgress(float progress01) override;
    void FinishLoading() override;
    bool HasLoading() const override;
    void ClearPopups() override;
    Platform::Async::Task<bool> ShowBootFailed(const std::string& title, const std::string& message) override;
    void ShowForceUpdate(const std::string& title, const std::string& message,
                         const std::string& updateLink) override;
    void Toast(const std::string& text, float seconds) override;

    // The button's label (its own children first, then its parent's) shows
    // the text: bound when it is a localisation key, else translated once.
    static void RelabelButton(Platform::UI::Canvas::Button* button, const std::string& text);
    // Hides the button's frame (its parent), the button itself when it has none.
    static void HideButtonContainer(Platform::UI::Canvas::Button* button);

private:
    UrlOpener _openUrl;
    Platform::Engine::Handle<HN::UI::InitLoadingScreen> _loading;
};

}  // namespace Hobnook::Core
