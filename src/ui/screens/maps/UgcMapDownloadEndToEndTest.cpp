// A map and its picture published by one account on a fresh hobnook-devserver
// download for another through the game's own transfer code, over the
// server's TLS storage host on "localhost", which is allowed only through the
// test copy's "HN_MapDownloadHostAllowlist" preference.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "devserver/testing/DevServerProcess.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/image/ImageCodec.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "HobnookBuildPaths.h"
#include "gameplay/maps/AuthoredKitchenTestMap.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::Testing::AuthoredKitchenMapJson;

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Gameplay::Maps::UgcPeerMapAgreement;
using nlohmann::json;

constexpr std::chrono::milliseconds ReplyLimit(20000);

std::string Png(int width, int height) {
    Platform::Image::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 90);
    const auto png = Platform::Image::ImageCodec::EncodePng(image);
    return png ? std::string(png->begin(), png->end()) : std::string();
}

class CopySession : public Hobnook::Backend::ILambdaSessionProvider {
public:
    std::string uid;
    std::string token = "null";
    std::string GetCurrentUid() const override { return uid; }
    std::string GetSavedUserId() const override { return uid.empty() ? "null" : uid; }
    std::string GetUserToken() const override { return token; }
    std::string GetAdminKey() const override { return ""; }
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

class UgcMapDownloadEndToEndTest : public ::testing::Test {
protected:
    UgcMapDownloadEndToEndTest() : http(server.TrustingHttpOptions()), api(http) {}

    void SetUp() override {
        ASSERT_TRUE(server.IsRunning()) << "the server did not report its ports";
        server.PointClientsAtIt(&preferences);
        ASSERT_TRUE(api.Start());
        // As the backend service wires it at start-up.
        UgcMapSecurity::SetPreferenceStore(&preferences);
        UgcMapDownload::SetHttpClient(&http);
        api.SetUploadHostAllowed([](const std::string& host) { return UgcMapSecurity::IsHostAllowed(host); });
        api.NotificationRequested.Subscribe([this](const std::string& text, bool) { toasts.push_back(text); });
        SignUp(creator, "Creator");
        SignUp(player, "Player");
    }

    void TearDown() override {
        UgcMapDownload::SetHttpClient(nullptr);
        UgcMapSecurity::SetPreferenceStore(nullptr);
        Hobnook::Backend::LambdaConfig::ResetStatics();
        if (server.IsRunning()) {
            EXPECT_TRUE(server.Stop());
        }
    }

    template <typename T>
    T Wait(const Platform::Async::Task<T>& task) {
        // The transfer watcher polls every 16 ms on the main dispatcher's clock, which this
        // scheduler moves by hand while the real client works on its own thread.
        const auto deadline = std::chrono::steady_clock::now() + ReplyLimit;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            if (!scheduler.Dispatcher().PumpUntil([&] { return task.IsCompleted(); }, std::chrono::milliseconds(4))) {
                scheduler.Advance(std::chrono::milliseconds(16));
            }
        }
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsSucceeded());
        return task.IsSucceeded() ? task.Result() : T{};
    }

    static json Data(const ServerResponse& response) {
        return response.JsonData() != nullptr ? json::parse(response.JsonData()->dump()) : json();
    }

    void SignUp(CopySession& copy, const std::string& name) {
        api.SetSessionProvider(&copy);
        const ServerResponse created = Wait(api.CreateUser(name, "Male", "", ""));
        ASSERT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        copy.uid = Data(created)["userData"].value("uid", "");
        copy.token = Data(created).value("tempToken", "");
        ASSERT_FALSE(copy.uid.empty());
    }

    LambdaAPI& As(CopySession& copy) {
        api.SetSessionProvider(&copy);
        return api;
    }

    std::string Publish(const std::string& title, int gems, const std::string& map, const std::string& preview) {
        const ServerResponse urls = Wait(As(creator).GetMapUploadUrls("new", !preview.empty(), 300));
        EXPECT_TRUE(urls.IsSuccess()) << urls.ErrorMessage();
        const json data = Data(urls);
        const auto sent = Wait(api.UploadToPresignedUrlAsync(data.value("mapUploadUrl", ""), map,
                                                             {{"Content-Type", "application/json"}}));
        EXPECT_TRUE(sent.IsSuccess()) << sent.Error.value_or("");
        bool hasPreview = false;
        if (!preview.empty()) {
            const auto png = Wait(api.UploadToPresignedUrlAsync(data.value("previewUploadUrl", ""), preview,
                                                                {{"Content-Type", "image/png"}}));
            EXPECT_TRUE(png.IsSuccess()) << png.Error.value_or("");
            hasPreview = png.IsSuccess();
        }
        const std::string id = data.value("mapId", "");
        const ServerResponse finalized = Wait(api.FinalizePublishMap(title, id, gems, 0, hasPreview));
        EXPECT_TRUE(finalized.IsSuccess()) << finalized.ErrorMessage();
        return id;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::MemoryPreferenceStore preferences;
    DevServerProcess server;
    Platform::Http::CurlHttpClient http;
    LambdaAPI api;
    CopySession creator;
    CopySession player;
    std::vector<std::string> toasts;
};

