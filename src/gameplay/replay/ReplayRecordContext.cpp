/*
 * Converts the host's match facts into the input of the eligibility rules; the values are
 * positional, so their order matters.
 */
#include "gameplay/replay/ReplayRecordContext.h"

#include "gameplay/replay/ReplaySession.h"

namespace Hobnook::Gameplay::Replay {

ReplayEligibility::Context ReplayRecordContext::ToEligibility() const {
    return {IsPlayback || ReplaySession::IsPlayback(), IsTutorial, IsTesting, IsMapEditorRuntime, IsKelvo,
            IsHostOwner, PlayerCount};
}

}  // namespace Hobnook::Gameplay::Replay
