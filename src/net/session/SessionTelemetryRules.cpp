/*
 * Stateless mapping from connect intents, error codes and raw ids to short report strings. The two
 * label functions return views of static constants, so a caller may keep them; the id comes back
 * as a copy.
 */
#include "net/session/SessionTelemetryRules.h"

#include "net/lobby/LobbyAttributeSchema.h"
#include "net/lobby/LobbyErrorCode.h"
#include "net/session/intent/SessionText.h"

namespace Hobnook::Net::Session {

std::string_view SessionTelemetryRules::JoinSource(LobbyConnectIntent intent, std::string_view joinLobbyId) {
    if (intent == LobbyConnectIntent::JoinRandom) {
        return SourceRandom;
    }
    if (intent != LobbyConnectIntent::JoinById) {
        return {};
    }
    // Only the trimmed length decides: " ab12cd " has 6 characters left and counts as a room code.
    return SessionText::Trim(joinLobbyId).size() == Lobby::LobbyAttributeSchema::RoomCodeLength ? SourceJoinByCode
                                                                                                : SourceJoinById;
}

std::string_view SessionTelemetryRules::CreateFailureStage(std::string_view error) {
    if (error == Lobby::LobbyErrorCode::EosConnectFailed) {
        return StageLogin;
    }
    if (error == Lobby::LobbyErrorCode::Timeout) {
        return StageTimeout;
    }
    return StageCreate;
}

std::string SessionTelemetryRules::ReportedId(std::string_view id) {
    const std::string_view trimmed = SessionText::Trim(id);
    // substr stops at the end of a shorter id, and the 8 counts bytes.
    return std::string(trimmed.substr(0, 8));
}

}  // namespace Hobnook::Net::Session
