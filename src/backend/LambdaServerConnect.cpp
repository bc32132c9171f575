/*
 * Keeps a push WebSocket open for the bound user and hands its text frames to listeners.
 * ConnectServer binds a uid, creates a socket and starts a detached loop that connects, queues
 * incoming frames and cleans up at the end; Tick delivers the queue, sends pings and counts down
 * to the next retry. The socket held in _socket marks the loop that owns the connection: a loop
 * with any other socket has been superseded and leaves the state alone. _bindingGen changes
 * whenever queued frames lose their user.
 */
#include "backend/LambdaServerConnect.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaEnvelope.h"
#include "backend/PushPingFrame.h"
#include "backend/PushSocketUrl.h"
#include "backend/TextRules.h"
#include "platform/async/CanceledError.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/websocket/BeastWebSocket.h"
#include "platform/websocket/IWebSocket.h"

namespace Hobnook::Backend {

using Platform::Async::CancellationSource;
using Platform::Async::CancellationToken;
using Platform::Async::Task;
using Platform::Engine::Log;
using Platform::WebSocket::IWebSocket;
using Platform::WebSocket::WebSocketMessage;
using Platform::WebSocket::WebSocketMessageType;
using Platform::WebSocket::WebSocketState;

namespace {

// Holds the only owning pointer, built on first use; it stays null until EnsureInstance fills it.
std::unique_ptr<LambdaServerConnect>& TheInstance() {
    static std::unique_ptr<LambdaServerConnect> instance;
    return instance;
}

// Kept apart from the client, so hooks can be set before one exists and outlast DestroyInstance.
struct Hooks {
    LambdaServerConnect::SocketFactory socketFactory;
    LambdaServerConnect::ToastHook toast;
    LambdaServerConnect::SceneNameSource sceneName;
    LambdaServerConnect::UtcClock utcClock;
};

Hooks& TheHooks() {
    static Hooks hooks;
    return hooks;
}

std::string Prefixed(std::string_view text) {
    return std::string("[") + LambdaServerConnect::Tag + "] " + std::string(text);
}

// "0.#": at most one decimal, none when whole.
std::string FormatDelay(double seconds) {
    char text[32];
    // Rounding comes before the whole-number test, so 1.96 prints as "2" and not "2.0".
    const double rounded = std::round(seconds * 10.0) / 10.0;
    if (rounded == std::floor(rounded)) {
        std::snprintf(text, sizeof text, "%.0f", rounded);
    } else {
        std::snprintf(text, sizeof text, "%.1f", rounded);
    }
    return text;
}

// Turns an unusable id into "", so callers have one value to test for.
std::string UsableOrEmpty(const std::string& value) {
    return LambdaEnvelope::IsUsableId(value) ? TextRules::Trim(value) : "";
}

// The socket is taken by value, so the coroutine keeps it alive until the send has ended. A
// cancelled ping is a normal end and stays silent. Other failures are only logged, since ending
// the connection is left to the receive loop.
Task<void> SendPingAsync(std::shared_ptr<IWebSocket> socket, CancellationToken token) {
    try {
        co_await socket->SendTextAsync(PushPingFrame::Text, token);
    } catch (const Platform::Async::CanceledError&) {
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("ping failed: ") + PushSocketUrl::StripQueries(error.what()));
    }
}

}  // namespace

LambdaServerConnect::LambdaServerConnect() = default;

// Loops and close callbacks hold copies of the _alive flag, which outlives the client. It is
// cleared first, so whatever the cancel below resumes already sees that the client is gone.
LambdaServerConnect::~LambdaServerConnect() {
    *_alive = false;
    // Must come before the list is cleared, because it can add the current socket to
    // _closingSockets.
    DisposeSocket();
    // The closes still on their way end here with their sockets (each stops and joins its
    // thread once the loops that still hold it have ended).
    _closingSockets.clear();
}

LambdaServerConnect* LambdaServerConnect::Instance() {
    return TheInstance().get();
}

LambdaServerConnect& LambdaServerConnect::EnsureInstance() {
    if (!TheInstance()) {
        TheInstance() = std::make_unique<LambdaServerConnect>();
    }
    return *TheInstance();
}

void LambdaServerConnect::DestroyInstance() {
    TheInstance().reset();
}

