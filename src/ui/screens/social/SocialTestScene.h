#pragma once

// A social screens world: the UI kit scene with a UI manager, the real
// templates of the social popups, a main-thread task scheduler, recorded
// toasts and analytics, and a started backend client over a scripted HTTP
// fake (answers per action, or per action and one parameter; requests may
// be held and released) with an in-memory save and a signed-in player.
// Every static is put back afterwards.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/SocialData.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/http/IHttpClient.h"
#include "platform/ui/canvas/RectTransform.h"
#include "save/SaveData.h"
#include "save/profile/ProfileTestFixture.h"
#include "save/profile/UserData.h"
#include "ui/screens/social/SocialScreens.h"
#include "ui/toolkit/ScreenTestScene.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class SocialHttpFake : public Platform::Http::IHttpClient {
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
        _paramAnswers[function + "|" + param + "=" + value] = {status, std::move(body)};
        _paramNames[function] = param;
    }
    // The next request of the action waits for Release.
    void Hold(const std::string& function) { ++_holds[function]; }

    Platform::Async::Task<Platform::Http::HttpResult> Send(Platform::Http::HttpRequest request,
                                                           Platform::Async::CancellationToken = {}) override {
        const nlohmann::json envelope = nlohmann::json::parse(request.body);
        const std::string function = envelope.value("function", "");
        const nlohmann::json params = nlohmann::json::parse(envelope.value("params", "{}"));
        sent.push_back({function, params});
        if (_holds[function] > 0) {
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
            return Platform::Async::FromResult(Result(400, R"({"message":"unscripted"})"));
        }
        return Platform::Async::FromResult(Result(answer->second.first, answer->second.second));
    }

    // Releases the oldest held request of the action.
    void Release(const std::string& function, int status, std::string body) {
        auto& waiting = _pending[function];
        ASSERT_FALSE(waiting.empty()) << "no held request of " << function;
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

class SocialTestScene : public ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        WriteShippedPanelSettings();
        ToolkitTemplates::Reset();
        RegisterShippedTemplates({"Friends", "FriendRequests", "FindFriends", "FriendRow", "PersonRow"});
        manager = &UIManager::Instance();
        SocialScreens::ResetStatics();
        Hobnook::Backend::SocialData::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();

        StartDevice("device-A");
        Platform::Engine::Preferences::SetStore(profilePrefs);
    }

    void TearDown() override {
        DestroyManager();
        runtime.RunFrame();
        scheduler.RunUntilIdle();
        api.reset();
        SocialScreens::ResetStatics();
        Hobnook::Backend::SocialData::ResetStatics();
        Hobnook::Net::Session::LobbySessionIntent::Clear();
        Platform::Engine::Preferences::SetStore(nullptr);
        ToolkitTemplates::Reset();
        ScreenTestScene::TearDown();
    }

    void StartBackend() {
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    void SignIn(const std::string& uid = "me-1", const std::string& name = "Cook") {
        Hobnook::Save::UserData::SetCurrentUser(std::make_shared<Hobnook::Save::UserData>(uid, name, "Male"));
        Hobnook::Save::SaveData::SetUserId(uid);
        Hobnook::Save::SaveData::SetUserToken("token-1");
    }

    template <typename T>
    T* Open() {
        auto* popup = T::Build(*manager->PopupRoot())->template GetComponent<T>();
        manager->PushPopup(popup, 0);
        Settle();
        return popup;
    }

    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> profilePrefs =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    SocialHttpFake http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
};

}  // namespace HN::UI::Screens::Testing