TEST_F(UgcMapDownloadEndToEndTest, APublishedMapAndItsPreviewDownloadAndVerifyForAnotherAccount) {
    ASSERT_EQ(preferences.GetString(UgcMapSecurity::DownloadAllowlistPrefsKey, ""), "localhost");
    const std::string map = AuthoredKitchenMapJson();
    ASSERT_FALSE(map.empty());
    const std::string hash = UgcPeerMapAgreement::ComputeContentHash(map);
    const std::string id = Publish("Kitchen", 0, map, Png(64, 32));
    ASSERT_FALSE(id.empty());

    As(player);
    const UgcMapDownload::Result plain = Wait(UgcMapDownload::DownloadByMapIdAsync(id));
    ASSERT_TRUE(plain.Ok()) << plain.error.value_or("");
    EXPECT_EQ(*plain.json, map);

    const auto verified = Wait(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(id, hash));
    EXPECT_TRUE(verified.Allowed) << verified.Reason;
    EXPECT_EQ(verified.Json, map);
    EXPECT_EQ(verified.ContentHash, hash);

    const auto other = Wait(UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(id, "0123456789abcdef"));
    EXPECT_FALSE(other.Allowed);
    EXPECT_TRUE(other.Json.empty());
    EXPECT_EQ(other.Reason, "room map hash mismatch downloaded='" + hash + "' expected='0123456789abcdef'");

    const UgcMapDownload::PreviewResult preview = Wait(UgcMapDownload::DownloadPreviewByMapIdAsync(id));
    ASSERT_TRUE(preview.Ok()) << preview.error;
    EXPECT_EQ(preview.texture->Width(), 64);
    EXPECT_EQ(preview.texture->Height(), 32);
    EXPECT_TRUE(toasts.empty());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("sig="), std::string::npos) << line.text;
    }
}

TEST_F(UgcMapDownloadEndToEndTest, APaidUnownedMapIsASoftDenialWithoutToast) {
    const std::string id = Publish("Paid", 10, AuthoredKitchenMapJson(), "");
    As(player);
    const auto probe = Wait(UgcMapDownload::ProbeNormalDownloadCapabilityByMapIdAsync(id));
    EXPECT_FALSE(probe.Allowed);
    EXPECT_TRUE(probe.ExplicitlyDenied);
    EXPECT_EQ(probe.Reason, "paid map is not owned by this account");
    const auto verified = Wait(
        UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(id, UgcPeerMapAgreement::ComputeContentHash(AuthoredKitchenMapJson())));
    EXPECT_TRUE(verified.ExplicitlyDenied);
    EXPECT_TRUE(verified.Json.empty());
    EXPECT_EQ(Wait(UgcMapDownload::DownloadByMapIdAsync(id)).error, "no map download URL in response");
    EXPECT_TRUE(toasts.empty()) << toasts.front();
}

TEST_F(UgcMapDownloadEndToEndTest, WithoutThePreferenceTheDevServerIsNotAllowed) {
    const std::string id = Publish("Kitchen", 0, AuthoredKitchenMapJson(), "");
    preferences.DeleteKey(UgcMapSecurity::DownloadAllowlistPrefsKey);
    As(player);
    const UgcMapDownload::Result refused = Wait(UgcMapDownload::DownloadByMapIdAsync(id));
    EXPECT_EQ(refused.error, "download host not in allowlist: localhost");
}

}  // namespace
}  // namespace HN::UI::Screens
