/*
 * Declares the map catalog screen: one component that holds the chosen tab, the resident rows, the
 * preview column beside them and at most one pending launch. Input handlers change that state on
 * the main thread; work that waits runs in private static coroutines which receive the screen's
 * pointer together with a shared life flag, so they can find out that the screen has gone before
 * they touch it. Integer generations, kept apart for lists, selection, images, opening and play,
 * let a late result recognise that it was overtaken. Elements of the document are held as plain
 * pointers that own nothing, so removing a row also means clearing what points into it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/UgcMapDownloadPayload.h"
#include "gameplay/maps/UgcMapLikePayload.h"
#include "gameplay/maps/UgcMapOwnership.h"
#include "gameplay/maps/UgcMapPurchaseAttemptTracker.h"
#include "gameplay/maps/UgcMapPurchaseOrchestrator.h"
#include "net/lobby/GameMode.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/screens/maps/catalog/CreateMapListTabModel.h"
#include "ui/screens/maps/UgcMapDownload.h"
#include "ui/screens/maps/catalog/ICatalogPlayCommerce.h"
#include "ui/screens/maps/catalog/IUgcMapCatalogDataSource.h"
#include "ui/toolkit/IScreenCoverageHandler.h"

namespace Platform::Engine {
// The engine types below are named here only through pointers, references and shared pointers, for
// which a declaration is enough. A source file that creates them or calls into them needs their
// real headers.
class GameObject;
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
class Element;
class Image;
class Label;
class ScrollView;
class StyleSheet;
class TextElement;
class UIDocument;
}  // namespace Platform::UI::Document

namespace Hobnook::Net::Session {
// An enum can be passed by value from a declaration like this because its underlying type is
// fixed. The definition must keep int as that type, or the two declarations conflict.
enum class CreateMapModePickerRoute : int;
}

namespace HN::UI::Screens {

class SelectModePanel;

// The full-screen catalog of user-made maps over the template
// "UI/MapList/CreateMapListScreen": community maps (newest, or top over a
// period), liked maps, the player's published and owned maps and the local
// drafts, a page of eight at a time with at most 24 remote rows resident.
// "Create My Map" and a draft's Edit leave for the editor. Main thread only:
// every list load captures the refresh generation and the signed-in user
// when it starts and, after each wait, changes nothing unless the screen is
// alive and both still hold.
class CreateMapListScreen : public Platform::Engine::Component, public IScreenCoverageHandler {
public:
    using Tab = CreateMapListTab;
    using DataSourcePtr = std::shared_ptr<IUgcMapCatalogDataSource>;
    using Json = nlohmann::json;
    using Response = IUgcMapCatalogDataSource::Response;

    // Three pages fill the resident cap exactly, 3 * 8 = 24. A fourth page would make 32 rows,
    // eight over the cap, so changing one of these two numbers without the other changes how many
    // whole pages stay resident.
    static constexpr int PageSize = 8;
    static constexpr int MaxResidentRemoteRows = 24;
    static constexpr float EvictedRowScroll = 140.0f;
    // Measured like the position given to OnListScrollChanged, where 0 is the bottom: 0.08 marks
    // the lowest 8 percent of the scroll range. If 1000 units of content can be scrolled, that is
    // the last 80.
    static constexpr float AutoLoadBottomThreshold = 0.08f;
    static constexpr const char* RegistryKey = "CreateMapListScreen";
    // The same text as StyleSheetPath, but a separate constant: moving one of the two resources
    // means changing only its own line.
    static constexpr const char* TemplatePath = "UI/MapList/CreateMapListScreen";
    static constexpr const char* StyleSheetPath = "UI/MapList/CreateMapListScreen";
    static constexpr const char* FontPath = "UI/Lobby/Fonts/Fredoka-SemiBold";
    static constexpr const char* TextSettingsPath = "UI/Lobby/LobbyTextSettings";
    static constexpr const char* ThemePath = "UI/Lobby/LobbyTheme";
    static constexpr const char* MissingResourcesError = "The map catalog's document resources are missing";

    // Art under "UI/" (placeholders until the real art arrives).
    static constexpr const char* BtnBlue = "Textures/LayerLab/Button01_Blue";
    static constexpr const char* BtnGray = "Textures/LayerLab/Button01_Gray";
    static constexpr const char* BtnSky = "Textures/LayerLab/Button01_Sky";
    static constexpr const char* BtnRow = "Textures/LayerLab/Button_Square02_White";
    static constexpr const char* FrameRound = "Textures/LayerLab/BorderFrame_Round04";
    static constexpr const char* AddIcon = "Textures/LayerLab/ResourceBar_Btn_Icon_Add";
    static constexpr const char* LikeIcon = "Textures/LayerLab/Pictoicon_Like";
    static constexpr const char* PlayIcon = "Textures/LayerLab/Icon_PictoIcon_Play";
    static constexpr const char* EditIcon = "Textures/LayerLab/Icon_PictoIcon_Edit";
    static constexpr const char* DeleteIcon = "Textures/LayerLab/Icon_PictoIcon_Delete";
    static constexpr const char* GemIcon = "Textures/LayerLab/ResourceBar_Icon_Gem";
    static constexpr const char* CoinIcon = "Textures/InGameSkin/icon_coin";

    // One listed remote map.
    struct RemoteRowView {
        // Points into the document tree and owns nothing: destroying a view does not remove its
        // element, and removing the element leaves this pointer dangling. The view therefore has
        // to leave _remoteRows together with its row.
        Platform::UI::Document::Element* Root = nullptr;
        // A full copy of the map's record, separate from _previewRaw. A change to a price or a
        // like written into one copy does not show up in the other.
        Json Raw;
        // This label and the next are null until a row builder sets them, so code that rewrites a
        // price or a like count in place must test them first.
        Platform::UI::Document::Label* Price = nullptr;
        Platform::UI::Document::Label* Likes = nullptr;
        bool IsCreator = false;
        bool IsOwned = false;
    };

    // ---- wiring ----
    // Registers Build under "CreateMapListScreen" in the screen registry.
    static void RegisterBuilder();
    static void ResetStatics();

    // ---- build ----
    // A full-stretch node "CreateMapListScreen" over the backend's lists.
    // Throws std::logic_error when the document resources are missing.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // The same over a given source (none: the backend's, made on first use).
    static Platform::Engine::GameObject* BuildWithSource(Platform::UI::Canvas::RectTransform& parent,
                                                         DataSourcePtr dataSource);

    // ---- tabs and lists ----
    void SelectTab(Tab tab);
    // True asks for the top maps over the chosen period, false for the newest ones; both live
    // under the one Browse tab, which is why SelectTab alone cannot tell them apart.
    void SelectBrowseTab(bool top);
    void PickTopFilter(int index);
    void PickMyMapFilter(int index);
    // Reloads the current tab from its first page.
    void Refresh();
    void LoadMore();
    // normalizedPosition: 0 is the bottom of the list.
    void OnListScrollChanged(float normalizedPosition);
    // Refetches the owned-maps cache; a negative generation ties it to no list load.
    Platform::Async::Task<void> RefreshOwnedMapsCacheAsync(int listGeneration);

    // ---- editor entries ----
    void OnNewMap();
    void OnEditDraft(const Hobnook::Gameplay::Maps::MapDraftStore::DraftInfo& draft);
    void LeaveCatalogForCommittedSession();
    // Stands in for opening the editor (none: the navigation's).
    void SetOpenMapEditorOverride(std::function<void()> open) { _openMapEditorOverride = std::move(open); }

    // ================================================ play: price, ownership, purchase, mode picker, by id
    using MapPrice = Hobnook::Gameplay::Maps::UgcMapOwnership::MapPrice;
    using PurchaseOrchestrator = Hobnook::Gameplay::Maps::UgcMapPurchaseOrchestrator;
    using WalletDecision = Hobnook::Gameplay::Maps::UgcMapPurchasePolicy::WalletDecision;
    using PickerRoute = Hobnook::Net::Session::CreateMapModePickerRoute;
    using DraftEntry = Hobnook::Gameplay::Maps::MapDraftStore::DraftInfo;
    using ConfirmBuyOverride = std::function<Platform::Async::Task<bool>(const std::string& mapId, const MapPrice&)>;
    using WalletDecisionOverride = std::function<WalletDecision(const MapPrice&)>;
    using BuyMapOverride =
        std::function<Platform::Async::Task<PurchaseOrchestrator::BackendResult>(const std::string&)>;
    using OfferAdPassOverride =
        std::function<Platform::Async::Task<PurchaseOrchestrator::AdPassOutcome>(const std::string&, const MapPrice&)>;

    static constexpr const char* PlayByIdPanelName = "PlayByIdPanel";
    static constexpr const char* PlayByIdFieldName = "MapId";
    static constexpr int PlayByIdMaxLength = 256;
    static constexpr float WalletToastSeconds = 3.0f;

    // The shop and the rewarded-ad pass (none: the pass stays off, the shop only logs).
    static void SetPlayCommerce(std::shared_ptr<ICatalogPlayCommerce> commerce);

    // the catalog's Play and its checks
    void OnPreviewPlayPressed();
    // The id, the title and the record are taken by value because a coroutine keeps only a
    // reference to a reference parameter. The row or preview they came from may be replaced during
    // a wait, and the copies in the coroutine's frame outlast that.
    Platform::Async::Task<void> OnPlayRemoteAsync(std::string mapId, std::string title, Json raw);
    // Empty: the player may play now; else the text that ends the attempt.
    Platform::Async::Task<std::string> EnsureOwnershipForPlayAsync(std::string mapId, MapPrice price,
                                                                   std::string creatorUid, int gen,
                                                                   std::string expectedUid);
    // The last parameter is a function and not a bool because the answer can change while the
    // offer is waiting: the attempt may be given up after the call was made.
    Platform::Async::Task<PurchaseOrchestrator::AdPassOutcome> OfferMapAdPassAsync(std::string mapId, MapPrice price,
                                                                                   std::string expectedUid,
                                                                                   std::function<bool()> cancelled);
    void OpenCurrencyShop(const MapPrice& price, const std::string& notification);
    // Takes the user the purchase was made for, not the one signed in when the reply arrives; the
    // two can differ after a wait. The plain RecordPurchase further down takes the map id alone.
    bool RecordPurchaseForPlay(const std::string& mapId, const std::string& expectedUid);
    bool RecordAdPassForPlay(const std::string& mapId, const std::string& expectedUid, std::int64_t expiresAtUtc);
    // Bought by this player (uid) here or earlier in this run.
    bool WasPurchasedForPlay(const std::string& mapId, const std::string& uid) const;
    // The status text of a purchase flow's outcome (empty: play on).
    static std::string OutcomeText(PurchaseOrchestrator::Outcome outcome, const std::string& error);

    // the play-mode picker and the launches
    bool TryOpenCreateMapModePicker(const std::string& mapId, const std::string& title, const std::string& creator,
                                    const std::string& mapJson, const std::string& playUid);
    // Has no parameters, so the map it is opened for has to be in the _pendingPlay fields by the
    // time it is called.
    void OpenCreateMapModePicker();
    // The picker handlers receive the panel that reported, so they need not assume it is the one
    // _createMapModePanel currently holds.
    void HandleCreateMapModePickerPlay(SelectModePanel* panel, Hobnook::Net::Lobby::GameMode mode);
    void EnterCustomMapDirectPlay(SelectModePanel* panel, PickerRoute route);
    void EnterCustomMapLobby(SelectModePanel* panel, PickerRoute route);
    void OnCreateMapModePanelClosed(SelectModePanel* panel);
    // Static, so it cannot read the pending launch of a screen: whatever the session needs to know
    // about the route has to come in through the arguments.
    static void ApplyCreateMapRouteSessionIntent(PickerRoute route, bool armOnlyAfterGymLoad,
                                                 Hobnook::Net::Lobby::GameMode mode, bool isPublic);
    // The result is a shared pointer, so the caller becomes an owner of its own and the picture
    // can outlast the preview column and this screen.
    std::shared_ptr<Platform::Render::Texture2D> TakePreviewTextureForSession(const std::string& mapId);
    void OnPlayDraft(const DraftEntry& draft);
    static bool CanLaunchKitchenGym();
    bool LaunchKitchenGymWithApplier(bool armSoloResultsReturn);
    void AbortKitchenGymLaunch(const std::string& status);

    // play by id
    void OnPlayByIdPressed();
    Platform::Async::Task<void> PlayByIdAsync(std::string mapId);

    // injection points (none in play)
    void SetPlayOverrides(ConfirmBuyOverride confirmBuy, WalletDecisionOverride walletDecision, BuyMapOverride buyMap,
                          OfferAdPassOverride offerAdPass);

    // reads
    SelectModePanel* CreateMapModePanel() const { return _createMapModePanel.Get(); }
    // Returns the field itself, not a copy. The reference shows later changes and ends with the
    // screen, so copy the string before keeping it across a wait.
    const std::string& PendingPlayMapId() const { return _pendingPlayMapId; }
    const std::string& PendingPlayCreator() const { return _pendingPlayCreator; }
    // Reads the same _playLoading flag as PlayLoading further down, so the two reads cannot
    // disagree.
    bool PlayAttemptRunning() const { return _playLoading; }
    // ================================================ end of the play block


    // ---- back, cover and layout ----
    void CancelCatalog();
    void OnBack();
    // Being covered is not being gone: IsScreenAlive looks only at _destroyed, so a load that
    // finishes under the cover still finds a live screen.
    void SetScreenCovered(bool covered) override;
    void RefreshResponsiveLayout();
    void RefreshToolkitLocale();

    // ---- identity and async ownership ----
    bool IsScreenAlive() const { return !_destroyed; }
    // Returns a copy, which lets a flow keep the user it started with and compare it with a fresh
    // call after a wait.
    std::string CurrentUid() const;
    void EnsureIdentityScope(const std::string& uid);
    // Not const, unlike CurrentUid. Treat it as a call that may change the screen, not as a plain
    // comparison, and do not use a reference to preview or row data taken before it without
    // checking again.
    bool IsIdentityCurrent(const std::string& expectedUid);
    void InvalidateAsyncOwnership();
    // A map bought on this screen (the play flow records it).
    void RecordPurchase(std::string_view mapId) { _purchaseAttempts->RecordPurchase(mapId); }
    // Asks by map id alone, while WasPurchasedForPlay also wants the user. The tracker is used
    // here without a null test, so _purchaseAttempts must keep the object it is created with or
    // get another one, but not be emptied.
    bool WasPurchasedHere(std::string_view mapId) const { return _purchaseAttempts->WasPurchased(mapId); }


    // ================================================ preview column, row actions, 3D view
    // (the column beside the list, likes, edit and delete, the version
    // question, the read-only editor preview and the creator summary)
    using DraftInfo = Hobnook::Gameplay::Maps::MapDraftStore::DraftInfo;
    using MapDownloadOverride =
        std::function<Platform::Async::Task<Hobnook::Gameplay::Maps::UgcMapDownloadPayload>(const std::string& mapId)>;
    using PreviewImageLoader =
        std::function<Platform::Async::Task<UgcMapDownload::PreviewResult>(const std::string& mapId)>;

    // The dash is spelled as its three UTF-8 bytes. A hex escape swallows the hex digits that
    // follow it, so the space after the last byte matters: a letter from a to f put there directly
    // would be read as part of the escape.
    static constexpr const char* SelectionExpiredStatus = "Map selection expired \xE2\x80\x94 select it again for this account";
    static constexpr const char* PreviewUnavailableText = "Preview unavailable";
    // The ellipsis is one character of three UTF-8 bytes, and the closing quote ends its last
    // escape. Text added behind it that begins with a hex digit needs a separate string literal.
    static constexpr const char* PreviewLoadingText = "Loading preview\xE2\x80\xA6";
    static constexpr const char* DraftPreviewText = "Preview available in editor";
    // Ends in a colon and a space because the reason of the failure is meant to follow; the same
    // goes for the next text.
    static constexpr const char* LoadingOverlayFailedWarning = "[CreateMapList] loading overlay failed: ";
    static constexpr const char* DestroyLoadingFailedWarning = "[CreateMapList] destroy loading failed: ";
    static constexpr Platform::Engine::Color PlaceholderTint{0.85f, 0.85f, 0.9f, 1.0f};
    static constexpr Platform::Engine::Color LikedTint{0.5f, 1.0f, 0.5f, 1.0f};

    // preview column
    // A remote row: its id, record and owned flag, no draft. A draft row: its
    // id, no record, owned, and the draft.
    void ShowPreview(const std::string& mapId, const Json* raw, bool owned, const DraftInfo* draft);
    void HidePreview();
    void SetPreviewColumnOpen(bool open);
    // The image has a generation of its own, passed in by the caller. A picture that arrives for
    // an earlier number belongs to a map no longer shown and must not replace the current one.
    Platform::Async::Task<void> LoadPreviewImageAsync(std::string mapId, int imageGeneration);
    void ClearPreviewImage();
    // The staleness test of every action started from the column. A changed
    // user rebinds the screen (and closes the column when asked).
    bool IsSelectedPreviewActionCurrent(const std::string& expectedUid, const std::string& mapId,
                                        int selectionGeneration, bool invalidateOnIdentityMismatch);
    void RefreshPreviewActionInteractable();
    void RefreshPreviewLikeInteractable();
    void UpdatePreviewLikeLabel(bool liked);
    void SetPreviewOpenBusy(bool busy);
    void SetPlayOpenBusy(bool busy);
    // The flag separates giving up the open from taking down its loading overlay, for callers that
    // still need the overlay or deal with it themselves.
    void CancelPreviewOpenInFlight(bool destroyLoading);
    // Every result in flight goes stale; nothing is cancelled or closed.
    void SoftInvalidateInFlightAsync();
    // Stops the pop-in and shows it at the given point (0..1).
    void ApplyRevealAt(float normalizedTime);
    float ResponsivePreviewBaseScale() const;
    float PreviewRevealScale() const;
    // The layout's scale and the pop-in's scale are kept as two factors, so a resize during the
    // pop-in changes one without disturbing the other. A base of 0.8 with the pop-in at 0.9 gives
    // 0.72; with the pop-in at 1.0 the base is left as it is.
    float PreviewEffectiveScale() const { return ResponsivePreviewBaseScale() * PreviewRevealScale(); }

    // likes
    void OnPreviewLikePressed();
    // like is the state asked for and wasLiked the one before it. Both travel with the request, so
    // putting a failed like back does not depend on what the row shows by then.
    Platform::Async::Task<void> OnLikeRemoteAsync(std::string mapId, Json raw, bool like, int count, bool wasLiked);
    Platform::Async::Task<Hobnook::Gameplay::Maps::UgcMapLikePayload> LikeMapForScreenAsync(std::string mapId,
                                                                                           bool like);
    // Like requests are numbered for one map at a time. If map A stands at 2 and map B at 1, a
    // reply for A carrying 1 is out of date while a reply for B carrying 1 still counts; a single
    // shared counter would have dropped B's reply too.
    bool IsLikeRequestCurrent(const std::string& mapId, int likeGeneration) const;
    void RestoreLikePresentation(const std::string& mapId, int count, bool liked);
    void RemoveRemoteRowInPlace(const std::string& mapId);

    // edit, delete, the version question, the creator summary, row updates
    Platform::Async::Task<void> OnEditRemoteAsync(std::string mapId, std::string title, Json raw);
    // The map download of edit and play (the injected one when set).
    Platform::Async::Task<UgcMapDownload::Result> DownloadMapForScreenAsync(std::string mapId);
    void ConfirmDeleteDraft(const DraftInfo& draft);
    void ConfirmDeleteRemote(const std::string& mapId);
    Platform::Async::Task<void> DeleteRemoteAsync(std::string mapId);
    // True when the player confirms; false on Cancel or a popup closed unanswered.
    Platform::Async::Task<bool> ConfirmVersionMismatchAsync(int mapBuildVersion);
    Platform::Async::Task<void> OnCreatorPulsePressed();
    // Static and given a pointer: it works on the record handed in and cannot reach the screen's
    // other copies by itself. Where both a row and the preview hold the map, the caller decides
    // which of them are updated.
    static void WritePriceOntoRaw(Json* raw, const Hobnook::Gameplay::Maps::UgcMapOwnership::MapPrice& price);
    void ApplyPurchasedMapInPlace(const std::string& mapId, Json* raw);

    // the read-only 3D preview in the editor
    void OnPreviewViewPressed();
    void OnPreviewDraft(const DraftInfo& draft);
    Platform::Async::Task<void> OnPreviewRemoteAsync(std::string mapId, std::string title, Json raw);
    // A const test that leaves the screen as it is, unlike IsSelectedPreviewActionCurrent, which
    // may rebind it. The number to pass is the one _previewOpenGeneration had when the open began.
    bool IsPreviewOpenCurrent(int openGeneration, const std::string& mapId) const;
    // An empty optional means that no detail is at hand, which is not the same as a detail whose
    // JSON value is null. It is taken by value so that it lasts through the waits of the
    // coroutine.
    Platform::Async::Task<UgcMapDownload::Result> DownloadMapForPreviewFromDetailAsync(std::string mapId,
                                                                                      std::optional<Json> detail);
    Platform::Async::Task<UgcMapDownload::Result> DownloadMapForPreviewScreenAsync(std::string mapId);
    // The overlay belongs to the attempt that put it up, identified by its open generation.
    void TrySpawnPreviewLoading(int openGeneration);
    // Guards the overlay of a newer attempt. If attempt 3 ends after attempt 4 has put up its own
    // overlay, the release for 3 must leave it alone, because the recorded owner is then 4.
    void ReleasePreviewLoadingIfOwner(int openGeneration);
    // Takes no generation: the question here is whether this screen owns the overlay at all, as
    // when the screen itself goes away, not which attempt put it up.
    void ReleasePreviewLoadingOwnedByThisScreen();
    void TryDestroyPreviewLoading();

    // injection points (none in play)
    // None restores the downloader's preview fetch.
    void SetPreviewImageLoader(PreviewImageLoader loader);
    void SetPreviewDownloadAndEditorOpener(MapDownloadOverride previewDownload, std::function<void()> openEditor);
    // The editor opener only when one is given.
    void SetMapDownloadOverrides(MapDownloadOverride previewDownload, MapDownloadOverride mapDownload,
                                 std::function<void()> openEditor = nullptr);
    // Replaces the download used by edit and play only; the preview's own override stays as it
    // was. Passing an empty function turns the override off again.
    void SetDownloadMapOverride(MapDownloadOverride mapDownload) { _downloadMapOverride = std::move(mapDownload); }
    // The play flow's busy flag (it disables View and Play while set).
    void SetPlayLoading(bool loading);

    // reads
    const std::string& PreviewMapId() const { return _previewMapId; }
    // There is no separate open flag: an empty map id is the closed state. An id must therefore
    // not be empty when a map is shown, and clearing the id makes the column count as closed even
    // if other preview fields are still filled.
    bool IsPreviewOpen() const { return !_previewMapId.empty(); }
    // A reference to the field that the next selection overwrites. An action that waits should
    // work on its own copy of the record.
    const Json& PreviewRaw() const { return _previewRaw; }
    const std::optional<DraftInfo>& PreviewDraft() const { return _previewDraft; }
    bool PreviewIsOwn() const { return _previewIsOwn; }
    // A reference to the shared pointer adds no owner. Copy the pointer itself to keep the picture
    // once another map is selected.
    const std::shared_ptr<Platform::Render::Texture2D>& PreviewTexture() const { return _previewTexture; }
    const std::shared_ptr<Platform::Render::Sprite>& PreviewSprite() const { return _previewSprite; }
    bool IsRevealRunning() const { return _previewRevealRunning; }
    int PreviewSelectionGeneration() const { return _previewSelectionGeneration; }
    int PreviewOpenGeneration() const { return _previewOpenGeneration; }
    int PreviewNetworkFallbackCalls() const { return _previewNetworkFallbackCalls; }
    bool PreviewOpenLoading() const { return _previewOpenLoading; }
    bool PlayLoading() const { return _playLoading; }
    bool PreviewLoadingOwned() const { return _previewLoadingOwned; }
    // Compares the id exactly as spelled, so "Ab1" and "ab1" are two entries here although they
    // share one in _likeGenerations. Ask with the same spelling that was put in.
    bool IsLikeInFlight(const std::string& mapId) const { return _likeInFlightIds.contains(mapId); }
    // Stops the pop-in at rest.
    void OnDisable() override;
    // ================================================ end of the preview block

    // ---- engine callbacks ----
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    // The work still in flight sees the screen gone even when it never woke (no OnDestroy then).
    ~CreateMapListScreen() override;

    // ---- reads ----
    const CreateMapListTabModel::State& TabState() const { return _tabState; }
    std::string StatusText() const;
    std::vector<std::string> RemoteRowIds() const;
    // The view sits in a std::map, so its address holds while other rows are added or removed, but
    // it ends when its own entry is erased. Look the row up again after a wait.
    const RemoteRowView* RemoteRow(std::string_view mapId) const;
    // The live vector: adding or removing rows while looping over it invalidates the loop, so copy
    // it first if the loop body can change the list.
    const std::vector<Platform::UI::Document::Element*>& Rows() const { return _rows; }
    // The ids are stored in lower case, so an id has to be lowered before it is looked up here.
    const std::unordered_set<std::string>& OwnedMapIds() const { return _ownedMapIds; }
    // This flag and OwnedMapsValid both start false, so an empty OwnedMapIds does not by itself
    // mean that the player owns nothing; read the flags before drawing that conclusion.
    bool OwnedMapsLoaded() const { return _ownedMapsLoaded; }
    bool OwnedMapsValid() const { return _ownedMapsValid; }
    bool ListLoading() const { return _listLoading; }
    bool HasEvictedRows() const { return _hasEvictedRows; }
    int ListedCount() const { return _listedCount; }
    int RefreshGeneration() const { return _refreshGeneration; }
    int PlayGeneration() const { return _playGeneration; }
    int CatalogNetworkFallbackCalls() const { return _catalogNetworkFallbackCalls; }
    bool IsCovered() const { return _covered; }
    Platform::UI::Document::Element* ToolkitRoot() const { return _toolkitRoot; }
    Platform::UI::Document::ScrollView* ListScroll() const { return _listScroll; }
    float ListHeight() const;

private:
    // Ties a text element to the key it is translated from. The plain pointer cannot tell that the
    // element is gone, for instance with a removed row, but life can: once it has expired, text
    // must not be followed and the binding is of no more use.
    struct LocaleBinding {
        Platform::UI::Document::TextElement* text = nullptr;
        std::weak_ptr<const bool> life;
        std::string key;
    };
    // A snapshot of what one load was asked for. The player can switch the tab or the period
    // during the wait, so the reply has to be handled by these values and not by what _tabState
    // says when it arrives.
    struct PageRequest {
        Tab tab = Tab::Browse;
        bool browseTop = false;
        std::string period;
        // The screen's counter also starts at 0, so this default does not mean "none": left unset
        // on a new screen it would pass for the current load. Copy in the counter's value when the
        // request is made.
        int generation = 0;
        // True adds the reply below the rows already listed; false is a load from the first page.
        bool append = false;
    };

    // build
    void BuildToolkit();
    void ConnectToolkitTree();
    // Only declared here. A call with some T compiles from the declaration, but links only if the
    // definition is visible there or that T is instantiated elsewhere.
    template <typename T>
    T* Require(const std::string& name);
    // Takes no parent, unlike MakeButton: the button has to be in the template already under this
    // name, so renaming it there means changing the name here as well.
    Platform::UI::Document::Button* Wire(const std::string& name, const char* key, std::function<void()> action,
                                         const char* art);
    Platform::UI::Document::Button* MakeButton(Platform::UI::Document::Element& parent, const std::string& name,
                                               const std::string& label, std::function<void()> action,
                                               const char* art);
    // The buttons come back through frames, which the caller keeps for later highlighting, and
    // pick takes an index, the same shape as PickTopFilter and PickMyMapFilter.
    void BuildFilterRow(Platform::UI::Document::Element& group, std::span<const std::string_view> labels,
                        std::vector<Platform::UI::Document::Button*>& frames, std::function<void(int)> pick);
    static void Skin(Platform::UI::Document::Element& element, const char* art);
    static void AddToolkitIcon(Platform::UI::Document::Element& parent, const char* sprite);
    void BindLocale(Platform::UI::Document::TextElement* text, const std::string& key);
    static void SetVisible(Platform::UI::Document::Element* element, bool visible);
    // Takes a whole state by value, so a caller can pass an altered copy of _tabState while the
    // field itself is being replaced.
    void ApplyTabState(CreateMapListTabModel::State state);
    void HighlightTabsAndFilters();
    void DisposeToolkit();

    // lists
    bool TryGetCatalogDataSource(DataSourcePtr& source);
    void StartPageLoad(const PageRequest& request);
    // Static with self and alive as parameters, because a member coroutine would carry a bare this
    // across its waits. After a wait alive has to be read first: once it is false, self points at
    // a screen that is gone. The request is copied into the coroutine's frame, so the caller's
    // object may end at once. The other static coroutines of this class take the same pair for the
    // same reason.
    static Platform::Async::Task<void> LoadPageAsync(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                     PageRequest request);
    static Platform::Async::Task<void> LoadOwnedMapsAsync(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                          int generation);
    static Platform::Async::Task<void> RefreshOwnedCacheCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                             int listGeneration);
    // Static so that it can be called when self may already be gone. The order of its tests
    // matters: the flag behind alive comes before a read of self's counter, since the counter lies
    // inside the screen and the flag does not.
    static bool IsLoadCurrent(const CreateMapListScreen* self, const std::shared_ptr<bool>& alive, int generation);
    // Gets the request back along with the reply, since the reply alone does not say whether it is
    // to be appended or starts the list anew. ShowPageError takes it for the same reason.
    void ApplyPage(const PageRequest& request, const Response& reply);
    void ShowPageError(const PageRequest& request, const std::string& message);
    void ApplyOwnedReply(const Response& reply);
    // Takes no reply: its rows come from _remainingOwnedMaps, so a further page of owned maps
    // needs no new request.
    void AppendOwnedPage();
    void AppendMapRows(const Json& maps, bool isOwn, bool forceLiked, bool isCreatorCollection);
    void BuildRemoteRow(const std::string& mapId, const std::string& title, Json raw, bool isOwn,
                        const std::string& creator, bool isCreatorCollection);
    Platform::UI::Document::Element* MakeRow(const std::string& name, const std::string& text,
                                             std::function<void(Platform::UI::Document::Button&)> select);
    void RowAction(Platform::UI::Document::Element& parent, const std::string& label, const char* icon,
                   std::function<void()> action, bool danger);
    // Returns the label so that the caller can keep it, as RemoteRowView does for Price and Likes,
    // and rewrite the number later without building the row again.
    static Platform::UI::Document::Label* Stat(Platform::UI::Document::Element& parent, const std::string& name,
                                               const std::string& text, const char* sprite,
                                               const Platform::Engine::Color& colour, bool iconFirst);
    // Where a row goes, its pointer has to go too: from _rows, from _remoteRows, and from the
    // focus fields if they point at the row or into it.
    void TrimRemoteRows();
    // Given by pointer, so a caller without a cursor can pass null, which stays distinct from a
    // cursor whose JSON value is null.
    void AppendLoadMoreIfNeeded(const Json* lastKey);
    void RemoveFooter();
    void RefreshLocal();
    void BuildDraftRow(const Hobnook::Gameplay::Maps::MapDraftStore::DraftInfo& draft);
    void SetStatus(const std::string& message);
    void ShowEmpty(const std::string& message);
    void ClearList();
    void HighlightSelectedRow(const Platform::UI::Document::Element* selected);
    // Returns a pointer to the stored cursor and not a copy, so the caller can both send it and
    // write the next one into it.
    Json* CursorOf(Tab tab);
    bool IsOwnedForRow(const std::string& mapId) const;
    bool FocusCatalog(Platform::UI::Document::Element* target);


    // ================================================ preview column, row actions, 3D view
    void ConnectPreviewColumn();
    void ClosePreview(bool refocus);
    void TickPreviewReveal();
    void StopPreviewReveal();
    void SetRevealSample(float opacity, float scale);
    void SetPreviewActionAccessibility(Platform::UI::Document::Button* button, const std::string& label,
                                       const std::string& hint);
    // Takes the owning pointer by reference so that the source itself can be replaced. renew asks
    // for a fresh source for further downloads; without it the screen must not expect to start
    // more from this one.
    static void CancelDownloads(std::unique_ptr<Platform::Async::CancellationSource>& source, bool renew);
    // Downloads have two scopes. This token belongs to the selected map and ScreenToken to the
    // whole screen, so changing the selection can stop a preview without stopping work that is not
    // tied to it.
    Platform::Async::CancellationToken SelectionToken() const;
    Platform::Async::CancellationToken ScreenToken() const;
    bool EditActionCurrent(const std::string& uid, int refreshGeneration, const std::string& mapId,
                           const Json& raw);
    Platform::UI::Canvas::RectTransform* PopupParent();
    // Needs the row pointer to be valid still, so ask for the next focus before the row is
    // destroyed.
    Platform::UI::Document::Element* ResolveFocusAfterRowRemoval(const Platform::UI::Document::Element* row);
    static Platform::Async::Task<void> LoadPreviewImageCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                            std::string mapId, int imageGeneration);
    static Platform::Async::Task<void> LikeCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                std::string mapId, Json raw, bool like, int count, bool wasLiked);
    static Platform::Async::Task<void> EditCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                std::string mapId, std::string title, Json raw);
    static Platform::Async::Task<void> DeleteCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                  std::string mapId);
    static Platform::Async::Task<void> CreatorPulseCore(CreateMapListScreen* self, std::shared_ptr<bool> alive);
    static Platform::Async::Task<void> PreviewRemoteCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                         std::string mapId, std::string title, Json raw);
    // Kept apart from PreviewRemoteCore so that a step can return at whichever wait finds the
    // attempt stale, while control comes back to one place for the clean-up. The user and both
    // generations are passed in as they were at the start; reading them afresh here would make the
    // staleness tests compare a value with itself.
    static Platform::Async::Task<void> PreviewRemoteSteps(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                          std::string mapId, std::string title, Json raw,
                                                          std::string uid, int selectionGeneration,
                                                          int openGeneration);

    Platform::UI::Document::Element* _previewReveal = nullptr;
    Platform::UI::Document::Label* _previewTitle = nullptr;
    Platform::UI::Document::Label* _previewPrice = nullptr;
    Platform::UI::Document::Label* _previewLoading = nullptr;
    Platform::UI::Document::Image* _previewImage = nullptr;
    Platform::UI::Document::Button* _previewPlayButton = nullptr;
    Platform::UI::Document::Button* _previewViewButton = nullptr;
    Platform::UI::Document::Button* _previewLikeButton = nullptr;
    std::string _previewMapId;
    // The user the column was filled for, kept beside the map id because the same map can have
    // another owner state or price for someone else.
    std::string _previewIdentityUid;
    Json _previewRaw;  // null for a draft and while closed
    std::optional<DraftInfo> _previewDraft;
    bool _previewIsOwn = false;
    std::unique_ptr<Platform::Async::CancellationSource> _selectionDownloads;
    std::shared_ptr<Platform::Render::Texture2D> _previewTexture;
    std::shared_ptr<Platform::Render::Sprite> _previewSprite;
    bool _previewRevealRunning = false;
    // Time into the pop-in, meaningful only while _previewRevealRunning is set. The two scales
    // below start at 1.0, so before a layout or a pop-in has run their product leaves the column
    // at full size.
    float _previewRevealElapsed = 0.0f;
    float _previewBaseScale = 1.0f;
    float _previewRevealScale = 1.0f;
    bool _previewOpenLoading = false;
    bool _playLoading = false;  // the play flow's
    // Says whether the generation in the next field means anything: that field starts at 0, which
    // is also the first value of _previewOpenGeneration, so the number alone cannot show that
    // there is no owner.
    bool _previewLoadingOwned = false;
    int _previewLoadingOwnerGeneration = 0;
    std::unordered_set<std::string> _likeInFlightIds;  // as given, case-sensitive
    std::map<std::string, int> _likeGenerations;        // by lower-case map id
    PreviewImageLoader _previewImageLoader;
    // Needed because _previewImageLoader may also hold the normal fetch, so testing the function
    // for emptiness would not show whether one was injected.
    bool _previewImageLoaderInjected = false;
    int _previewNetworkFallbackCalls = 0;
    // Two overrides because the read-only view and the edit and play flows download separately;
    // setting one leaves the other flow on its own path.
    MapDownloadOverride _previewDownloadMapOverride;
    MapDownloadOverride _downloadMapOverride;
    // ================================================ end of the preview block

    // document
    Platform::UI::Document::UIDocument* _document = nullptr;
    Platform::UI::Document::Element* _toolkitRoot = nullptr;
    Platform::UI::Document::Element* _safeArea = nullptr;
    Platform::UI::Document::Element* _body = nullptr;
    Platform::UI::Document::Label* _status = nullptr;
    Platform::UI::Document::ScrollView* _listScroll = nullptr;
    Platform::UI::Document::Element* _listContent = nullptr;
    Platform::UI::Document::Element* _topMapFilterGroup = nullptr;
    Platform::UI::Document::Element* _myMapFilterGroup = nullptr;
    Platform::UI::Document::Element* _previewRoot = nullptr;
    Platform::UI::Document::Button* _defaultFocusButton = nullptr;
    Platform::UI::Document::Button* _likedTabButton = nullptr;
    Platform::UI::Document::Button* _backButton = nullptr;
    // Like the next field, a plain pointer that may name an element in a row. It has to be cleared
    // or moved when that element is removed, or giving the focus back would follow a dangling
    // pointer.
    Platform::UI::Document::Element* _lastCatalogFocus = nullptr;
    Platform::UI::Document::Element* _focusBeforeCoverage = nullptr;
    std::vector<Platform::UI::Document::Button*> _tabFrameImages;
    std::vector<Platform::UI::Document::Button*> _topFilterFrames;
    std::vector<Platform::UI::Document::Button*> _myFilterFrames;
    std::vector<LocaleBinding> _localeBindings;
    // The flag below, not a special value, says whether the subscription stands; the 0 here is
    // only a starting number.
    int _localeToken = 0;
    bool _localeSubscribed = false;
    bool _covered = false;
    // The -1 matches no real frame, so the first cancel is not mistaken for a repeat within the
    // same frame.
    int _lastCancelFrame = -1;

    // lists
    std::vector<Platform::UI::Document::Element*> _rows;
    // A std::map runs in the order of its keys, not in the order of the list on screen; use _rows
    // where the position matters.
    std::map<std::string, RemoteRowView> _remoteRows;  // by lower-case map id
    std::unordered_set<std::string> _listedMapIds;     // lower-case
    // Owned maps that have not been turned into rows yet. With pages of eight, 20 owned maps show
    // as 8, 8 and 4, and the list has no more to give once this is empty.
    std::vector<Json> _remainingOwnedMaps;
    // A default Json is null, so the three cursors start out as "no further page known". They are
    // kept apart so that paging in one tab does not move the place in another.
    Json _browseLastKey;
    Json _myMapsLastKey;
    Json _likedLastKey;
    int _listedCount = 0;
    bool _hasEvictedRows = false;
    CreateMapListTabModel::State _tabState;

    // async
    int _refreshGeneration = 0;
    // Counted apart from the list's generation so that reloading the list does not by itself make
    // a play attempt stale, nor a new attempt a list load. Code that must stop several kinds of
    // work has to advance the counter of each.
    int _playGeneration = 0;
    int _previewImageGeneration = 0;
    int _previewOpenGeneration = 0;
    int _previewSelectionGeneration = 0;
    // Lies inside the screen, so it can only be read while the object exists. Work that may
    // outlast the object has to read _alive instead, which is allocated apart and shared.
    bool _destroyed = false;
    bool _listLoading = false;
    std::unique_ptr<Platform::Async::CancellationSource> _screenDownloads;

    // ownership and identity
    std::unordered_set<std::string> _ownedMapIds;  // lower-case
    bool _ownedMapsLoaded = false;
    bool _ownedMapsValid = false;
    // The user whose maps the cached set holds. After a change of account the set says nothing
    // about the new user, even if its flags are still up.
    std::string _ownedCacheUid;
    // Shared with a purchase flow in flight, which may end after the screen.
    std::shared_ptr<Hobnook::Gameplay::Maps::UgcMapPurchaseAttemptTracker> _purchaseAttempts =
        std::make_shared<Hobnook::Gameplay::Maps::UgcMapPurchaseAttemptTracker>();

    // sources and injection points
    DataSourcePtr _catalogDataSource;
    int _catalogNetworkFallbackCalls = 0;
    std::function<void()> _openMapEditorOverride;

    // ================================================ play
    void ConnectPlayControls();
    bool IsPlayAttemptCurrent(const std::shared_ptr<bool>& alive, int gen, const std::string& playUid);
    // Takes the attempt's generation so that a late finisher does not end its successor: if
    // attempt 5 returns while 6 is running, the busy state belongs to 6 and has to stay.
    void EndPlayAttempt(int gen);
    std::string PurchaseQuestion(const MapPrice& price) const;
    Platform::Async::Task<bool> AskConfirmAsync(const std::string& title, const std::string& message);
    WalletDecision CurrentWalletDecision(const MapPrice& price, const std::string& expectedUid) const;
    Platform::Async::Task<PurchaseOrchestrator::BackendResult> BuyMapAsync(std::string mapId);
    void ClearPendingModePickerPlay();
    void PrepareRunForPendingPlay();
    void ReleasePicker(SelectModePanel* panel);
    void ClosePlayByIdDialog();
    // Closed by its Cancel or the player's cancel, with the focus back on the catalog.
    void DismissPlayByIdDialog();
    static Platform::Async::Task<void> PlayRemoteCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                      std::string mapId, std::string title, Json raw);
    // Returns a text in place of writing the status itself, so the many ways an attempt can stop
    // come together in PlayRemoteCore, which has the generation to decide whether the text still
    // matters.
    static Platform::Async::Task<std::string> PlayRemoteSteps(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                              std::string mapId, std::string title, Json raw,
                                                              std::string playUid, int gen);
    static Platform::Async::Task<std::string> OwnershipCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                            std::string mapId, MapPrice price, std::string creatorUid,
                                                            int gen, std::string expectedUid);
    static Platform::Async::Task<PurchaseOrchestrator::AdPassOutcome> AdPassCore(
        CreateMapListScreen* self, std::shared_ptr<bool> alive, std::string mapId, MapPrice price,
        std::string expectedUid, std::function<bool()> cancelled);
    static Platform::Async::Task<void> PlayByIdCore(CreateMapListScreen* self, std::shared_ptr<bool> alive,
                                                    std::string mapId, int gen);

    // Read through Get() at the time of use; a pointer taken from it should not be kept across a
    // wait, as the panel can close in between.
    Platform::Engine::Handle<SelectModePanel> _createMapModePanel;
    // These five strings describe one launch and match the five arguments of
    // TryOpenCreateMapModePicker. Set and clear them together: a new id beside the old map JSON or
    // the old user would start the wrong map or start it for the wrong account.
    std::string _pendingPlayMapId;
    std::string _pendingPlayTitle;
    std::string _pendingPlayCreator;
    std::string _pendingPlayJson;
    std::string _pendingPlayUid;
    Platform::UI::Document::Element* _playByIdPanel = nullptr;
    ConfirmBuyOverride _confirmBuyOverride;
    WalletDecisionOverride _walletDecisionOverride;
    BuyMapOverride _buyMapOverride;
    OfferAdPassOverride _offerAdPassOverride;
    // One object for the whole program, not one for a screen: a value set before the first screen
    // opens serves later ones too, and it stays when a screen is destroyed. Being inline, it needs
    // no definition in a source file.
    static inline std::shared_ptr<ICatalogPlayCommerce> _playCommerce;
    // ================================================ end of the play block


    // Shared with every running continuation: false once the screen goes.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace HN::UI::Screens
