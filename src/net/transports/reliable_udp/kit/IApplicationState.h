#pragma once

#include <functional>

namespace Plumwise::Environment {

// Answers about the process the kit runs in, from one replaceable object.
class IApplicationState {
public:
    using FocusChangeEventHandler = std::function<void(bool isFocused)>;

    virtual ~IApplicationState() = default;

    // Returns the token that unsubscribes the handler.
    virtual int SubscribeFocusChanged(FocusChangeEventHandler handler) = 0;
    virtual void UnsubscribeFocusChanged(int token) = 0;
    virtual bool IsQuitting() = 0;
    virtual bool IsPlaying() = 0;
    virtual void Quit() = 0;
    virtual bool IsEditor() = 0;
    virtual bool IsDevelopment() = 0;
    virtual bool IsGuiBuild() = 0;
    virtual bool IsHeadlessBuild() = 0;
};

}  // namespace Plumwise::Environment
