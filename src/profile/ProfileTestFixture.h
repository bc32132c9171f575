/*
 * Lets a test drive the backend client without a network: the client's requests reach
 * ActionHttpClient, which records them and answers from scripts, while ProfileSession supplies the
 * uid and token from the current user and the save. The fixture wires these together with a clock,
 * a preference store and a toast list that the test controls or reads. A test scripts answers,
 * signs a user in, starts a task and lets Run drive the scheduler; a held request has to be
 * released before its task can finish.
 */
#pragma once

// A profile test world: a started backend client over an HTTP fake that
// answers by action name (and can hold a reply back), an in-memory save and
// preference store, a manual real-time clock, and every static put back.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerConfigCache.h"
#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/http/IHttpClient.h"
#include "profile/ISessionCleanup.h"
#include "profile/ProfileToast.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"

namespace Hobnook::Save::Testing {

// Answers each action from its script (or, for one parameter's value, from
// its own script first); a held action waits until released.
class ActionHttpClient : public Platform::Http::IHttpClient {
public:
    struct Sent {
        std::string function;
        nlohmann::json params;
    };

    // Every later request of the action gets this answer.
    void Answer(const std::string& function, int status, std::string body) {
        _answers[function] = {status, std::move(body)};
    }
    // Requests of the action whose parameter has that value get this answer first.
    void AnswerWhen(const std::string& function, const std::string& param, const std::string& value,
                    int status, std::string body) {
        // The key joins action, parameter and value: action "A" with parameter "p" of value "1"
        // becomes "A|p=1".
        _paramAnswers[function + "|" + param + "=" + value] = {status, std::move(body)};
        // Only one parameter name is kept for an action, so all of its value scripts have to use
        // the same parameter.
        _paramNames[function] = param;
    }
    // The next request of the action waits for Release.
    void Hold(const std::string& function) { ++_holds[function]; }

    // Goes through hold, value script and general script in that order and returns at the first
    // that applies. The cancellation token is not looked at, so a held request ends only through
    // Release.
    Platform::Async::Task<Platform::Http::HttpResult> Send(Platform::Http::HttpRequest request,
                                                           Platform::Async::CancellationToken = {}) override {
        const nlohmann::json envelope = nlohmann::json::parse(request.body);
        const std::string function = envelope.value("function", "");
        // The parameters are JSON text inside the JSON envelope, hence the second parse.
        const nlohmann::json params = nlohmann::json::parse(envelope.value("params", "{}"));
        sent.push_back({function, params});
        if (_holds[function] > 0) {
            // Each Hold covers one request: after two calls the first two requests wait and the
            // third is answered at once.
            --_holds[function];
            Platform::Async::TaskCompletionSource<Platform::Http::HttpResult> source;
            _pending[function].push_back(source);
            return source.Task();
        }
        if (const auto name = _paramNames.find(function); name != _paramNames.end()) {
            const std::string value = params.value(name->second, "");
            if (const auto hit = _paramAnswers.find(function + "|" + name->second + "=" + value);
                hit != _paramAnswers.end()) {
                return Platform::Async::FromResult(Result(hit->second.first, hit->second.second));
            }
        }
        const auto answer = _answers.find(function);
        if (answer == _answers.end()) {
            // An action nobody scripted gets an error reply at once, so a forgotten script shows
            // up as a failed request and not as a hang.
            return Platform::Async::FromResult(Result(400, R"({"message":"unscripted"})"));
        }
        return Platform::Async::FromResult(Result(answer->second.first, answer->second.second));
    }

    // Releases the oldest held request of the action.
    void Release(const std::string& function, int status, std::string body) {
        auto& waiting = _pending[function];
        ASSERT_FALSE(waiting.empty()) << "no held request of " << function;
        // The entry leaves the queue before it is completed, so code resumed by the answer can
        // hold or release further requests of the same action.
        const auto source = waiting.front();
        waiting.pop_front();
        source.TrySetResult(Result(status, std::move(body)));
    }
    int Held(const std::string& function) { return static_cast<int>(_pending[function].size()); }

