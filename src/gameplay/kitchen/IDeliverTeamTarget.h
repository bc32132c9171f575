#pragma once

#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

// A delivery counter as the level binder sees it: its container id, and
// the team it serves, which a versus level sets from its placements.
class IDeliverTeamTarget {
public:
    virtual ~IDeliverTeamTarget() = default;
    virtual int DeliverContainerId() const = 0;
    virtual void SetDeliverTeam(TeamType team) = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
