/*
 * Builds the publish dialog, keeps the map payload it is given and runs each attempt as a detached
 * coroutine: one direct request, then presigned uploads if that fails. ConfigurePublishPayload has
 * to supply usable JSON before OnPublishPressed will start an attempt. The coroutines are static
 * and reach the popup through a Handle, so after a wait they test the handle and then the
 * generation before they touch it. Hiding, disabling and destroying abandon the attempt first, and
 * the shared lifecycle decides whether a path may still report the outcome.
 */
#include "ui/screens/maps/editor/PublishMapPopup.h"

#include <algorithm>
#include <exception>

#include "backend/LambdaJson.h"
#include "core/Loc.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcPublishMapId.h"
#include "platform/async/DetachedTask.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/TextField.h"
#include "shell/SceneRouter.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/LambdaPublishMapBackend.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"
#include "ui/screens/maps/editor/PublishMapReplies.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Backend::PresignedUploadResult;
using Hobnook::Backend::ServerResponse;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Gameplay::Maps::UgcPublishMapId;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Stage = Hobnook::Gameplay::Maps::UgcPublishLifecycle::Stage;

namespace {

constexpr const char* LogPrefix = "[PublishMapPopup] ";

// Gives an empty string for text that is all whitespace; without that test substr would throw on
// npos. For "  My Map " the first kept index is 2 and the last 7, so 6 characters are taken.
std::string Trimmed(const std::string& text) {
    constexpr const char* Space = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(Space);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    const std::string other(b);
    // The sizes are compared first because std::equal with three iterators would read past the end
    // of a shorter second string. The casts are needed since tolower is undefined for negative
    // char values.
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The parent takes ownership and the returned pointer only refers to the element. Callers cast it
// back to the concrete type they have just made.
Doc::Element* AddWithClasses(Doc::Element& parent, std::unique_ptr<Doc::Element> element,
                             std::initializer_list<const char*> classes) {
    for (const char* className : classes) {
        element->AddToClassList(className);
    }
    return parent.Add(std::move(element));
}

}  // namespace

// ---------------------------------------------------------------- building

PublishMapPopup* PublishMapPopup::Create(Platform::Engine::Transform& parent) {
    PublishMapPopup* popup = MapEditorToolkitPopup::Create<PublishMapPopup>(parent, Title);
    // Runs after the base Create because it fills the panel and content element that the base
    // provides.
    popup->BuildContent();
    return popup;
}

GameObject* PublishMapPopup::Build(Platform::Engine::Transform& parent) {
    return &Create(parent)->GetGameObject();
}

GameObject* PublishMapPopup::BuildOnCanvas(Platform::UI::Canvas::RectTransform& parent) {
    return Build(parent.GetTransform());
}

void PublishMapPopup::BuildContent() {
    // The default backend is set here, so a replacement passed to SetBackend has to come after
    // Create.
    _backend = std::make_shared<LambdaPublishMapBackend>();
    Doc::Element* panel = MainPanel();
    panel->AddToClassList("publish-panel");
    panel->AddToClassList("skinned-panel");
    MapEditorToolkitView::Skin(*panel, PanelSkin);
    Doc::Element& content = *Content();
    // The tree owns the controls and the members below are plain pointers into it. This token is
    // how ControlsAlive learns whether they may still be followed.
    _controlsLife = content.LifeToken();
    // Callbacks capture this handle instead of the bare pointer, so one that fires after the popup
    // is destroyed does nothing.
    const Handle<PublishMapPopup> self(this);

    auto nameLabel = std::make_unique<Doc::Label>();
    nameLabel->SetText(Loc::Tr("Map Name"));
    nameLabel->SetRichText(false);
    AddWithClasses(content, std::move(nameLabel), {"publish-label"});
    auto title = std::make_unique<Doc::TextField>();
    title->SetName("map-name");
    TitleInput = static_cast<Doc::TextField*>(AddWithClasses(content, std::move(title), {"publish-name", "publish-input"}));

    auto preview = std::make_unique<Doc::Image>();
    preview->SetName("preview");
    preview->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    PreviewImage = static_cast<Doc::Image*>(AddWithClasses(content, std::move(preview), {"publish-preview"}));

    Doc::Element* row = AddWithClasses(content, std::make_unique<Doc::Element>(), {"publish-price-row"});
    auto priceLabel = std::make_unique<Doc::Label>();
    priceLabel->SetText(Loc::Tr("Price"));
    AddWithClasses(*row, std::move(priceLabel), {"price-label"});
    auto price = std::make_unique<Doc::TextField>();
    price->SetName("price");
    price->SetKeyboardType(Doc::KeyboardType::NumberPad);
    PriceInput = static_cast<Doc::TextField*>(AddWithClasses(*row, std::move(price), {"publish-input", "publish-price"}));
    PriceInput->RegisterCallback(Doc::EventType::FocusOut, [self](Doc::Event&) {
        if (self) {
            self->ApplyPriceLeaveRule();
        }
    });

    // This helper may capture by reference because it is called only inside this method. The click
    // handler outlives the method, so it copies self and currency.
    const auto currencyButton = [&](const char* name, const char* tooltip, const char* icon, CurrencyType currency) {
        Doc::Button* button = MapEditorToolkitView::Button(
            *row, name, "",
            [self, currency] {
                if (self) {
                    self->SelectCurrency(currency);
                }
            },
            CurrencySkin);
        button->AddToClassList("currency-button");
        button->SetText("");
        button->SetTooltip(Loc::Tr(tooltip));
        (void)MapEditorToolkitView::Icon(*button, icon, "currency-icon");
        return button;
    };
    CoinButton = currencyButton("coin", "Coin", CoinIcon, CurrencyType::Coin);
    GemButton = currencyButton("gem", "Gem", GemIcon, CurrencyType::Gem);

    auto error = std::make_unique<Doc::Label>();
    error->SetRichText(false);
    _errorLabel = static_cast<Doc::Label*>(AddWithClasses(content, std::move(error), {"error-label"}));

    PublishButton = MapEditorToolkitView::Button(
        content, "publish-submit", "Publish",
        [self] {
            if (self) {
                self->OnPublishPressed();
            }
        },
        SubmitSkin);
    PublishButton->AddToClassList("publish-submit");

    // Comes last because it writes to both currency buttons and the price field, which must exist
    // by then.
    SelectCurrency(CurrencyType::Gem);
}

// ---------------------------------------------------------------- payload

void PublishMapPopup::ConfigurePublishPayload(const std::string& mapJson, const std::string& draftId,
                                              const std::string& existingMapId, const std::string& defaultTitle) {
    // A map whose metadata cannot be stripped is not kept: _mapJson stays empty, and
    // OnPublishPressed then refuses to start. The ids and the title are still taken over.
    const UgcMapSecurity::StripResult stripped = UgcMapSecurity::StripDraftMetadataFailClosed(mapJson);
    _mapJson = stripped.Ok() ? stripped.json : std::string();
    if (!stripped.Ok()) {
        ShowError(*stripped.error);
    }
    _draftId = draftId;
    _existingMapId = existingMapId;
    // The default only fills a blank field, so a name the creator has already typed is kept.
    if (!defaultTitle.empty() && ControlsAlive() && Trimmed(TitleInput->Value()).empty()) {
        TitleInput->SetValueWithoutNotify(defaultTitle);
    }
}

void PublishMapPopup::SetPreviewTexture(std::shared_ptr<Platform::Render::Texture2D> texture) {
    // A null texture leaves the earlier preview in place instead of clearing it.
    if (texture == nullptr) {
        return;
    }
    // The old picture goes first so that texture, sprite and PNG bytes belong to the same image,
    // even when the new one cannot be encoded.
    DisposePreview();
    _previewTexture = std::move(texture);
    _previewPng = _previewTexture->EncodeToPng();
    if (!_previewPng || _previewPng->empty()) {
        // The map is published without a picture then.
        _previewPng.reset();
        Log::Warning(std::string(LogPrefix) + "Preview could not be encoded as PNG; publishing without it");
    }
    const Platform::Engine::Rect whole{0.0f, 0.0f, static_cast<float>(_previewTexture->Width()),
                                       static_cast<float>(_previewTexture->Height())};
    _previewSprite = Platform::Render::Sprite::Create(_previewTexture, whole, {0.5f, 0.5f}, 100.0f);
    if (ControlsAlive()) {
        PreviewImage->SetSource(_previewTexture->Name());
        PreviewImage->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    }
}

void PublishMapPopup::SubscribePublishFinished(std::function<void(bool success)> handler) {
    if (handler) {
        _publishFinished.push_back(std::move(handler));
    }
}

// Fills the dialog for a map that already exists and locks its title. A gem price of at least 1
// wins over a coin price: 0 gems and 250 coins selects coins and shows "250". With neither, gems
// are selected and no price is written.
void PublishMapPopup::LoadExistingMapData(const std::string& title, int gemPrice, int coinPrice) {
    if (!ControlsAlive()) {
        return;
    }
    TitleInput->SetValueWithoutNotify(title);
    TitleInput->SetEnabled(false);
    if (gemPrice >= 1) {
        // The currency is chosen before the price is written because SelectCurrency applies the
        // leave rule to the text in the field. In this order the stored price is shown as it was
        // given.
        SelectCurrency(CurrencyType::Gem);
        PriceInput->SetValueWithoutNotify(std::to_string(gemPrice));
    } else if (coinPrice >= 1) {
        SelectCurrency(CurrencyType::Coin);
        PriceInput->SetValueWithoutNotify(std::to_string(coinPrice));
    } else {
        SelectCurrency(CurrencyType::Gem);
    }
}

void PublishMapPopup::SetBackend(std::shared_ptr<IPublishMapBackend> backend) {
    // An attempt in flight holds its own pointer to the backend, so a change here reaches only
    // later attempts.
    _backend = std::move(backend);
}

// ---------------------------------------------------------------- price

void PublishMapPopup::SelectCurrency(CurrencyType currency) {
    // The choice is recorded even when the controls are gone; only the display is skipped then.
    _selectedCurrency = currency;
    if (!ControlsAlive()) {
        return;
    }
    {
        CoinButton->GetStyle().opacity = currency == CurrencyType::Coin ? 1.0f : 0.5f;
        CoinButton->MarkStyleWritten("opacity");
        GemButton->GetStyle().opacity = currency == CurrencyType::Gem ? 1.0f : 0.5f;
        GemButton->MarkStyleWritten("opacity");
    }
    PriceInput->SetTooltip(Loc::Tr("Price") + PublishPriceRules::RangeSuffix(currency));
    // The two currencies have their own limits, so a price typed for one is checked again for the
    // other.
    ApplyPriceLeaveRule();
}

void PublishMapPopup::ApplyPriceLeaveRule() {
    if (!ControlsAlive()) {
        return;
    }
    // No value means that the text can stay as it is. The rewrite raises no change event.
    if (std::optional<std::string> shown = PublishPriceRules::ApplyLeaveRule(_selectedCurrency, PriceInput->Value())) {
        PriceInput->SetValueWithoutNotify(*shown);
    }
}

// ---------------------------------------------------------------- publishing

void PublishMapPopup::OnPublishPressed() {
    // A second press during an attempt is ignored. The checks below all come before Begin, so a
    // refusal uses up no generation, leaves the button enabled and raises no PublishFinished.
    if (_publishLifecycle.IsInProgress() || !ControlsAlive()) {
        return;
    }
    const std::string title = Trimmed(TitleInput->Value());
    if (title.empty()) {
        ShowError(NoTitleText);
        if (MapEditorHud* hud = Owner()) {
            hud->ShowToast(NoTitleText);
        }
        TitleInput->Focus();
        return;
    }
    const int price = PublishPriceRules::ParsePriceInput(PriceInput->Value());
    if (std::optional<std::string> refusal = PublishPriceRules::RefusalFor(_selectedCurrency, price)) {
        ShowError(*refusal);
        return;
    }
    // Empty both when no payload was configured and when ConfigurePublishPayload rejected it.
    if (_mapJson.empty()) {
        ShowError(NoJsonText);
        return;
    }
    // The button stays disabled until FinishAttempt or AbandonAttempt enables it again.
    SetPublishEnabled(false);
    Attempt attempt;
    attempt.generation = _publishLifecycle.Begin();
    attempt.title = title;
    const PublishPriceRules::Prices prices = PublishPriceRules::Split(_selectedCurrency, price);
    attempt.priceGems = prices.gems;
    attempt.priceCoins = prices.coins;
    const Handle<PublishMapPopup> self(this);
    const std::shared_ptr<IPublishMapBackend> backend = _backend;
    // Title, prices and backend are copied into the attempt, so later edits in the dialog do not
    // change it. The JSON, the ids and the picture are read from the popup as each stage needs
    // them.
    Platform::Async::DetachedTask::Start("map publish",
                                         [self, attempt, backend] { return PublishAsync(self, attempt, backend); });
}

Task<void> PublishMapPopup::PublishAsync(Handle<PublishMapPopup> self, Attempt attempt,
                                         std::shared_ptr<IPublishMapBackend> backend) {
    const std::int32_t generation = attempt.generation;
    bool succeeded = false;
    // Copied now: a popup destroyed at once by its own Hide must still tell
    // the flow of the success.
    std::vector<std::function<void(bool)>> handlers;
    try {
        if (backend == nullptr || !backend->Available()) {
            // Being offline still counts as an attempt: control falls through to FinishAttempt,
            // which enables the button and raises the event.
            self->ShowError(OfflineText);
        } else if (self->_publishLifecycle.TryEnter(generation, Stage::DirectPublish)) {
            // The direct request carries the picture as Base64 text, empty when there is none; the
            // presigned route uploads the raw bytes.
            const std::string previewText =
                self->HasPreviewPng() ? Platform::Crypto::Base64::Encode(*self->_previewPng) : std::string();
            Log::Info(std::string(LogPrefix) + "Publishing title='" + attempt.title +
                      "' gems=" + std::to_string(attempt.priceGems) + " coins=" + std::to_string(attempt.priceCoins) +
                      " jsonLen=" + std::to_string(self->_mapJson.size()) +
                      " preview=" + (previewText.empty() ? "False" : "True"));
            const ServerResponse reply =
                co_await backend->PublishMap(attempt.title, self->_mapJson, attempt.priceGems, attempt.priceCoins,
                                             previewText, self->_existingMapId);
            // Returning here skips FinishAttempt on purpose: whatever ended this attempt has
            // already reported it, and a newer one may be running.
            if (!self || !self->IsActive(generation)) {
                co_return;
            }
            bool published = false;
            if (reply.IsError()) {
                Log::Warning(std::string(LogPrefix) + "PublishMap failed: " + reply.ErrorMessage() +
                             " \u2014 trying presigned upload flow.");
                if (UgcPublishMapId::IsCreatorDenied(reply.ErrorMessage())) {
                    // Someone else's map: publish this one as a new map.
                    self->_existingMapId.clear();
                }
                // Reads _existingMapId afresh, so an id cleared just above makes this a request
                // for a new map.
                published = co_await PublishViaPresignedUrlsAsync(self, attempt, backend);
                if (!self) {
                    co_return;
                }
                // This message replaces what the upload flow showed in the label; the upload
                // flow's own error remains in the log.
                if (!published && self->IsActive(generation)) {
                    self->ShowError("Publish failed: " + reply.ErrorMessage());
                }
            } else {
                std::string mapId = PublishMapReplies::ExtractMapId(reply.GetData());
                // A reply without an id falls back to the id that was sent. If both are empty the
                // publish still counts, but the draft is not marked.
                if (mapId.empty()) {
                    mapId = self->_existingMapId;
                }
                if (!self->_draftId.empty() && !mapId.empty()) {
                    MapDraftStore::MarkPublished(self->_draftId, mapId);
                }
                Log::Info(std::string(LogPrefix) + "Publish success mapId=" + mapId);
                published = true;
            }
            // Success has to be marked before LeaveForCatalog, because its Hide calls
            // AbandonAttempt, which would otherwise report this attempt as failed.
            if (published && self->_publishLifecycle.TryMarkSucceeded(generation)) {
                succeeded = true;
                handlers = self->_publishFinished;
                self->LeaveForCatalog();
            }
        }
    } catch (const std::exception& error) {
        // An exception from an attempt that is no longer active is dropped, as its outcome no
        // longer concerns the dialog.
        if (self && self->IsActive(generation)) {
            self->ShowError(std::string("Publish exception: ") + error.what());
            Log::Error(std::string(LogPrefix) + "Publish exception: " + Platform::Async::DetachedTask::Describe(std::current_exception()));
        }
    }
    if (!self) {
        // The popup went with its own hide; the success is still told once.
        if (succeeded) {
            for (const auto& handler : handlers) {
                try {
                    handler(true);
                } catch (const std::exception& error) {
                    Log::Warning(std::string(LogPrefix) + "PublishFinished handler failed: " + error.what());
                }
            }
        }
        co_return;
    }
    // Reached by failures and by a success whose popup outlived Hide, so the handlers are told
    // here and not in the branch above.
    self->FinishAttempt(generation);
}

void PublishMapPopup::LeaveForCatalog() {
    Hide();
    // Hide may have destroyed this popup, so from here on only static state is touched.
    MapFlowSession::ClearEditorSession();
    MapFlowSession::ClearReturnEditor();
    // Set before the menu is loaded so that the request is already there when the menu comes up.
    MapEditorNavigation::PendingOpenCreateMapList = true;
    if (Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance()) {
        router->LoadMainMenu();
    }
}

void PublishMapPopup::FinishAttempt(std::int32_t generation) {
    bool succeeded = false;
    // On a refusal this call may neither touch the button nor raise the event. Otherwise succeeded
    // tells how the attempt ended.
    if (!_publishLifecycle.TryFinish(generation, &succeeded)) {
        return;
    }
    SetPublishEnabled(true);
    RaisePublishFinished(succeeded);
}

// Returns true only once the map is finalized. False covers real failures, which show an error, as
// well as attempts that were ended meanwhile, which stay silent. The lifecycle stages are entered
// in order, each just before its request.
Task<bool> PublishMapPopup::PublishViaPresignedUrlsAsync(Handle<PublishMapPopup> self, Attempt attempt,
                                                         std::shared_ptr<IPublishMapBackend> backend) {
    const std::int32_t generation = attempt.generation;
    std::string mapId = Trimmed(self->_existingMapId);
    // The marker for a new map, in upper or lower case, is sent as an empty id.
    if (EqualsIgnoringCase(mapId, UgcPublishMapId::NewMapId.data())) {
        mapId.clear();
    }
    const bool hasPng = self->HasPreviewPng();
    if (!self->_publishLifecycle.TryEnter(generation, Stage::AcquireUploadUrls)) {
        co_return false;
    }
    ServerResponse urls = co_await backend->GetMapUploadUrls(mapId, hasPng, UploadUrlSeconds);
    if (!self || !self->IsActive(generation)) {
        co_return false;
    }
    // Retried once, and only if an id was sent, since a denial without one would just repeat. The
    // new reply goes through the same checks below.
    if (urls.IsError() && UgcPublishMapId::IsCreatorDenied(urls.ErrorMessage()) && !mapId.empty()) {
        Log::Warning(std::string(LogPrefix) + "Upload urls denied for mapId=" + mapId +
                     " \u2014 retrying as a new map.");
        self->_existingMapId.clear();
        mapId.clear();
        urls = co_await backend->GetMapUploadUrls(mapId, hasPng, UploadUrlSeconds);
        if (!self || !self->IsActive(generation)) {
            co_return false;
        }
    }
    if (urls.IsError()) {
        self->ShowError("GetMapUploadUrls failed: " + urls.ErrorMessage());
        co_return false;
    }
    const Hobnook::Backend::Json* data = urls.GetData();
    if (data == nullptr) {
        self->ShowError("GetMapUploadUrls returned empty data");
        co_return false;
    }
    // An id from the server takes precedence over the one that was sent. Finalizing needs one of
    // them.
    if (std::string given = PublishMapReplies::ExtractMapId(data); !given.empty()) {
        mapId = given;
    }
    if (mapId.empty()) {
        self->ShowError("Server did not return mapId \u2014 cannot publish (fail closed).");
        co_return false;
    }
    const std::string mapUrl = PublishMapReplies::MapUploadUrl(data);
    const std::string previewUrl = PublishMapReplies::PreviewUploadUrl(data);
    if (mapUrl.empty()) {
        // Lists only member names, because the values may hold presigned urls.
        self->ShowError("No mapUploadUrl in response (keys: " + PublishMapReplies::MemberNames(data) + ")");
        co_return false;
    }

    // A presigned url carries its own permission to upload, so it is logged only in redacted form.
    Log::Info(std::string(LogPrefix) + "Uploading map JSON to " + PublishMapReplies::RedactUrl(mapUrl));
    if (!self->_publishLifecycle.TryEnter(generation, Stage::UploadMapJson)) {
        co_return false;
    }
    const PresignedUploadResult mapUpload =
        co_await backend->Upload(mapUrl, self->_mapJson, "application/json", UploadTimeout);
    if (!self || !self->IsActive(generation)) {
        co_return false;
    }
    if (!mapUpload.IsSuccess()) {
        self->ShowError("Map JSON upload failed: " + mapUpload.Error.value_or(""));
        co_return false;
    }

    bool hasPreview = false;
    // Both are tested again: the reply may offer no preview url, and the picture may have been
    // replaced during the waits.
    if (!previewUrl.empty() && self->HasPreviewPng()) {
        if (!self->_publishLifecycle.TryEnter(generation, Stage::UploadPreview)) {
            co_return false;
        }
        // Built from the byte range so that zero bytes in the PNG are kept. The copy also stays
        // valid if the preview is disposed during the upload.
        const std::string png(self->_previewPng->begin(), self->_previewPng->end());
        const PresignedUploadResult previewUpload =
            co_await backend->Upload(previewUrl, png, "image/png", UploadTimeout);
        if (!self || !self->IsActive(generation)) {
            co_return false;
        }
        // A failed picture does not fail the publish; the finalize request is told that there is
        // no preview.
        hasPreview = previewUpload.IsSuccess();
        if (!hasPreview) {
            Log::Warning(std::string(LogPrefix) + "Preview upload failed: " + previewUpload.Error.value_or(""));
        }
    }

    if (!self->_publishLifecycle.TryEnter(generation, Stage::Finalize)) {
        co_return false;
    }
    const ServerResponse finalized = co_await backend->FinalizePublishMap(
        attempt.title, mapId, attempt.priceGems, attempt.priceCoins, hasPreview);
    if (!self || !self->IsActive(generation)) {
        co_return false;
    }
    if (finalized.IsError()) {
        self->ShowError("FinalizePublishMap failed: " + finalized.ErrorMessage());
        co_return false;
    }
    // Uses the final id, which differs from _existingMapId when the map was published as a new
    // one.
    if (!self->_draftId.empty()) {
        MapDraftStore::MarkPublished(self->_draftId, mapId);
    }
    Log::Info(std::string(LogPrefix) + "Presigned publish success mapId=" + mapId);
    co_return true;
}

// ---------------------------------------------------------------- errors and events

void PublishMapPopup::ShowError(const std::string& message) {
    // The log gets the formatted text even when the label is already gone.
    const std::string shown = PublishMapReplies::FormatPublishError(message);
    Log::Warning(std::string(LogPrefix) + shown);
    if (ControlsAlive()) {
        _errorLabel->SetText(shown);
    }
}

const std::string& PublishMapPopup::ErrorText() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return ControlsAlive() ? _errorLabel->Text() : none;
}

