#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/ServerResponse.h"
#include "platform/async/AsyncSemaphore.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/http/IHttpClient.h"

namespace Hobnook::Backend {

class ILambdaAnalytics;
class ILambdaSessionProvider;
class ISessionGuard;

// The game's one client of its backend's action endpoint. Every action is
// one POST of a JSON envelope; every reply, success or failure, comes back
// as one ServerResponse, never as an exception for an ordinary failure. At
// most 15 exchanges are in flight; later ones wait their turn in order.
// While the backend seems out of reach it probes the endpoint every 6 s.
//
// One per process, made by the app shell and kept until the process ends;
// requests still in flight when it goes end with an error instead of
// touching it. Main thread only. The HTTP client must outlive it.
class LambdaAPI {
public:
    static constexpr int HttpRequestPoolSize = 15;
    static constexpr int HttpDefaultTimeoutSeconds = 20;
    static constexpr int HttpCreateUserTimeoutSeconds = 8;
    static constexpr int HttpCreateUserMaxRetries = 1;
    static constexpr std::chrono::milliseconds HttpCreateUserRetryDelay{350};
    static constexpr std::chrono::seconds OfflineReprobeInterval{6};
    static constexpr std::chrono::seconds ReprobeTimeout{8};
    static constexpr int MaxMessageLength = 100;
    static constexpr const char* CreateUserFunction = "createUser";

    explicit LambdaAPI(Platform::Http::IHttpClient& http);
    ~LambdaAPI();
    LambdaAPI(const LambdaAPI&) = delete;
    LambdaAPI& operator=(const LambdaAPI&) = delete;

    // The live client, or null.
    static LambdaAPI* Instance();

    // Takes the endpoint and becomes the live client. False (and nothing
    // changes) when another client is live: the caller then discards this one.
    bool Start(std::string serverUrl);
    // The same with LambdaConfig's endpoint.
    bool Start();
    // The engine's enable state: re-probing runs only while enabled;
    // enabling while offline starts it.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }

    const std::string& ServerUrlEndpoint() const { return _serverUrlEndpoint; }
    bool IsOnline() const { return _isOnline; }
    bool IsReprobing() const { return _reprobe != nullptr; }
    int FreeRequestSlots() const { return _httpSlots->CurrentCount(); }

    // Hooks, read when needed. Null restores the doing-nothing default
    // (for the guard: none).
    void SetSessionProvider(ILambdaSessionProvider* provider);
    void SetSessionGuard(ISessionGuard* guard) { _sessionGuard = guard; }
    void SetAnalytics(ILambdaAnalytics* analytics);
    // Turns a toast text into the player's language; the app's table by default.
    void SetTranslator(std::function<std::string(std::string_view)> translator);

    // (message, isError): a toast request, the text already localised.
    Platform::Engine::EngineEvent<const std::string&, bool> NotificationRequested;
    // Raised once each time IsOnline flips, with the new value.
    Platform::Engine::EngineEvent<bool> ConnectivityChanged;

    // The one request road. parametersJson is compact JSON text (normally an
    // object; empty text stands for {}); showNoti asks for a toast on failure.
    // Only an unexpected fault fails the task.
    Platform::Async::Task<ServerResponse> CallLambdaBaseAsync(std::string funcName,
                                                              std::string parametersJson, bool showNoti);
    // Fire and forget: nothing the road does, not even an unexpected fault,
    // reaches the caller or ends the process; faults are logged.
    void CallLambdaDetached(std::string funcName, std::string parametersJson, bool showNoti);

    // The signed-in player's id, else the saved one (trimmed, never "null");
    // empty, with an error line, when neither is usable.
    std::string GetCurrentUid() const;
    // The saved token as the provider gives it.
    std::string GetToken() const;

    // Failure handling, also used by the presigned transfers that share the
    // slots.
    void EmitNotification(const std::string& message, bool isError);
    void UpdateConnectivity(bool online);
    Platform::Async::AsyncSemaphore& RequestSlots() { return *_httpSlots; }

private:
    struct HttpOutcome {
        std::optional<std::string> error;
        std::string errorName;
        int responseCode = 0;
        std::string body;
    };
    struct UrlCallResult {
        std::optional<std::string> error;
        std::string rawBody;
        bool success = false;
        std::string body;
    };
    struct Reprobe;

    Platform::Async::Task<UrlCallResult> CallFuncWithUrlAsync(std::string funcName,
                                                              std::string parametersJson);
    Platform::Async::Task<HttpOutcome> BuildHttpRequestAsync(std::string url, std::string data,
                                                             std::string funcName);
    ServerResponse InterpretSuccess(const std::string& funcName, const std::string& body, bool showNoti);
    ServerResponse HandleErrorResponse(const std::string& funcName, const UrlCallResult& result,
                                       bool showNoti);

    void StartReprobe();
    void StopReprobe();
    Platform::Async::Task<void> RunReprobeLoop(std::shared_ptr<Reprobe> reprobe);

    ILambdaSessionProvider& Session() const { return *_sessionProvider; }
    ILambdaAnalytics& Analytics() const { return *_analytics; }

    Platform::Http::IHttpClient& _http;
    std::string _serverUrlEndpoint;
    bool _isOnline = true;
    bool _enabled = true;
    bool _started = false;
    std::shared_ptr<Platform::Async::AsyncSemaphore> _httpSlots;
    // Shared with the coroutines in flight, which stop touching the client
    // once it has gone.
    std::shared_ptr<bool> _alive;
    std::shared_ptr<Reprobe> _reprobe;
    ILambdaSessionProvider* _sessionProvider;
    ILambdaAnalytics* _analytics;
    ISessionGuard* _sessionGuard = nullptr;
    std::function<std::string(std::string_view)> _translator;
};

}  // namespace Hobnook::Backend