// Prefers the uid of the current session and falls back to the saved one. Gives "" when there is
// no LambdaAPI or neither id is usable.
std::string LambdaServerConnect::ResolveUid() {
    const LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        return "";
    }
    const std::string current = UsableOrEmpty(api->SessionProvider().GetCurrentUid());
    if (!current.empty()) {
        return current;
    }
    return UsableOrEmpty(api->SessionProvider().GetSavedUserId());
}

void LambdaServerConnect::EnsureConnectedForCurrentUser() {
    const std::string uid = ResolveUid();
    // Without a uid no client is created at all.
    if (!uid.empty()) {
        EnsureInstance().ConnectServer(uid);
    }
}

void LambdaServerConnect::DisconnectIfConnected() {
    // Uses Instance and not EnsureInstance, so a disconnect never creates a client.
    if (LambdaServerConnect* client = Instance()) {
        client->DisconnectServer();
    }
}

// An empty function brings back the default socket, as ConnectServer tests the hook before calling
// it.
void LambdaServerConnect::SetSocketFactory(SocketFactory factory) {
    TheHooks().socketFactory = std::move(factory);
}

void LambdaServerConnect::SetToastHook(ToastHook toast) {
    TheHooks().toast = std::move(toast);
}

void LambdaServerConnect::SetSceneNameSource(SceneNameSource source) {
    TheHooks().sceneName = std::move(source);
}

void LambdaServerConnect::SetUtcClock(UtcClock clock) {
    TheHooks().utcClock = std::move(clock);
}

void LambdaServerConnect::ResetHooks() {
    // Empties every hook at once, so the built-in socket, scene name and clock apply again and
    // toasts are only logged.
    TheHooks() = Hooks{};
}

void LambdaServerConnect::ConnectServer(std::string_view requestedUid) {
    // A trimmed copy is taken first because Tick passes _boundUid itself, which is assigned
    // further down. A blank uid leaves an existing connection untouched.
    const std::string uid = TextRules::Trim(requestedUid);
    if (uid.empty()) {
        Log::Warning(Prefixed("ConnectServer: no uid"));
        return;
    }
    // The flag alone is not enough: it stays set until the loop has ended, so a socket that is
    // already closing has to fall through and be replaced.
    if (_isConnected && _boundUid == uid && _socket && _socket->State() == WebSocketState::Open) {
        return;
    }
    if (_isConnecting) {
        if (_boundUid == uid) {
            return;
        }
        Log::Info(Prefixed("Superseding connect for old uid=") + _boundUid + " with uid=" + uid);
        // The old loop will find another socket in _socket and leave the fields alone, so
        // _isConnecting has to be cleared here.
        DisposeSocket();
        _isConnecting = false;
    }
    if (_isConnected || _socket) {
        // Holds off retries while the old connection is taken down; it is switched on again below.
        // Disconnected is not raised on this path.
        _autoReconnect = false;
        DisposeSocket();
        _isConnected = false;
    }
    // Frames still queued for the same uid survive a reconnect; those of another uid are dropped.
    if (_boundUid != uid) {
        ForgetInbound();
    }
    _boundUid = uid;
    _autoReconnect = true;
    _isConnecting = true;
    // A negative timer means that no retry is pending.
    _reconnectTimer = -1.0f;

    std::string token;
    try {
        if (const LambdaAPI* api = LambdaAPI::Instance()) {
            token = PushSocketUrl::NormalizeToken(api->SessionProvider().GetUserToken());
        }
    } catch (const std::exception&) {
        token.clear();  // an unreadable token counts as none
    }
    std::string url = PushSocketUrl::Build(LambdaConfig::ServerSocketUrl(), uid, token);
    // Logs only whether there is a token, not the token itself.
    Log::Info(Prefixed("Connecting for uid=") + uid + " token=" + (token.empty() ? "no" : "yes"));

    Socket socket;
    try {
        const SocketFactory& factory = TheHooks().socketFactory;
        // A factory that throws or returns null counts as a failed attempt and leads to the retry
        // below.
        socket = factory ? factory() : Socket(Platform::WebSocket::BeastWebSocket::Create());
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("WebSocket error: ") + PushSocketUrl::StripQueries(error.what()));
    }
    if (!socket) {
        // Left set, this flag would make the retry for the same uid return early.
        _isConnecting = false;
        ScheduleReconnect();
        return;
    }
    // Both fields are set before the loop starts, since EndConnectLoop recognises its own loop by
    // _socket and would otherwise take one that ended at once for a superseded one.
    _loopCts.emplace();
    _socket = socket;
    Platform::Async::DetachedTask::Start(
        "push connect loop", RunConnectLoopAsync(socket, std::move(url), uid, _loopCts->Token()));
}

