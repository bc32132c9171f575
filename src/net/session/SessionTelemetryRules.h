#pragma once

#include <string>
#include <string_view>

#include "net/session/intent/LobbySessionIntent.h"

namespace Hobnook::Net::Session {

// What the room session reports about a connect: how a join was asked for,
// at which stage a room creation failed, and the lobby ids as the reports
// carry them (shortened, so the analytics never hold a whole id).
class SessionTelemetryRules {
public:
    static constexpr std::string_view SourceJoinById = "join_by_id";
    static constexpr std::string_view SourceJoinByCode = "join_by_code";
    static constexpr std::string_view SourceRandom = "random";
    static constexpr std::string_view StageLogin = "login";
    static constexpr std::string_view StageCreate = "create";
    static constexpr std::string_view StageTimeout = "timeout";

    // "random" for a random join; for a join by id, "join_by_code" when the
    // trimmed id has the room code's length, else "join_by_id"; empty for
    // anything that hosts.
    static std::string_view JoinSource(LobbyConnectIntent intent, std::string_view joinLobbyId);
    // "login" when the online login failed, "timeout" when the watchdog
    // ended the attempt, else "create".
    static std::string_view CreateFailureStage(std::string_view error);
    // The trimmed id up to its first 8 characters; empty for none.
    static std::string ReportedId(std::string_view id);
};

}  // namespace Hobnook::Net::Session
