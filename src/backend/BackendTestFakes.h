#pragma once

// Fakes shared by the backend client's tests: a session provider, a fixed
// time zone, and a started client over the HTTP fake on a test scheduler.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/IBackendAccount.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/http/FakeHttpClient.h"
#include "save/ILocalTimeZone.h"

namespace Hobnook::Backend::Testing {

class FakeSession : public ILambdaSessionProvider {
public:
    std::string currentUid = "u1";
    std::string savedUid = "s1";
    std::string token = "null";
    std::string adminKey = "admin-key";
    std::vector<std::string> roomMembers;

    std::string GetCurrentUid() const override { return currentUid; }
    std::string GetSavedUserId() const override { return savedUid; }
    std::string GetUserToken() const override { return token; }
    std::string GetAdminKey() const override { return adminKey; }
    std::vector<std::string> GetRoomMemberUids() const override { return roomMembers; }
};

// A signed-in account that is only its identity: a uid and a sign-in generation.
class IdentityAccount : public IBackendAccount {
public:
    std::string uid = "u1";
    std::uint64_t generation = 1;

    std::string Uid() const override { return uid; }
    std::uint64_t SignInGeneration() const override { return generation; }
    int Coin() const override { return 0; }
    int Gem() const override { return 0; }
    std::int64_t WalletRevision() const override { return 0; }
    void ApplyWalletGrant(std::optional<int>, std::optional<int>) override {}
    void EnsureLevelOwnedLocally(int, int) override {}
};

class FixedTimeZone : public Save::ILocalTimeZone {
public:
    explicit FixedTimeZone(std::chrono::seconds offset) : _offset(offset) {}
    std::chrono::seconds UtcOffsetAt(std::chrono::local_seconds) const override { return _offset; }
    std::chrono::local_seconds LocalNow() const override {
        return std::chrono::local_seconds(std::chrono::seconds(1'735'700'000));
    }

private:
    std::chrono::seconds _offset;
};

// The HTTP fake whose script can be replaced: every SetReply starts a new
// script, and the requests of all scripts stay visible. Earlier fakes live
// on, so exchanges still in flight end normally.
class ScriptableHttpClient : public Platform::Http::IHttpClient {
public:
    ScriptableHttpClient() { _fakes.push_back(std::make_unique<Platform::Http::FakeHttpClient>()); }

    // The fake of the current script, for scripting several replies.
    Platform::Http::FakeHttpClient& Current() { return *_fakes.back(); }
    void SetReply(const std::string& url, Platform::Http::FakeHttpReply reply) {
        _fakes.push_back(std::make_unique<Platform::Http::FakeHttpClient>());
        Current().Script(url, std::move(reply));
    }

    Platform::Async::Task<Platform::Http::HttpResult> Send(
        Platform::Http::HttpRequest request, Platform::Async::CancellationToken token = {}) override {
        if (throwOnSend) {
            throw std::runtime_error("transfer pool exhausted");
        }
        return Current().Send(std::move(request), token);
    }

    // Every send throws before handing back a task: an unexpected fault.
    bool throwOnSend = false;

    std::vector<Platform::Http::HttpRequest> Requests() const {
        std::vector<Platform::Http::HttpRequest> all;
        for (const auto& fake : _fakes) {
            const std::vector<Platform::Http::HttpRequest> some = fake->Requests();
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }
    std::size_t RequestCount() const { return Requests().size(); }

private:
    std::vector<std::unique_ptr<Platform::Http::FakeHttpClient>> _fakes;
};

// One started client answering every request from the script; toasts and
// requests are kept for the test.
class BackendClientFixture : public ::testing::Test {
protected:
    static constexpr const char* Url = "https://backend.test/";
    static constexpr std::int64_t Now = 1'735'700'000;

    BackendClientFixture() : zone(std::chrono::hours(7)) { MakeClient(); }

    // A new started client in place of the current one.
    void MakeClient() {
        api.reset();
        api = std::make_unique<LambdaAPI>(http);
        api->Start(Url);
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
        api->SetLocalTimeZone(&zone);
        api->SetUtcClock([this] { return now; });
        api->SetRandomSource([this](int, int) { return randomValue; });
        api->NotificationRequested.Subscribe(
            [this](const std::string& text, bool) { toasts.push_back(text); });
    }

    // Runs the main thread until nothing is due and gives the task's value.
    template <typename T>
    T Run(Platform::Async::Task<T> task) {
        scheduler.RunUntilIdle();
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    void Answer(int status, std::string body) {
        http.SetReply(Url, Platform::Http::FakeHttpReply::Answer(status, std::move(body)));
    }

    // The last request's envelope, taken apart.
    nlohmann::ordered_json LastEnvelope() const {
        const std::vector<Platform::Http::HttpRequest> requests = http.Requests();
        if (requests.empty()) {
            return nullptr;
        }
        return nlohmann::ordered_json::parse(requests.back().body);
    }
    std::string LastFunction() const { return LastEnvelope().value("function", ""); }
    std::string LastParams() const { return LastEnvelope().value("params", ""); }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    ScriptableHttpClient http;
    FakeSession session;
    FixedTimeZone zone;
    std::int64_t now = Now;
    int randomValue = 4242;
    std::vector<std::string> toasts;
    std::unique_ptr<LambdaAPI> api;
};

}  // namespace Hobnook::Backend::Testing
