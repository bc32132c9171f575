#pragma once

#include "net/lobby/RosterMember.h"

namespace Hobnook::Core {

// The app shell reads match rosters as the lobby service reports them.
using RosterMember = Hobnook::Net::Lobby::RosterMember;

}  // namespace Hobnook::Core