// The arguments are taken by value, so they live as long as the coroutine does. The client may be
// destroyed during any wait, which is why the flag is copied before the first one and tested
// before members are touched again.
Task<void> LambdaServerConnect::RunConnectLoopAsync(Socket socket, std::string url, std::string uid,
                                                    CancellationToken token) {
    const std::shared_ptr<bool> alive = _alive;
    try {
        const bool connected = co_await ConnectSocketAsync(socket, std::move(url), token);
        if (*alive && connected && OpenIfStillWanted(uid, token)) {
            co_await ReceiveLoopAsync(socket, token, alive);
        }
    } catch (const Platform::Async::CanceledError&) {
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("WebSocket error: ") + PushSocketUrl::StripQueries(error.what()));
    }
    // Reached after a normal end, a cancel and an error alike, as the handlers above fall through
    // to it.
    if (*alive) {
        EndConnectLoop(socket, uid, token);
    }
}

// Gives false for a time-out and for a cancel; other errors pass through to the caller.
Task<bool> LambdaServerConnect::ConnectSocketAsync(Socket socket, std::string url, CancellationToken token) {
    bool connected = false;
    bool timedOut = false;
    {
        // Cancelled by the outer token or by the time limit, whichever comes first. It lives for
        // the connect alone, so the limit does not apply to later reads, which use the outer
        // token.
        CancellationSource connectCts{token};
        connectCts.CancelAfter(std::chrono::milliseconds(ConnectTimeoutMs));
        try {
            co_await socket->ConnectAsync(std::move(url), connectCts.Token());
            connected = true;
        } catch (const Platform::Async::CanceledError&) {
            // Both causes throw the same exception, so the outer token tells them apart: if it was
            // not cancelled, the time limit was.
            timedOut = !token.IsCancellationRequested();
        }
    }
    if (timedOut) {
        Log::Warning(Prefixed("Connect timed out after ") + std::to_string(ConnectTimeoutMs) + "ms");
    }
    co_return connected;
}

bool LambdaServerConnect::OpenIfStillWanted(const std::string& uid, const CancellationToken& token) {
    // A connect can still succeed just after its binding was cancelled, so success alone does not
    // open the connection.
    if (token.IsCancellationRequested()) {
        return false;
    }
    if (_boundUid != uid) {
        Log::Info(Prefixed("Connect completed for stale uid=") + uid + ", dropping");
        return false;
    }
    // The state is complete before Connected is raised, so listeners already see an open
    // connection. Clearing the attempt count makes the next drop start again from the shortest
    // delay.
    _isConnecting = false;
    _isConnected = true;
    _reconnectAttempt = 0;
    _pingTimer = 0.0f;
    Log::Info(Prefixed("Connected"));
    Connected.Raise();
    // If a Connected listener has disconnected meanwhile, there is no socket left and this does
    // nothing.
    SendPing();
    return true;
}

Task<void> LambdaServerConnect::ReceiveLoopAsync(Socket socket, CancellationToken token,
                                                 std::shared_ptr<bool> alive) {
    // Reads on until the close message itself (or an error) comes out, not while the state
    // says open: the socket reports the peer's close as soon as it arrives, while frames sent
    // just before it (a "session_replaced" notice ahead of the server's close) still wait to
    // be read. A close or break always ends the reads, and a cancel ends the wait.
    bool ended = false;
    while (!ended && !token.IsCancellationRequested()) {
        const WebSocketMessage message = co_await socket->ReceiveAsync(token);
        // The flag is tested first, because queueing a frame below would touch the client.
        if (!*alive || message.type == WebSocketMessageType::Close) {
            ended = true;
        } else if (message.oversized) {
            Log::Warning(Prefixed("Dropping oversized WS frame (>") +
                         std::to_string(Platform::WebSocket::MaxMessageBytes) + " bytes)");
        } else if (token.IsCancellationRequested()) {
            // The binding this socket served has ended: its frames belong to no one now.
            ended = true;
        } else if (message.type == WebSocketMessageType::Text && !message.data.empty()) {
            // Frames are only queued here; listeners get them from Tick. Empty and non-text
            // messages are skipped.
            EnqueueInbound(message.data);
        }
    }
}

