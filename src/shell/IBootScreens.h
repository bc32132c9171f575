#pragma once

#include <string>

#include "platform/async/Task.h"

namespace Hobnook::Core {

// The screens of the boot: the start-up loading screen, its popups and
// toasts. The toolkit implementation builds them on the UI manager.
class IBootScreens {
public:
    virtual ~IBootScreens() = default;

    // Clears every popup and shows a fresh loading screen.
    virtual void ShowLoading() = 0;
    // A localisation key (the task name) or a composed retry text.
    virtual void SetStatus(const std::string& status) = 0;
    virtual void SetProgress(float progress01) = 0;
    // Progress 1, "Ready", the screen kept until the next one replaces it.
    virtual void FinishLoading() = 0;
    virtual bool HasLoading() const = 0;
    virtual void ClearPopups() = 0;
    // The Retry/Quit popup: true for Retry; answers once, false when it goes otherwise.
    virtual Platform::Async::Task<bool> ShowBootFailed(const std::string& title, const std::string& message) = 0;
    // The popup that cannot be dismissed; its one button opens the link.
    virtual void ShowForceUpdate(const std::string& title, const std::string& message,
                                 const std::string& updateLink) = 0;
    virtual void Toast(const std::string& text, float seconds) = 0;
};

}  // namespace Hobnook::Core
