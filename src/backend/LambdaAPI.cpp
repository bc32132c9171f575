#include "backend/LambdaAPI.h"

#include <chrono>
#include <exception>
#include <random>

#include <nlohmann/json.hpp>

#include "backend/ILambdaAnalytics.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/ISessionGuard.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaEnvelope.h"
#include "backend/LambdaErrorRules.h"
#include "backend/LambdaLog.h"
#include "backend/LogRedaction.h"
#include "backend/TextRules.h"
#include "backend/TransportFailureRules.h"
#include "core/Loc.h"
#include "platform/async/CanceledError.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/uri/Uri.h"
#include "save/SystemLocalTimeZone.h"

namespace Hobnook::Backend {

using Platform::Async::AsyncSemaphore;
using Platform::Async::CancellationSource;
using Platform::Async::CancellationToken;
using Platform::Async::Task;
using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResult;

namespace {

LambdaAPI* g_instance = nullptr;

constexpr const char* FunctionNameRequired = "Function name is required.";
constexpr const char* EndpointNotConfigured = "Server URL endpoint is not configured.";
constexpr const char* CannotParseResponse = "Cannot parse JSON response.";
constexpr const char* ClientGone = "The backend client was shut down.";
constexpr std::size_t ParseFailurePrefixLength = 40;

std::string WithoutQuotes(const std::string& endpoint) {
    return TextRules::RemoveAll(endpoint, "\"");
}

// No request of the action road follows a redirect: the body carries the
// session token, and passwords or the admin key for some actions, which a
// followed 307 or 308 would hand to wherever the Location points.
void RefuseRedirects(HttpRequest& request) {
    request.allowRedirect = nullptr;
    request.maxRedirects = 0;
}

LambdaAPI::UtcClock SystemUtcClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

LambdaAPI::RandomInt SeededRandom() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int minInclusive, int maxInclusive) {
        return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(*engine);
    };
}

const Save::ILocalTimeZone& DeviceTimeZone() {
    static const Save::SystemLocalTimeZone zone;
    return zone;
}

}  // namespace

struct LambdaAPI::Reprobe {
    CancellationSource cancel;
};

LambdaAPI::LambdaAPI(Platform::Http::IHttpClient& http)
    : _http(http),
      _httpSlots(std::make_shared<AsyncSemaphore>(HttpRequestPoolSize, HttpRequestPoolSize)),
      _alive(std::make_shared<bool>(true)),
      _sessionProvider(&NullLambdaSessionProvider::Instance()),
      _analytics(&NullLambdaAnalytics::Instance()),
      _translator([](std::string_view text) { return Core::Loc::Tr(text); }),
      _utcClock(SystemUtcClock()),
      _random(SeededRandom()),
      _localTimeZone(&DeviceTimeZone()) {}

LambdaAPI::~LambdaAPI() {
    StopReprobe();
    *_alive = false;
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

LambdaAPI* LambdaAPI::Instance() {
    return g_instance;
}

bool LambdaAPI::Start(std::string serverUrl) {
    if (g_instance != nullptr && g_instance != this) {
        return false;
    }
    g_instance = this;
    _started = true;
    _serverUrlEndpoint = std::move(serverUrl);
    // A loopback endpoint is a development server on this machine: calling it production would mislead.
    const std::optional<Platform::Uri::Uri> endpoint = Platform::Uri::Uri::Parse(_serverUrlEndpoint);
    const bool local = endpoint.has_value() && endpoint->IsLoopbackHost();
    LambdaLog::Green(std::string("LambdaAPI: Using ") + (local ? "local" : "PRODUCTION") +
                     " server URL: " + _serverUrlEndpoint);
    return true;
}

bool LambdaAPI::Start() {
    return Start(LambdaConfig::ServerUrl());
}

void LambdaAPI::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        StopReprobe();
    } else if (!_isOnline) {
        StartReprobe();
    }
}

void LambdaAPI::SetSessionProvider(ILambdaSessionProvider* provider) {
    _sessionProvider = provider != nullptr ? provider : &NullLambdaSessionProvider::Instance();
}

void LambdaAPI::SetAnalytics(ILambdaAnalytics* analytics) {
    _analytics = analytics != nullptr ? analytics : &NullLambdaAnalytics::Instance();
}

