#pragma once

#include "net/transports/reliable_udp/kit/HandlerList.h"

namespace Plumwise::Environment {

// The facade most readers use: forwards to ApplicationStateService and re-raises the focus
// changes of whichever state is current, so its subscribers never hear a replaced state.
class ApplicationState {
public:
    static bool IsQuitting();
    static bool IsPlaying();
    static void Quit();
    static bool IsEditor();
    static bool IsDevelopmentBuild();
    static bool IsGuiBuild();
    static bool IsHeadlessBuild();

    static Types::HandlerList<bool>& FocusChanged();
};

}  // namespace Plumwise::Environment
