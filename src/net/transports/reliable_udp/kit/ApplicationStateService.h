#pragma once

#include "net/transports/reliable_udp/kit/HandlerList.h"
#include "net/transports/reliable_udp/kit/IApplicationState.h"

#include <memory>
#include <string_view>

namespace Plumwise::Environment {

// Holds the current application state and forwards every question to it. The state is
// replaced in one atomic step, so a query on another thread asks either the old or the new one.
class ApplicationStateService {
public:
    using StatePointer = std::shared_ptr<IApplicationState>;

    static constexpr std::string_view ApplicationStateIsNullMessage =
        "[ApplicationState] is null. Use [ApplicationStateService] to set a service.";

    // Makes `applicationState` current (null is allowed), then raises ApplicationStateSet with
    // the previous and the new state.
    static void UseApplicationState(StatePointer applicationState);
    // The current state, or null.
    static StatePointer Current();

    // Each throws std::runtime_error(ApplicationStateIsNullMessage) without a current state.
    static bool IsQuitting();
    static bool IsPlaying();
    static void Quit();
    static bool IsEditor();
    static bool IsDevelopmentBuild();
    static bool IsGuiBuild();
    static bool IsHeadlessBuild();

    // Raised with (previous, next).
    static Types::HandlerList<const StatePointer&, const StatePointer&>& ApplicationStateSet();
};

}  // namespace Plumwise::Environment