void PublishMapPopup::SetPublishEnabled(bool enabled) {
    if (ControlsAlive()) {
        PublishButton->SetEnabled(enabled);
    }
}

void PublishMapPopup::RaisePublishFinished(bool success) {
    // Works on a copy because a handler may subscribe another one or destroy the popup, and
    // OnDestroy clears the list.
    const std::vector<std::function<void(bool)>> handlers = _publishFinished;
    for (const auto& handler : handlers) {
        try {
            handler(success);
        } catch (const std::exception& error) {
            Log::Warning(std::string(LogPrefix) + "PublishFinished handler failed: " + error.what());
        }
    }
}

void PublishMapPopup::AbandonAttempt() {
    // Closing can pass through Hide, OnDisable and OnDestroy in turn. When TryAbandon refuses, the
    // repeated call does nothing, so the handlers are not told again.
    if (!_publishLifecycle.TryAbandon()) {
        return;
    }
    SetPublishEnabled(true);
    RaisePublishFinished(false);
}

void PublishMapPopup::CancelPublish() {
    AbandonAttempt();
}

void PublishMapPopup::Hide() {
    // Comes before the base Hide, which takes the controls away and may destroy the popup; the
    // button and the handlers still need both.
    AbandonAttempt();
    MapEditorToolkitPopup::Hide();
}

