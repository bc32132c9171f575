#pragma once

#include "net/lobby/RosterMember.h"

namespace Platform::Netcode {
class NetReader;
class NetWriter;
}  // namespace Platform::Netcode

// The wire form of a roster row in the match's synchronised roster: the
// six texts, the ready flag and the join order, in that order. The codec
// finds these next to the row's own type.
namespace Hobnook::Net::Lobby {

void WriteNetValue(Platform::Netcode::NetWriter& writer, const RosterMember& member);
// False, with the reader failed, on bytes that hold no whole row.
bool ReadNetValue(Platform::Netcode::NetReader& reader, RosterMember& member);

}  // namespace Hobnook::Net::Lobby
