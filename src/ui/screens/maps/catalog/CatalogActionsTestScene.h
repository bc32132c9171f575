/*
 * Gives catalog tests manual control over the work that a screen starts. SetUp installs the
 * overlay and backend client on top of the base scene, and OpenWith opens the screen with loaders
 * whose tasks stay pending until a test completes the matching entry in pictures or downloads. The
 * counters and id lists record what the screen asked for. TearDown abandons whatever is still
 * pending and lets the scheduler drain before the client and the overlay go away.
 */
#pragma once

// The catalog world of CatalogTestScene plus a backend client over an HTTP
// fake answering by action name (requests can be held), a loading overlay
// that really shows, held preview pictures the test hands out, and a
// recording editor opener. Every static is put back afterwards.

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture2D.h"
#include "profile/ProfileTestFixture.h"
#include "ui/screens/maps/catalog/CatalogTestScene.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "HobnookBuildPaths.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace HN::UI::Screens::Testing {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

// Toasts and one loading overlay at a time, as the app's presenter keeps them.
class ShowingOverlay : public Hobnook::Core::IOverlayPresenter {
public:
    // The display time is dropped; tests see the messages in call order.
    void EnqueueNotification(const std::string& message, float) override { toasts.push_back(message); }
    Platform::Engine::GameObject* SpawnLoadingScene() override {
        // Counts calls, not objects: two spawns in a row give spawns == 2 but return the same
        // overlay.
        ++spawns;
        if (overlay == nullptr) {
            overlay = Platform::Engine::GameObject::Create("LoadingOverlay");
        }
        return overlay;
    }
    void DestroyLoadingScene() override {
        // Counted even when no overlay exists, so spawns and destroys need not match.
        ++destroys;
        if (overlay != nullptr) {
            Platform::Engine::Object::DestroyImmediate(overlay);
            overlay = nullptr;
        }
    }
    // No scene change is waited for; the overlay goes at once and the call counts in destroys.
    void DestroyLoadingSceneOnNextSceneChange() override { DestroyLoadingScene(); }
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return overlay; }

    Platform::Engine::GameObject* overlay = nullptr;
    int spawns = 0;
    int destroys = 0;
    std::vector<std::string> toasts;
};

// Answers that stay the same for the whole test: the current and the saved user are both uid-1,
// and the room has no members.
class FixedSession : public Hobnook::Backend::ILambdaSessionProvider {
public:
    std::string GetCurrentUid() const override { return "uid-1"; }
    std::string GetSavedUserId() const override { return "uid-1"; }
    std::string GetUserToken() const override { return "null"; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

class CatalogActionsTestScene : public CatalogTestScene {
protected:
    void SetUp() override {
        CatalogTestScene::SetUp();
        Hobnook::Core::Utils::SetOverlayPresenter(&overlay);
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        // A failure here leaves SetUp at once, and the test framework then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
    }

    void TearDown() override {
        // Pending sources are abandoned before the manager is destroyed, so no task is left
        // waiting for a result that the test never gave.
        for (auto& [id, waiting] : pictures) {
            waiting.Abandon();
        }
        pictures.clear();
        for (auto& waiting : downloads) {
            waiting.Abandon();
        }
        downloads.clear();
        DestroyManager();
        // One more frame and a drained scheduler let leftover continuations finish while api and
        // the overlay presenter are still in place. Resetting either of them earlier would let
        // late work run without it.
        Frame(0.02f);
        scheduler.RunUntilIdle();
        api.reset();
        Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
        CatalogTestScene::TearDown();
    }

    // Lists `maps` on every tab (owned maps: none) and opens the catalog
    // with held pictures, a recording editor opener and held downloads.
    CreateMapListScreen* OpenWith(Json maps, CreateMapListTab tab = CreateMapListTab::Browse) {
        // The lambda is stored in the source and answers after OpenWith has returned, so maps is
        // captured by value. Owned requests get two empty lists whatever maps holds.
        source->answer = [maps](const FakeCatalogSource::Request& request) {
            if (request.kind == "owned") {
                return Ok({{"owned_ids", Json::array()}, {"maps", Json::array()}});
            }
            return Ok({{"maps", maps}});
        };
        CreateMapListScreen* screen = Open();
        screen->SetPreviewImageLoader([this](const std::string& mapId) {
            ++pictureRequests;
            // The first request for an id creates its source and a repeated one reuses it, so
            // pictureRequests can be 2 while pictures has one entry.
            return pictures[mapId].Task();
        });
        screen->SetOpenMapEditorOverride([this] { ++editorOpens; });
        // Both overrides feed the same queue and id list, so a test can't tell from these which of
        // the two was called.
        screen->SetMapDownloadOverrides(HeldDownload(), HeldDownload());
        if (tab != CreateMapListTab::Browse) {
            screen->SelectTab(tab);
            Settle(0.1f);
        }
        return screen;
    }

    CreateMapListScreen::MapDownloadOverride HeldDownload() {
        return [this](const std::string& mapId) {
            // Id and source are appended together, so downloadIds[i] belongs to downloads[i] until
            // a test removes an entry. The deque keeps references to earlier sources valid while
            // new ones are added at the end.
            downloadIds.push_back(mapId);
            return downloads.emplace_back().Task();
        };
    }

    // The creator is uid-9, not the session's uid-1, so the record describes someone else's map.
    // It is free, with both prices at zero.
    static Json MapRecord(const std::string& id, int likes = 4, bool liked = false) {
        return {{"mapId", id},          {"title", "Map " + id}, {"creatorName", "Maker"},
                {"creatorUserId", "uid-9"}, {"priceGems", 0},   {"priceCoins", 0},
                {"isFree", true},       {"version", 1},         {"likesCount", likes},
                {"liked", liked}};
    }

    // Clicks a remote row's select button.
    void Select(const std::string& mapId) {
        // A failed assertion returns from Select only; the calling test carries on unless it
        // checks for fatal failures.
        ASSERT_EQ(Click("Remote_" + mapId), Platform::UI::UiLayer::Document) << mapId;
        Settle(0.05f);
    }

    static std::shared_ptr<Platform::Render::Texture2D> Picture() {
        return std::make_shared<Platform::Render::Texture2D>(8, 4);
    }

    // The confirmation on top of the UI manager's stack, or none.
    ConfirmPopup* TopConfirm() const {
        // Looks at the topmost popup alone: a confirmation covered by another popup gives null, as
        // does having no manager or an empty stack.
        BasePopupPanel* top = manager != nullptr ? manager->TopPopup() : nullptr;
        return top != nullptr ? top->GetGameObject().GetComponent<ConfirmPopup>() : nullptr;
    }

    static std::string Reply(const Json& data) { return data.dump(); }

    ShowingOverlay overlay;
    Hobnook::Save::Testing::ActionHttpClient http;
    FixedSession session;
    // Built on http and given the address of session. Being declared after both, it would also be
    // destroyed before them if TearDown had not reset it.
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    // Keyed by map id, one source per map. Tests complete an entry to deliver that map's picture.
    std::map<std::string, Platform::Async::TaskCompletionSource<UgcMapDownload::PreviewResult>> pictures;
    std::deque<Platform::Async::TaskCompletionSource<Hobnook::Gameplay::Maps::UgcMapDownloadPayload>> downloads;
    std::vector<std::string> downloadIds;
    int pictureRequests = 0;
    int editorOpens = 0;
};

}  // namespace HN::UI::Screens::Testing