void LambdaAPI::SetTranslator(std::function<std::string(std::string_view)> translator) {
    if (translator) {
        _translator = std::move(translator);
    }
}

void LambdaAPI::SetUtcClock(UtcClock clock) {
    _utcClock = clock ? std::move(clock) : SystemUtcClock();
}

void LambdaAPI::SetRandomSource(RandomInt random) {
    _random = random ? std::move(random) : SeededRandom();
}

void LambdaAPI::SetLocalTimeZone(const Save::ILocalTimeZone* zone) {
    _localTimeZone = zone != nullptr ? zone : &DeviceTimeZone();
}

void LambdaAPI::SetUploadHostAllowed(UploadHostPredicate allowed) {
    _uploadHostAllowed = std::move(allowed);
}

std::int64_t LambdaAPI::UtcNow() const {
    return _utcClock();
}

int LambdaAPI::DrawRandom(int minInclusive, int maxInclusive) {
    return _random(minInclusive, maxInclusive);
}

Task<ServerResponse> LambdaAPI::Send(const char* funcName, const Json& parameters, bool showNoti) {
    return CallLambdaBaseAsync(funcName, LambdaJson::Write(parameters), showNoti);
}

std::string LambdaAPI::GetCurrentUid() const {
    const std::string current = Session().GetCurrentUid();
    if (LambdaEnvelope::IsUsableId(current)) {
        return TextRules::Trim(current);
    }
    const std::string saved = Session().GetSavedUserId();
    if (LambdaEnvelope::IsUsableId(saved)) {
        return TextRules::Trim(saved);
    }
    LambdaLog::Error("GetCurrentUid: No valid uid found in session provider.");
    return "";
}

std::string LambdaAPI::GetToken() const {
    return Session().GetUserToken();
}

Task<ServerResponse> LambdaAPI::CallLambdaBaseAsync(std::string funcName, std::string parametersJson,
                                                    bool showNoti) {
    if (funcName.empty()) {
        LambdaLog::Error(FunctionNameRequired);
        if (showNoti) {
            EmitNotification(FunctionNameRequired, true);
        }
        co_return ServerResponse::Failure(FunctionNameRequired);
    }
    const std::string parameters = LambdaEnvelope::InjectDefaultToken(parametersJson, GetToken());
    const std::shared_ptr<AsyncSemaphore> slots = _httpSlots;
    const std::shared_ptr<bool> alive = _alive;

    co_await slots->WaitAsync();
    if (!*alive) {
        slots->Release();
        co_return ServerResponse::Failure(ClientGone);
    }
    // The slot is held for the exchange only, and freed on every way out
    // of it, before the answer is read.
    UrlCallResult result;
    std::exception_ptr fault;
    try {
        result = co_await CallFuncWithUrlAsync(funcName, parameters);
    } catch (...) {
        fault = std::current_exception();
    }
    slots->Release();
    if (fault) {
        std::rethrow_exception(fault);
    }
    if (!*alive) {
        co_return ServerResponse::Failure(ClientGone);
    }
    if (result.error) {
        co_return HandleErrorResponse(funcName, result, showNoti);
    }
    UpdateConnectivity(true);
    co_return InterpretSuccess(funcName, result.body, showNoti);
}

void LambdaAPI::CallLambdaDetached(std::string funcName, std::string parametersJson, bool showNoti) {
    const std::string name = "LambdaAPI." + funcName;
    try {
        Platform::Async::DetachedTask::Start(
            name, CallLambdaBaseAsync(std::move(funcName), std::move(parametersJson), showNoti));
    } catch (...) {
        LambdaLog::Error(
            name + " could not start: " + Platform::Async::DetachedTask::Describe(std::current_exception()));
    }
}

