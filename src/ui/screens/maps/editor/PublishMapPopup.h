#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/maps/UgcPublishLifecycle.h"
#include "platform/async/Task.h"
#include "ui/screens/maps/editor/IMapEditorPublishDialog.h"
#include "ui/screens/maps/editor/MapEditorToolkitPopup.h"
#include "ui/screens/maps/editor/PublishPriceRules.h"

namespace Platform::Engine {
class Transform;
}
namespace Platform::Render {
class Sprite;
class Texture2D;
}  // namespace Platform::Render
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Image;
class Label;
class TextField;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

class IPublishMapBackend;

// The map editor's publish dialog: the creator names the map, prices it in
// coins or gems (or leaves it free) and publishes it with its preview
// picture. An attempt first sends the map and picture in one "publishMap";
// when that fails it goes through presigned storage ("getMapUploadUrls", a
// PUT of the JSON and of the PNG, "finalizePublishMap"). Every attempt has a
// generation of the publish lifecycle, so the late replies of an abandoned or
// superseded attempt change nothing. On success the draft is marked
// published and the game returns to the main menu with the catalog to open.
//
// PublishFinished is raised exactly once per attempt (true only after a
// publish), and once with false when the dialog closes before any attempt.
// Main thread only.
class PublishMapPopup : public MapEditorToolkitPopup, public IMapEditorPublishDialog {
public:
    using CurrencyType = PublishPriceRules::CurrencyType;
    using Lifecycle = Hobnook::Gameplay::Maps::UgcPublishLifecycle;

    static constexpr const char* ObjectName = "PublishMapPopup";
    static constexpr const char* Title = "Publish map";
    static constexpr int GemMin = PublishPriceRules::GemMin;
    static constexpr int GemMax = PublishPriceRules::GemMax;
    static constexpr int CoinMin = PublishPriceRules::CoinMin;
    static constexpr int CoinMax = PublishPriceRules::CoinMax;
    static constexpr int BuildVersion = 1;
    static constexpr int UploadUrlSeconds = 300;
    // A stalled PUT must end the attempt rather than hold the dialog.
    static constexpr std::chrono::seconds UploadTimeout{30};

    static constexpr const char* PanelSkin = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* CurrencySkin = "Textures/LayerLab/Button01_White";
    static constexpr const char* SubmitSkin = "Textures/LayerLab/Button01_Blue";
    static constexpr const char* CoinIcon = "Textures/LayerLab/ResourceBar_Icon_Gold";
    static constexpr const char* GemIcon = "Textures/LayerLab/ResourceBar_Icon_Gem";

    static constexpr const char* NoTitleText = "Please enter a map title before publishing.";
    static constexpr const char* NoJsonText = "No map JSON configured \u2014 call ConfigurePublishPayload first.";
    static constexpr const char* OfflineText = "Offline \u2014 LambdaAPI unavailable.";

    // ---- the dialog's controls ----
    Platform::UI::Document::TextField* TitleInput = nullptr;
    Platform::UI::Document::TextField* PriceInput = nullptr;
    Platform::UI::Document::Image* PreviewImage = nullptr;
    Platform::UI::Document::Button* PublishButton = nullptr;
    Platform::UI::Document::Button* CoinButton = nullptr;
    Platform::UI::Document::Button* GemButton = nullptr;

    // Makes the dialog under parent (the HUD's object); returns its object.
    static Platform::Engine::GameObject* Build(Platform::Engine::Transform& parent);
    // The screen-registry form (the debug console's "ui.open").
    static Platform::Engine::GameObject* BuildOnCanvas(Platform::UI::Canvas::RectTransform& parent);
    // Makes the dialog and hands it out as the editor flow sees it.
    static PublishMapPopup* Create(Platform::Engine::Transform& parent);

    // ---- IMapEditorPublishDialog ----
    void ConfigurePublishPayload(const std::string& mapJson, const std::string& draftId,
                                 const std::string& existingMapId, const std::string& defaultTitle) override;
    void SetPreviewTexture(std::shared_ptr<Platform::Render::Texture2D> texture) override;
    void SubscribePublishFinished(std::function<void(bool success)> handler) override;
    void SetDestroyWhenHidden(bool destroy) override { DestroyWhenHidden = destroy; }
    Platform::Engine::GameObject& DialogObject() override { return GetGameObject(); }

    void LoadExistingMapData(const std::string& title, int gemPrice, int coinPrice);
    bool IsPublishingInProgress() const { return _publishLifecycle.IsInProgress(); }
    void SetPublishEnabled(bool enabled);
    // Abandons the attempt in flight as closing the dialog does.
    void CancelPublish();
    int MinForSelectedCurrency() const { return PublishPriceRules::MinFor(SelectedCurrency()); }
    int MaxForSelectedCurrency() const { return PublishPriceRules::MaxFor(SelectedCurrency()); }
    CurrencyType SelectedCurrency() const { return _selectedCurrency; }
    void SelectCurrency(CurrencyType currency);
    // The price field's leave rule (also run when it loses focus).
    void ApplyPriceLeaveRule();
    void OnPublishPressed();

    // Backend calls go here instead of the live backend client (tests).
    void SetBackend(std::shared_ptr<IPublishMapBackend> backend);

    // ---- reads ----
    const std::string& ErrorText() const;
    const std::string& MapJson() const { return _mapJson; }
    const std::string& ExistingMapId() const { return _existingMapId; }
    bool HasPreviewPng() const { return _previewPng.has_value() && !_previewPng->empty(); }
    const Lifecycle& PublishLifecycle() const { return _publishLifecycle; }

    // ---- static operations ----
    static std::string StripDraftMetadata(const std::string& json);
    static std::string FormatPublishError(const std::string& message);
    static std::string RedactUrl(const std::string& url);

    void Hide() override;
    void HideImmediately() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Attempt {
        std::int32_t generation = 0;
        std::string title;
        int priceGems = 0;
        int priceCoins = 0;
    };

    void BuildContent();
    // Hiding takes the dialog's tree away at once: its controls are read and
    // written only while it is there.
    bool ControlsAlive() const { return !_controlsLife.expired(); }
    void ShowError(const std::string& message);
    void AbandonAttempt();
    void RaisePublishFinished(bool success);
    void DisposePreview();
    void LeaveForCatalog();

    static Platform::Async::Task<void> PublishAsync(Platform::Engine::Handle<PublishMapPopup> self, Attempt attempt,
                                                    std::shared_ptr<IPublishMapBackend> backend);
    static Platform::Async::Task<bool> PublishViaPresignedUrlsAsync(Platform::Engine::Handle<PublishMapPopup> self,
                                                                    Attempt attempt,
                                                                    std::shared_ptr<IPublishMapBackend> backend);
    bool IsActive(std::int32_t generation) const { return _publishLifecycle.IsActive(generation); }
    void FinishAttempt(std::int32_t generation);

    CurrencyType _selectedCurrency = CurrencyType::Gem;
    Platform::UI::Document::Label* _errorLabel = nullptr;
    std::vector<std::function<void(bool)>> _publishFinished;
    std::string _mapJson;
    std::string _draftId;
    std::string _existingMapId;
    std::shared_ptr<Platform::Render::Texture2D> _previewTexture;
    std::shared_ptr<Platform::Render::Sprite> _previewSprite;
    std::optional<std::vector<std::uint8_t>> _previewPng;
    Lifecycle _publishLifecycle;
    std::shared_ptr<IPublishMapBackend> _backend;
    std::weak_ptr<const bool> _controlsLife;
};

}  // namespace HN::UI::Screens
