#pragma once

// A map-catalog world: the UI kit scene over the packaged resources, a UI
// manager in a "MainMenu" scene, the draft store in this test's own folder,
// a main-thread task scheduler and a catalog source whose replies the test
// writes (at once, or later by hand). Every static is put back afterwards.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TestFolder.h"
#include "ui/screens/maps/catalog/CreateMapListScreen.h"
#include "ui/screens/maps/catalog/IUgcMapCatalogDataSource.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/ScreenTestScene.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens::Testing {

// Records every request. With `answer` set a request is answered at once;
// otherwise it waits in `pending` until the test completes it.
class FakeCatalogSource : public IUgcMapCatalogDataSource {
public:
    struct Request {
        std::string kind;
        int limit = 0;
        nlohmann::json lastKey;
        std::string period;
    };
    struct Pending {
        Request request;
        Platform::Async::TaskCompletionSource<Response> reply;
    };

    // The requests still waiting will never be answered: their waiting frames
    // go now instead of staying suspended for good (they hold this source).
    void AbandonPending() {
        for (const Pending& waiting : pending) {
            waiting.reply.Abandon();
        }
        pending.clear();
    }

    std::string CurrentUid() const override { return uid; }
    Platform::Async::Task<Response> GetOwnedMaps(int limit) override { return Ask({"owned", limit, {}, {}}); }
    Platform::Async::Task<Response> GetCreatedMaps(int limit, const nlohmann::json* lastKey) override {
        return Ask({"created", limit, Copy(lastKey), {}});
    }
    Platform::Async::Task<Response> GetLikedMaps(int limit, const nlohmann::json* lastKey) override {
        return Ask({"liked", limit, Copy(lastKey), {}});
    }
    Platform::Async::Task<Response> GetNewMaps(int limit, const nlohmann::json* lastKey) override {
        return Ask({"new", limit, Copy(lastKey), {}});
    }
    Platform::Async::Task<Response> GetTopMaps(int limit, const nlohmann::json* lastKey,
                                               const std::string& topPeriod) override {
        return Ask({"top", limit, Copy(lastKey), topPeriod});
    }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Request& request : requests) {
            kinds.push_back(request.kind);
        }
        return kinds;
    }

    std::string uid = "uid-1";
    std::function<Response(const Request&)> answer;
    std::vector<Request> requests;
    std::deque<Pending> pending;

private:
    static nlohmann::json Copy(const nlohmann::json* lastKey) { return lastKey != nullptr ? *lastKey : nullptr; }
    Platform::Async::Task<Response> Ask(Request request) {
        requests.push_back(request);
        if (answer) {
            return Platform::Async::FromResult(answer(request));
        }
        Pending& waiting = pending.emplace_back();
        waiting.request = std::move(request);
        return waiting.reply.Task();
    }
};

class CatalogTestScene : public ScreenTestScene {
protected:
    using Json = nlohmann::json;
    using Response = IUgcMapCatalogDataSource::Response;

    void SetUp() override {
        ScreenTestScene::SetUp();
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(dataFolder.Path());
        HNUIAssets::SetStore(&packaged);
        ToolkitTemplates::Reset();
        Hobnook::Gameplay::Maps::MapDraftStore::ResetSeams();
        Hobnook::Gameplay::Maps::MapFlowSession::ResetStatics();
        MapEditorNavigation::ResetStatics();
        runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("MainMenu");
        runtime.RunFrame();
        manager = &UIManager::Instance();
    }

    void TearDown() override {
        source->AbandonPending();
        DestroyManager();
        runtime.RunFrame();
        scheduler.RunUntilIdle();
        MapEditorNavigation::ResetStatics();
        MapEditorNavigation::SetEditorLauncher(nullptr);
        MapEditorNavigation::SetHudAttach(nullptr);
        CreateMapListScreen::ResetStatics();
        Hobnook::Gameplay::Maps::MapFlowSession::ResetStatics();
        Hobnook::Gameplay::Maps::MapDraftStore::ResetSeams();
        ToolkitTemplates::Reset();
        ScreenTestScene::TearDown();
        Platform::Engine::ApplicationPaths::Reset();
    }

    // The catalog over the fake source, shown as the manager's screen.
    CreateMapListScreen* Open() {
        Platform::Engine::GameObject* root = CreateMapListScreen::BuildWithSource(*manager->ScreenRoot(), source);
        manager->ShowScreen(root);
        Settle(0.1f);
        return root->GetComponent<CreateMapListScreen>();
    }

    // Map records "<prefix><first>" .. onwards, with a cursor while more follow.
    static Json Page(const std::string& prefix, int first, int count, bool more) {
        Json maps = Json::array();
        for (int i = first; i < first + count; ++i) {
            maps.push_back({{"mapId", prefix + std::to_string(i)},
                            {"title", "Map " + std::to_string(i)},
                            {"creatorName", "Maker"},
                            {"priceGems", 0},
                            {"priceCoins", 0},
                            {"isFree", true},
                            {"version", 1},
                            {"likesCount", i},
                            {"playCount", 2 * i}});
        }
        Json data = {{"maps", std::move(maps)}};
        if (more) {
            data["lastKey"] = {{"offset", first + count}};
        }
        return data;
    }
    static Response Ok(Json data) { return Response(std::move(data), ""); }
    static Response Error(const std::string& message) { return Response(Json(), message); }

    Platform::Engine::TestFolder dataFolder;
    Platform::Engine::ResourceStore packaged{HOBNOOK_RESOURCE_DIR};
    std::shared_ptr<FakeCatalogSource> source = std::make_shared<FakeCatalogSource>();
};

}  // namespace HN::UI::Screens::Testing