Task<LambdaAPI::UrlCallResult> LambdaAPI::CallFuncWithUrlAsync(std::string funcName,
                                                               std::string parametersJson) {
    const std::string envelope = LambdaEnvelope::Build(funcName, parametersJson);
    LambdaLog::Attention("Request (URL): " + funcName +
                         " with: " + LambdaEnvelope::LogForm(funcName, parametersJson));

    UrlCallResult result;
    if (_serverUrlEndpoint.empty()) {
        LambdaLog::Error("CallFuncWithUrlAsync: server_url_endpoint is empty!");
        result.error = EndpointNotConfigured;
        co_return result;
    }
    const std::shared_ptr<bool> alive = _alive;
    const HttpOutcome outcome =
        co_await BuildHttpRequestAsync(WithoutQuotes(_serverUrlEndpoint), envelope, funcName);
    if (!*alive) {
        result.error = ClientGone;
        co_return result;
    }

    if (outcome.error) {
        std::string text = "Lambda invocation (URL) " + funcName + " failed. " + *outcome.error;
        if (!outcome.errorName.empty()) {
            text += " (" + outcome.errorName + ")";
        }
        text += " Status code: " + std::to_string(outcome.responseCode);
        LambdaLog::Error(text + " " + *outcome.error);
        result.error = std::move(text);
        result.rawBody = outcome.body;
        co_return result;
    }
    if (outcome.responseCode == 200) {
        LambdaLog::Green("Server response for " + funcName + ": " +
                         LogRedaction::SanitizeResponseBodyForLog(outcome.body));
        result.success = true;
        result.body = outcome.body;
        co_return result;
    }
    const std::string statusText = "Lambda invocation (URL) " + funcName + " failed with status code " +
                                   std::to_string(outcome.responseCode) + ".";
    LambdaLog::Error(statusText);
    Analytics().TrackNetworkHttpErrorStatus(funcName, outcome.responseCode,
                                            outcome.responseCode > 499 ? "5xx" : "4xx");
    result.error = outcome.body.empty() ? statusText : outcome.body;
    result.rawBody = outcome.body;
    co_return result;
}

Task<LambdaAPI::HttpOutcome> LambdaAPI::BuildHttpRequestAsync(std::string url, std::string data,
                                                              std::string funcName) {
    const bool isCreateUser = funcName == CreateUserFunction;
    const int attemptsAllowed = isCreateUser ? 1 + HttpCreateUserMaxRetries : 1;
    const std::chrono::seconds timeout(isCreateUser ? HttpCreateUserTimeoutSeconds
                                                    : HttpDefaultTimeoutSeconds);
    const std::shared_ptr<bool> alive = _alive;

    HttpOutcome outcome;
    bool finished = false;
    int attempt = 1;
    while (!finished) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = url;
        request.headers = {{"Content-Type", LambdaEnvelope::ContentType}};
        request.body = data;
        request.timeout = timeout;
        RefuseRedirects(request);

        const HttpResult answer = co_await _http.Send(std::move(request));
        if (!*alive) {
            outcome.error = "Connection error: " + std::to_string(TransportFailureRules::ResultRequestFailed);
            finished = true;
        } else if (answer.Answered()) {
            outcome.responseCode = answer.response.status;
            outcome.body = answer.response.body;
            finished = true;
        } else {
            const int code = TransportFailureRules::MapTransportFailure(answer.failure, answer.error);
            const std::string name = TransportFailureRules::HttpResultName(code);
            const bool willRetry =
                TransportFailureRules::ShouldRetry(attempt, attemptsAllowed, code, answer.failure);
            Analytics().TrackNetworkTransportFailed(funcName, name, code, willRetry);
            if (willRetry) {
                LambdaLog::Attention("BuildHttpRequestAsync retrying " + funcName + " after " + name +
                                     " (attempt " + std::to_string(attempt) + "/" +
                                     std::to_string(attemptsAllowed) + ")");
                co_await Platform::Async::Delay(HttpCreateUserRetryDelay);
                ++attempt;
                if (!*alive) {
                    outcome.error =
                        "Connection error: " + std::to_string(TransportFailureRules::ResultRequestFailed);
                    finished = true;
                }
            } else {
                LambdaLog::Error("BuildHttpRequestAsync error: " + std::to_string(code) + " (" + name + ")");
                outcome.error = "Connection error: " + std::to_string(code);
                outcome.errorName = name;
                outcome.responseCode = answer.response.status;
                finished = true;
            }
        }
    }
    co_return outcome;
}

