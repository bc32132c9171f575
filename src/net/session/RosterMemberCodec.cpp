/*
 * Writes a roster row as eight values and reads it back. No field names are written, so the order
 * and type of the calls are the whole format: a change in one function needs the same change in
 * the other.
 */
#include "net/session/RosterMemberCodec.h"

#include <string_view>

#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Hobnook::Net::Lobby {

void WriteNetValue(Platform::Netcode::NetWriter& writer, const RosterMember& member) {
    writer.WriteString(std::string_view(member.Uid));
    writer.WriteString(std::string_view(member.Name));
    writer.WriteString(std::string_view(member.CharacterId));
    writer.WriteString(std::string_view(member.HatId));
    writer.WriteString(std::string_view(member.GlassesId));
    writer.WriteString(std::string_view(member.Gender));
    writer.WriteBool(member.IsReady);
    writer.WriteInt32(member.JoinOrder);
}

bool ReadNetValue(Platform::Netcode::NetReader& reader, RosterMember& member) {
    const auto uid = reader.ReadString();
    const auto name = reader.ReadString();
    const auto character = reader.ReadString();
    const auto hat = reader.ReadString();
    const auto glasses = reader.ReadString();
    const auto gender = reader.ReadString();
    const auto ready = reader.ReadBool();
    const auto joinOrder = reader.ReadInt32();
    // Checking everything before the assignment leaves the caller's row untouched when a read
    // fails.
    if (!uid || !name || !character || !hat || !glasses || !gender || !ready || !joinOrder) {
        return false;
    }
    // The constructor's order is not the wire order: hat and glasses come last here but are read
    // before gender.
    member = RosterMember(*uid, *name, *character, *gender, *ready, *joinOrder, *hat, *glasses);
    return true;
}

}  // namespace Hobnook::Net::Lobby