    int Count(const std::string& function) const {
        int count = 0;
        for (const Sent& one : sent) {
            count += one.function == function ? 1 : 0;
        }
        return count;
    }
    // The pointer goes into sent, so the next request may invalidate it; it is null when the
    // action was never requested.
    const Sent* Last(const std::string& function) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->function == function) {
                return &*it;
            }
        }
        return nullptr;
    }

    std::vector<Sent> sent;

private:
    // An error status is still wrapped as an answer, so the client sees a server reply and not a
    // failed connection.
    static Platform::Http::HttpResult Result(int status, std::string body) {
        Platform::Http::HttpResponse response;
        response.status = status;
        response.body = std::move(body);
        return Platform::Http::HttpResult::Answer(std::move(response));
    }

    std::map<std::string, std::pair<int, std::string>> _answers;
    std::map<std::string, std::pair<int, std::string>> _paramAnswers;
    std::map<std::string, std::string> _paramNames;
    std::map<std::string, int> _holds;
    std::map<std::string, std::deque<Platform::Async::TaskCompletionSource<Platform::Http::HttpResult>>>
        _pending;
};

// The app's session provider: the current profile's uid, the saved token.
class ProfileSession : public Backend::ILambdaSessionProvider {
public:
    std::string GetCurrentUid() const override {
        const auto user = UserData::CurrentUser();
        return user ? user->Uid() : std::string();
    }
    std::string GetSavedUserId() const override { return SaveData::GetUserId(); }
    std::string GetUserToken() const override { return SaveData::GetUserToken(); }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// Counts the calls to disconnect the push connection. The fixture does not install it; a test that
// needs it has to do that.
class FakeSessionCleanup : public ISessionCleanup {
public:
    int disconnects = 0;

    void DisconnectPushIfConnected() override { ++disconnects; }
};

struct ShownToast {
    std::string text;
    float seconds = 0;
};

class ProfileTestFixture : public ::testing::Test {
protected:
    static constexpr const char* Url = "https://backend.test/";

    void SetUp() override {
        files = Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);

        UserData::ResetStatics();
        UserData::SetRealtimeClock([this] { return realtime; });
        SessionGuard::ResetStatics();
        ProfileToast::Install([this](const std::string& text, float seconds) {
            toasts.push_back({text, seconds});
        });

        api = std::make_unique<Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start(Url));
        api->SetSessionProvider(&session);
        // Texts come back untranslated, so tests can compare them as the code wrote them.
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    void TearDown() override {
        // The client goes before the statics it may use. The clock and the toast handler capture
        // this fixture, so they must not stay behind for the next test.
        api.reset();
        SessionGuard::ResetStatics();
        ProfileToast::ResetStatics();
        UserData::ResetStatics();
        Backend::CurrentBackendAccount::ResetStatics();
        Backend::ServerConfigCache::ResetStatics();
        Config::AccessorySelectionBridge::Reset();
        Config::GeneratedAccessoryCatalog::Reset();
        Platform::Engine::Preferences::SetStore(nullptr);
        SaveData::ResetStatics();
    }

    // A signed-in player with this wallet, made current.
    std::shared_ptr<UserData> SignIn(const std::string& uid, int coin = 0, int gem = 0) {
        // Sets up the local profile only; no token is written here, so a test that needs one has
        // to save it itself.
        auto user = std::make_shared<UserData>(uid, "Cook", "Male");
        user->SetCoin(coin);
        user->SetGem(gem);
        UserData::SetCurrentUser(user);
        return user;
    }

    template <typename T>
    T Run(const Platform::Async::Task<T>& task) {
        // Nothing here waits for real time, so the task has to be finished once the scheduler is
        // idle; a request still held makes this fail. On failure the result is T{}.
        scheduler.RunUntilIdle();
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    std::shared_ptr<MemorySaveFileSystem> files;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    ActionHttpClient http;
    ProfileSession session;
    std::unique_ptr<Backend::LambdaAPI> api;
    double realtime = 0.0;
    std::vector<ShownToast> toasts;
};

}  // namespace Hobnook::Save::Testing