void LambdaServerConnect::EndConnectLoop(const Socket& socket, const std::string& uid,
                                         const CancellationToken& token) {
    // A replaced or disposed loop stops here, so it cannot clear the fields of its successor or
    // raise Disconnected for it.
    if (_socket != socket) {
        Log::Info(Prefixed("Connect loop for uid=") + uid + " exited without ownership (superseded)");
        return;
    }
    // Read before the fields are cleared, so a connect that never opened does not raise
    // Disconnected.
    const bool wasConnected = _isConnected;
    _socket.reset();
    _loopCts.reset();
    _isConnecting = false;
    _isConnected = false;
    if (wasConnected) {
        Disconnected.Raise();
    }
    // Tested after the listeners have run, because one of them may have disconnected or bound
    // another uid.
    if (_autoReconnect && !token.IsCancellationRequested() && !_boundUid.empty() && _boundUid == uid) {
        ScheduleReconnect();
    }
}

void LambdaServerConnect::ScheduleReconnect() {
    if (_reconnectAttempt < MaxReconnectAttempts) {
        // The count is read before it goes up, so the first retry waits the initial delay and each
        // later one twice the previous, up to the maximum.
        const double delay =
            std::min(InitialReconnectDelaySec * std::pow(2.0, _reconnectAttempt), MaxReconnectDelaySec);
        ++_reconnectAttempt;
        _reconnectTimer = static_cast<float>(delay);
        Log::Info(Prefixed("Reconnecting in ") + FormatDelay(delay) + "s (attempt " +
                  std::to_string(_reconnectAttempt) + ")");
        return;
    }
    Log::Warning(Prefixed("Max reconnection attempts reached"));
    // No timer is set here, so retries stop until ConnectServer is called again, which then has
    // the full number of attempts.
    _reconnectAttempt = 0;
}

void LambdaServerConnect::SendPing() {
    // Called without checks by its users, so every state other than an open connection is ignored
    // quietly.
    if (!_socket || _socket->State() != WebSocketState::Open || !_loopCts) {
        return;
    }
    // The loop's token ties the ping to this connection: disposing of the socket cancels a send
    // still under way.
    Platform::Async::DetachedTask::Start("push ping", SendPingAsync(_socket, _loopCts->Token()));
}

// Unlike a dropped connection, this forgets the user and turns retries off, so nothing reconnects
// until ConnectServer is called.
void LambdaServerConnect::DisconnectServer() {
    _autoReconnect = false;
    _reconnectTimer = -1.0f;
    _reconnectAttempt = 0;
    _boundUid.clear();
    ForgetInbound();
    DisposeSocket();
    _isConnecting = false;
    // Raised here because the disposed loop is superseded and ends without doing so. It comes
    // last, when the state is already reset.
    if (_isConnected) {
        _isConnected = false;
        Disconnected.Raise();
    }
}

void LambdaServerConnect::DisposeSocket() {
    // The fields are cleared before the cancel, so the cancelled loop finds
    // itself superseded whenever it resumes.
    std::optional<CancellationSource> loopCts = std::move(_loopCts);
    // A moved-from optional still counts as holding a value, so it needs an explicit reset.
    _loopCts.reset();
    Socket socket = std::move(_socket);
    _socket.reset();
    if (loopCts) {
        // A failing cancel must not stop the rest of the teardown, which the destructor runs too.
        try {
            loopCts->Cancel();
        } catch (const std::exception&) {
        }
    }
    if (!socket) {
        return;
    }
    const WebSocketState state = socket->State();
    // In other states no close is started, and the socket goes away with its last holder.
    if (state != WebSocketState::Open && state != WebSocketState::CloseReceived) {
        return;
    }
    try {
        const Task<void> closing = socket->CloseAsync(1000, "client disconnect");
        // A close that has already ended needs no holder.
        if (closing.IsCompleted()) {
            return;
        }
        // The client holds the socket until its close has ended, whatever the outcome, and no
        // longer than itself: a socket left to hold itself would keep its thread past the client
        // and, when the game ends, past the process.
        _closingSockets.push_back(socket);
        // Used only to find the entry again. Capturing the shared pointer in the callback would
        // make the pending close keep its own socket alive.
        const Platform::WebSocket::IWebSocket* closed = socket.get();
        closing.OnCompleted([this, alive = _alive, closed] {
            if (*alive) {
                std::erase_if(_closingSockets, [closed](const Socket& held) { return held.get() == closed; });
            }
        });
    } catch (const std::exception&) {
    }
}

