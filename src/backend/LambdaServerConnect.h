#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"

namespace Platform::WebSocket {
class IWebSocket;
}

namespace Hobnook::Net::Voice {
struct InviteFromFrame;
}

namespace Hobnook::Backend {

// The signed-in player's push connection, "[LambdaServerConnect]": one
// websocket to the backend's push gateway, bound to the player's uid. It
// connects with a 12 s time-out, pings at open and every 30 s, reconnects
// after a loss 1, 2, 4, 8 and 16 s later and then waits for the next
// sign-in. Received text frames wait in a thread-safe queue for the
// per-frame step, which raises MessageReceived and then applies each one:
// the session guard, the social cache, chat, room invites.
//
// One per process (EnsureInstance). Main thread only. Identity and the
// session guard come from the live LambdaAPI's hooks, so the backend never
// depends on the profile. There is no pong time-out: a dead connection is
// noticed through the socket's own errors.
class LambdaServerConnect {
public:
    static constexpr const char* Tag = "LambdaServerConnect";
    static constexpr const char* ObjectName = "[LambdaServerConnect]";
    static constexpr int MaxReconnectAttempts = 5;
    static constexpr double InitialReconnectDelaySec = 1.0;
    static constexpr double MaxReconnectDelaySec = 30.0;
    static constexpr float PingIntervalSec = 30.0f;
    static constexpr int ConnectTimeoutMs = 12000;
    static constexpr float ToastSeconds = 3.0f;

    using SocketFactory = std::function<std::shared_ptr<Platform::WebSocket::IWebSocket>()>;
    using ToastHook = std::function<void(const std::string& text, float seconds)>;
    using SceneNameSource = std::function<std::string()>;
    using UtcClock = std::function<std::int64_t()>;

    LambdaServerConnect();
    ~LambdaServerConnect();
    LambdaServerConnect(const LambdaServerConnect&) = delete;
    LambdaServerConnect& operator=(const LambdaServerConnect&) = delete;

    static LambdaServerConnect* Instance();
    static LambdaServerConnect& EnsureInstance();
    // Disposes the one client (process end, tests).
    static void DestroyInstance();
    // The current user's uid, else the saved one; trimmed, never "null"; empty when neither.
    static std::string ResolveUid();
    static void EnsureConnectedForCurrentUser();
    static void DisconnectIfConnected();

    // Hooks, kept across instances. Null restores the default: Beast sockets,
    // toasts only logged, the engine's active scene, the system clock.
    static void SetSocketFactory(SocketFactory factory);
    static void SetToastHook(ToastHook toast);
    static void SetSceneNameSource(SceneNameSource source);
    static void SetUtcClock(UtcClock clock);
    static void ResetHooks();

    void ConnectServer(std::string_view uid);
    void DisconnectServer();
    bool IsServerConnected() const { return _isConnected; }
    bool IsConnecting() const { return _isConnecting; }
    const std::string& BoundUid() const { return _boundUid; }
    int ReconnectAttempt() const { return _reconnectAttempt; }
    float ReconnectTimer() const { return _reconnectTimer; }

    // The per-frame step on the engine's unscaled delta time.
    void Update();
    // The same with a given real-time delta (seconds).
    void Tick(float unscaledDeltaSeconds);

    // One received frame's effect. Never throws.
    void HandleServerMessage(const std::string& frame);

    Platform::Engine::EngineEvent<> Connected;
    Platform::Engine::EngineEvent<> Disconnected;
    Platform::Engine::EngineEvent<const std::string&> MessageReceived;
    Platform::Engine::EngineEvent<> SocialDataUpdate;
    // (chat id, sender uid, content)
    Platform::Engine::EngineEvent<const std::string&, const std::string&, const std::string&> ChatMessageReceived;

private:
    using Socket = std::shared_ptr<Platform::WebSocket::IWebSocket>;

    Platform::Async::Task<void> RunConnectLoopAsync(Socket socket, std::string url, std::string uid,
                                                    Platform::Async::CancellationToken token);
    Platform::Async::Task<bool> ConnectSocketAsync(Socket socket, std::string url,
                                                   Platform::Async::CancellationToken token);
    Platform::Async::Task<void> ReceiveLoopAsync(Socket socket, Platform::Async::CancellationToken token,
                                                 std::shared_ptr<bool> alive);
    bool OpenIfStillWanted(const std::string& uid, const Platform::Async::CancellationToken& token);
    void EndConnectLoop(const Socket& socket, const std::string& uid,
                        const Platform::Async::CancellationToken& token);
    void ScheduleReconnect();
    void SendPing();
    void DisposeSocket();
    void EnqueueInbound(std::string frame);
    std::deque<std::string> TakeInbound();
    void ForgetInbound();

    // Push handling.
    void HandleInAppNoti(const std::string& frame);
    void HandleChatPush(const std::string& frame, bool isCreate);
    void TryShowRoomInvite(const Net::Voice::InviteFromFrame& invite);
    void StartSocialHydrate();
    Platform::Async::Task<void> HydrateSocialFromServerAsync();
    static Platform::Async::Task<void> HydrateInviteSenderNameAsync(std::string roomId, std::string senderUid);
    void Toast(const std::string& text) const;
    static std::string SceneName();
    std::int64_t UtcNow() const;

    Socket _socket;
    // Sockets given up while open, held until their close has ended so that the server hears
    // it; they end with the client at the latest.
    std::vector<Socket> _closingSockets;
    std::optional<Platform::Async::CancellationSource> _loopCts;
    std::string _boundUid;
    bool _isConnecting = false;
    bool _isConnected = false;
    bool _autoReconnect = false;
    int _reconnectAttempt = 0;
    float _pingTimer = 0.0f;
    float _reconnectTimer = -1.0f;
    std::mutex _inboundMutex;
    std::deque<std::string> _inbound;
    // Bumped whenever the binding ends or passes to another uid: frames read
    // for the old binding are dropped, and a batch stops once it changes.
    std::uint64_t _bindingGen = 0;
    std::int32_t _socialHydrateGen = 0;
    // Shared with the loops and fetches in flight, which stop touching the
    // client once it has gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Hobnook::Backend