ServerResponse LambdaAPI::InterpretSuccess(const std::string& funcName, const std::string& body,
                                           bool showNoti) {
    std::optional<Json> parsed = LambdaJson::StringToJson(body);
    const bool hadRawErrorContent = parsed && LambdaJson::HasRawErrorContent(&*parsed);
    if (parsed && !hadRawErrorContent) {
        return ServerResponse::Success(std::move(*parsed));
    }
    const std::string sanitized = LogRedaction::SanitizeResponseBodyForLog(body);
    const std::string shown = hadRawErrorContent
                                  ? LogRedaction::SanitizeResponseBodyForLog(
                                        (*parsed)[LambdaJson::RawErrorContentKey].get<std::string>())
                                  : sanitized;
    const std::string message = std::string(CannotParseResponse) + " Raw content: " + shown;
    LambdaLog::Error(message);
    Analytics().TrackServerResponseParseFailed(
        funcName, TextRules::Utf16Prefix(sanitized, ParseFailurePrefixLength), hadRawErrorContent);
    if (showNoti) {
        EmitNotification(CannotParseResponse, true);
    }
    RequestFailed.Raise(funcName, message);
    return ServerResponse::Failure(message);
}

ServerResponse LambdaAPI::HandleErrorResponse(const std::string& funcName, const UrlCallResult& result,
                                              bool showNoti) {
    const std::string rawError = result.error.value_or("");
    LambdaErrorRules::SelectedError selected = LambdaErrorRules::SelectErrorText(rawError, result.rawBody);
    const std::string text = LambdaErrorRules::FinalizeErrorText(selected.text);
    const bool online = !LambdaErrorRules::IsNetworkErrorText(text);
    UpdateConnectivity(online);
    Analytics().TrackServerRequestFailed(funcName, text, 0, !online);
    if (showNoti && !LambdaErrorRules::IsSoftDenyMessage(rawError)) {
        EmitNotification(text, true);
    }
    if (_sessionGuard != nullptr && _sessionGuard->IsAuthInvalidationError(text)) {
        _sessionGuard->NotifySessionInvalidated(text);
    }
    RequestFailed.Raise(funcName, text);
    return ServerResponse::Failure(text, std::move(selected.jsonData));
}

void LambdaAPI::EmitNotification(const std::string& message, bool isError) {
    if (isError && LambdaErrorRules::IsSoftDenyMessage(message)) {
        return;
    }
    if (NotificationRequested.Count() == 0) {
        return;
    }
    NotificationRequested.Raise(_translator(message), isError);
}

void LambdaAPI::UpdateConnectivity(bool online) {
    if (online == _isOnline) {
        return;
    }
    _isOnline = online;
    ConnectivityChanged.Raise(online);
    if (online) {
        StopReprobe();
    } else {
        StartReprobe();
    }
}

void LambdaAPI::StartReprobe() {
    if (_reprobe != nullptr || !_enabled || !_started) {
        return;
    }
    _reprobe = std::make_shared<Reprobe>();
    Platform::Async::DetachedTask::Start("LambdaAPI re-probe", RunReprobeLoop(_reprobe));
}

void LambdaAPI::StopReprobe() {
    if (_reprobe == nullptr) {
        return;
    }
    // Cancelling also aborts the probe in flight.
    _reprobe->cancel.Cancel();
    _reprobe.reset();
}

Task<void> LambdaAPI::RunReprobeLoop(std::shared_ptr<Reprobe> reprobe) {
    const CancellationToken token = reprobe->cancel.Token();
    bool reachable = false;
    while (!reachable && !token.IsCancellationRequested()) {
        bool canceled = false;
        try {
            co_await Platform::Async::Delay(OfflineReprobeInterval, token);
        } catch (const Platform::Async::CanceledError&) {
            canceled = true;
        }
        if (!canceled && !_serverUrlEndpoint.empty()) {
            HttpRequest probe;
            probe.method = HttpMethod::Get;
            probe.url = WithoutQuotes(_serverUrlEndpoint);
            probe.timeout = ReprobeTimeout;
            RefuseRedirects(probe);
            const HttpResult answer = co_await _http.Send(std::move(probe), token);
            reachable = answer.Answered() && !token.IsCancellationRequested();
        }
    }
    // Once stopped, the client may be gone: only a probe that was not
    // cancelled may touch it.
    if (reachable) {
        UpdateConnectivity(true);
    }
}

}  // namespace Hobnook::Backend
