#pragma once

#include <functional>
#include <memory>

#include "platform/async/CallbackCompletion.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/eos/AuthInterface.h"
#include "platform/eos/ConnectInterface.h"
#include "platform/eos/LobbyInterface.h"
#include "platform/eos/RTCAudioInterface.h"

namespace Platform::Eos {

// The callback calls as tasks, for code that awaits them. The task ends
// when the callback comes (during a platform tick) and the awaiting code
// goes on in a later pump of the main dispatcher. A callback that has not
// come yet leaves the task running: callers race it against a delay. One
// that never can (the platform went with it still waiting) abandons the
// task, so the awaiting frames go too.
class EosTasks {
public:
    template <typename Info>
    using Start = std::function<void(std::function<void(const Info&)>)>;

    template <typename Info>
    static Async::Task<Info> FromCallback(const Start<Info>& start) {
        Async::TaskCompletionSource<Info> source;
        start([completion = Async::CallbackCompletion<Info>::Of(source)](const Info& info) {
            completion->Source().TrySetResult(info);
        });
        return source.Task();
    }

    static Async::Task<ConnectLoginCallbackInfo> Login(ConnectInterface& connect, const ConnectLoginOptions& options);
    static Async::Task<CreateDeviceIdCallbackInfo> CreateDeviceId(ConnectInterface& connect,
                                                                  const CreateDeviceIdOptions& options);
    static Async::Task<CreateUserCallbackInfo> CreateUser(ConnectInterface& connect, const CreateUserOptions& options);
    static Async::Task<AuthLoginCallbackInfo> Login(AuthInterface& auth, const AuthLoginOptions& options);

    static Async::Task<LobbyCallbackInfo> CreateLobby(LobbyInterface& lobby, const CreateLobbyOptions& options);
    static Async::Task<LobbyCallbackInfo> JoinLobbyById(LobbyInterface& lobby, const JoinLobbyByIdOptions& options);
    static Async::Task<LobbyCallbackInfo> LeaveLobby(LobbyInterface& lobby, const LobbyMemberOptions& options);
    static Async::Task<LobbyCallbackInfo> DestroyLobby(LobbyInterface& lobby, const LobbyMemberOptions& options);
    static Async::Task<LobbyCallbackInfo> KickMember(LobbyInterface& lobby, const LobbyMemberOptions& options);
    static Async::Task<LobbyCallbackInfo> PromoteMember(LobbyInterface& lobby, const LobbyMemberOptions& options);
    static Async::Task<LobbyCallbackInfo> UpdateLobby(LobbyInterface& lobby, const LobbyModification& modification);
    // The search stays alive until its answer came.
    static Async::Task<LobbySearchFindCallbackInfo> Find(const std::shared_ptr<LobbySearch>& search,
                                                         const ProductUserId& localUserId);

    static Async::Task<RTCRoomCallbackInfo> JoinRTCRoom(LobbyInterface& lobby, const std::string& lobbyId,
                                                        const ProductUserId& localUserId,
                                                        const LocalRTCOptions& options);
    static Async::Task<RTCRoomCallbackInfo> LeaveRTCRoom(LobbyInterface& lobby, const std::string& lobbyId,
                                                         const ProductUserId& localUserId);
    static Async::Task<UpdateSendingCallbackInfo> UpdateSending(RTCAudioInterface& audio,
                                                                const UpdateSendingOptions& options);
    static Async::Task<UpdateReceivingCallbackInfo> UpdateReceiving(RTCAudioInterface& audio,
                                                                    const UpdateReceivingOptions& options);
};

}  // namespace Platform::Eos