void PublishMapPopup::HideImmediately() {
    AbandonAttempt();
    MapEditorToolkitPopup::HideImmediately();
}

void PublishMapPopup::OnDisable() {
    AbandonAttempt();
    MapEditorToolkitPopup::OnDisable();
}

void PublishMapPopup::OnDestroy() {
    // Has to run before the handler list is cleared, or nobody would hear that the attempt ended.
    AbandonAttempt();
    DisposePreview();
    _mapJson.clear();
    _publishFinished.clear();
    MapEditorToolkitPopup::OnDestroy();
}

void PublishMapPopup::DisposePreview() {
    // The sprite is released before the texture it was made from. Dropping the bytes turns
    // HasPreviewPng false, so a later attempt sends no picture.
    _previewSprite.reset();
    _previewTexture.reset();
    _previewPng.reset();
}

// ---------------------------------------------------------------- static operations

std::string PublishMapPopup::StripDraftMetadata(const std::string& json) {
    // Hands back the JSON alone; the error that ConfigurePublishPayload would show is dropped.
    return UgcMapSecurity::StripDraftMetadataFailClosed(json).json;
}

std::string PublishMapPopup::FormatPublishError(const std::string& message) {
    return PublishMapReplies::FormatPublishError(message);
}

std::string PublishMapPopup::RedactUrl(const std::string& url) {
    return PublishMapReplies::RedactUrl(url);
}

}  // namespace HN::UI::Screens
