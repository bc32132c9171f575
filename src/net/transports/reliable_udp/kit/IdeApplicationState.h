#pragma once

#include "net/transports/reliable_udp/kit/HandlerList.h"
#include "net/transports/reliable_udp/kit/IApplicationState.h"

namespace Plumwise::Environment {

// The state the kit installs and the game keeps: an editor process, neither a development,
// a windowed nor a headless build, playing until the process starts to shut down.
class IdeApplicationState : public IApplicationState {
public:
    IdeApplicationState();

    int SubscribeFocusChanged(FocusChangeEventHandler handler) override;
    void UnsubscribeFocusChanged(int token) override;
    // True once the process has begun its normal exit (the exit handlers are running).
    bool IsQuitting() override;
    bool IsPlaying() override;
    // Ends the process at once with exit code 0.
    void Quit() override;
    bool IsEditor() override { return true; }
    bool IsDevelopment() override { return false; }
    bool IsGuiBuild() override { return false; }
    bool IsHeadlessBuild() override { return false; }

private:
    Types::HandlerList<bool> _focusChanged;
};

}  // namespace Plumwise::Environment