void LambdaServerConnect::EnqueueInbound(std::string frame) {
    std::lock_guard lock(_inboundMutex);
    _inbound.push_back(std::move(frame));
}

std::deque<std::string> LambdaServerConnect::TakeInbound() {
    std::lock_guard lock(_inboundMutex);
    std::deque<std::string> frames;
    // Swapping under the lock lets listeners run without it. Frames that arrive during a batch
    // wait for the next tick.
    frames.swap(_inbound);
    return frames;
}

// Two steps for two places: clearing drops the frames still queued, and the new generation stops a
// batch that Tick has already taken out.
void LambdaServerConnect::ForgetInbound() {
    ++_bindingGen;
    std::lock_guard lock(_inboundMutex);
    _inbound.clear();
}

void LambdaServerConnect::Update() {
    Tick(Platform::Engine::Time::UnscaledDeltaTime());
}

// Delivers frames first, then handles the ping, then the retry. An early return from the frame
// loop skips the other two for this tick.
void LambdaServerConnect::Tick(float unscaledDeltaSeconds) {
    // A listener may destroy the client, so the flag is copied to stay readable after that.
    const std::shared_ptr<bool> alive = _alive;
    const std::uint64_t binding = _bindingGen;
    for (const std::string& frame : TakeInbound()) {
        try {
            MessageReceived.Raise(frame);
        } catch (const std::exception& error) {
            Log::Warning(Prefixed("MessageReceived handler threw: ") + error.what());
        }
        // Tested once after the listeners and again after HandleServerMessage, since either can
        // end the binding or the client.
        if (!*alive || _bindingGen != binding) {
            return;
        }
        HandleServerMessage(frame);
        if (!*alive) {
            return;
        }
        if (_bindingGen != binding) {
            // A handler signed out or switched accounts: the rest of the batch was read for
            // the session that has just ended.
            Log::Info(Prefixed("Binding changed mid-batch; dropping the frames read for it"));
            return;
        }
    }
    if (_isConnected) {
        _pingTimer += unscaledDeltaSeconds;
        if (_pingTimer >= PingIntervalSec) {
            // Set to zero instead of reduced by the interval, so one very long step sends a single
            // ping and not a burst.
            _pingTimer = 0.0f;
            SendPing();
        }
    }
    // With 1.0 second left and steps of 0.4 the timer goes to 0.6, 0.2 and -0.2, so the retry
    // comes on the third step.
    if (_reconnectTimer >= 0.0f) {
        _reconnectTimer -= unscaledDeltaSeconds;
        if (_reconnectTimer <= 0.0f) {
            // Disarmed before connecting, because ConnectServer may schedule a new retry at once
            // and a later reset would wipe it.
            _reconnectTimer = -1.0f;
            if (!_isConnected && !_isConnecting && !_boundUid.empty() && _autoReconnect) {
                ConnectServer(_boundUid);
            }
        }
    }
}

void LambdaServerConnect::Toast(const std::string& text) const {
    // Logged even when no hook is set, so the text is not lost.
    Log::Info(Prefixed("toast: ") + text);
    if (const ToastHook& toast = TheHooks().toast) {
        toast(text, ToastSeconds);
    }
}

std::string LambdaServerConnect::SceneName() {
    if (const SceneNameSource& source = TheHooks().sceneName) {
        return source();
    }
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // Gives "" when there is no runtime or no active scene, for instance while none is loaded.
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        return "";
    }
    return runtime->ActiveScene()->Name();
}

std::int64_t LambdaServerConnect::UtcNow() const {
    if (const UtcClock& clock = TheHooks().utcClock) {
        return clock();
    }
    // Unless a clock was set, the time comes from the system; a replacement has to use the same
    // unit.
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace Hobnook::Backend
