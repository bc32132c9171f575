/*
 * Wraps the callback-taking calls of the connect, auth, lobby and voice-audio interfaces as tasks
 * that code can await. Each function hands FromCallback a lambda, which runs at once with a done
 * callback; the interface call starts there, and the task completes when done is called with the
 * info. An unsuccessful result code completes the task like any other, so the awaiting code has to
 * check it.
 */
#include "platform/eos/EosTasks.h"

namespace Platform::Eos {

Async::Task<ConnectLoginCallbackInfo> EosTasks::Login(ConnectInterface& connect, const ConnectLoginOptions& options) {
    // The lambda captures by reference and runs inside FromCallback, before this function returns,
    // so the references are still good when it uses them. A lambda kept for later would have to
    // copy the options instead.
    return FromCallback<ConnectLoginCallbackInfo>([&](auto done) { connect.Login(options, done); });
}

Async::Task<CreateDeviceIdCallbackInfo> EosTasks::CreateDeviceId(ConnectInterface& connect,
                                                                 const CreateDeviceIdOptions& options) {
    return FromCallback<CreateDeviceIdCallbackInfo>([&](auto done) { connect.CreateDeviceId(options, done); });
}

Async::Task<CreateUserCallbackInfo> EosTasks::CreateUser(ConnectInterface& connect, const CreateUserOptions& options) {
    return FromCallback<CreateUserCallbackInfo>([&](auto done) { connect.CreateUser(options, done); });
}

// Chosen over the connect login by the interface type alone. The info type differs too, so the
// template argument has to match the callback of this interface.
Async::Task<AuthLoginCallbackInfo> EosTasks::Login(AuthInterface& auth, const AuthLoginOptions& options) {
    return FromCallback<AuthLoginCallbackInfo>([&](auto done) { auth.Login(options, done); });
}

// In EosWorld the lobby.changed event goes out before the reply to the request, so a listener can
// hear of the new lobby before the awaiting code has its id.
Async::Task<LobbyCallbackInfo> EosTasks::CreateLobby(LobbyInterface& lobby, const CreateLobbyOptions& options) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.CreateLobby(options, done); });
}

Async::Task<LobbyCallbackInfo> EosTasks::JoinLobbyById(LobbyInterface& lobby, const JoinLobbyByIdOptions& options) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.JoinLobbyById(options, done); });
}

Async::Task<LobbyCallbackInfo> EosTasks::LeaveLobby(LobbyInterface& lobby, const LobbyMemberOptions& options) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.LeaveLobby(options, done); });
}

Async::Task<LobbyCallbackInfo> EosTasks::DestroyLobby(LobbyInterface& lobby, const LobbyMemberOptions& options) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.DestroyLobby(options, done); });
}

Async::Task<LobbyCallbackInfo> EosTasks::KickMember(LobbyInterface& lobby, const LobbyMemberOptions& options) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.KickMember(options, done); });
}

Async::Task<LobbyCallbackInfo> EosTasks::PromoteMember(LobbyInterface& lobby, const LobbyMemberOptions& options) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.PromoteMember(options, done); });
}

Async::Task<LobbyCallbackInfo> EosTasks::UpdateLobby(LobbyInterface& lobby, const LobbyModification& modification) {
    return FromCallback<LobbyCallbackInfo>([&](auto done) { lobby.UpdateLobby(modification, done); });
}

Async::Task<LobbySearchFindCallbackInfo> EosTasks::Find(const std::shared_ptr<LobbySearch>& search,
                                                        const ProductUserId& localUserId) {
    return FromCallback<LobbySearchFindCallbackInfo>([&](auto done) {
        // The inner lambda copies the shared pointer next to done, so the search lives as long as
        // the waiting callback, even when the caller drops its own pointer. Passing done alone
        // would leave nothing here that keeps the search alive.
        search->Find(localUserId, [search, done](const LobbySearchFindCallbackInfo& info) { done(info); });
    });
}

Async::Task<RTCRoomCallbackInfo> EosTasks::JoinRTCRoom(LobbyInterface& lobby, const std::string& lobbyId,
                                                       const ProductUserId& localUserId,
                                                       const LocalRTCOptions& options) {
    return FromCallback<RTCRoomCallbackInfo>(
        [&](auto done) { lobby.JoinRTCRoom(lobbyId, localUserId, options, done); });
}

Async::Task<RTCRoomCallbackInfo> EosTasks::LeaveRTCRoom(LobbyInterface& lobby, const std::string& lobbyId,
                                                        const ProductUserId& localUserId) {
    return FromCallback<RTCRoomCallbackInfo>([&](auto done) { lobby.LeaveRTCRoom(lobbyId, localUserId, done); });
}

Async::Task<UpdateSendingCallbackInfo> EosTasks::UpdateSending(RTCAudioInterface& audio,
                                                               const UpdateSendingOptions& options) {
    return FromCallback<UpdateSendingCallbackInfo>([&](auto done) { audio.UpdateSending(options, done); });
}

Async::Task<UpdateReceivingCallbackInfo> EosTasks::UpdateReceiving(RTCAudioInterface& audio,
                                                                   const UpdateReceivingOptions& options) {
    return FromCallback<UpdateReceivingCallbackInfo>([&](auto done) { audio.UpdateReceiving(options, done); });
}

}  // namespace Platform::Eos
