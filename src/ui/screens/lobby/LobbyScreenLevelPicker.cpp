// The lobby's level picker: the owner's tiles (co-op story levels with
// their stars, locks and bundle price, or the versus maps), the selection
// the owner publishes to the room and the guests follow, the guests' story
// card, and the commit and scene load before a match.
#include <algorithm>

#include "backend/ServerConfigCache.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/maps/MapFlowSession.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbyLevelSeed.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/PvpMatchStartPolicy.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "profile/UserData.h"
#include "shell/SceneRouter.h"
#include "ui/screens/lobby/LobbyLevelPickerRules.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

using Hobnook::Backend::ServerConfigCache;
using Hobnook::Core::LevelSession;
using Hobnook::Core::Loc;
using Hobnook::Core::SceneRouter;
using Hobnook::Core::Utils;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::MatchSceneLoadRoute;
using Hobnook::Net::Session::ProductLobbyLevelSeed;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Net::Session::PvpMatchStartPolicy;
using Platform::Async::Task;
using Platform::Engine::Log;
using Rules = LobbyLevelPickerRules;

namespace {

constexpr const char* LogPrefix = "[LobbyScreen] ";
constexpr float PvpToastSeconds = 2.5f;

// Level numbers count from 1 and the catalog's list from 0, so level 3 reads entry 2. A missing
// catalog, a missing list, a number of zero or less, or one past the end gives an empty path,
// which the callers take as "no picture".
std::string ReviewPathFor(int levelNumber) {
    const Hobnook::Core::LevelCatalog* catalog = LevelSession::Catalog();
    if (catalog == nullptr || !catalog->coopLevels.has_value() || levelNumber <= 0 ||
        levelNumber > static_cast<int>(catalog->coopLevels->size())) {
        return {};
    }
    return LobbyLevelPickerRules::ReviewSpritePath((*catalog->coopLevels)[static_cast<std::size_t>(levelNumber - 1)].levelId);
}

// With nobody signed in each level counts as having no stars.
int StarsOf(int level) {
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    return user != nullptr ? user->GetStarsForLevel(level) : 0;
}

}  // namespace

// ---------------------------------------------------------------- static reads

std::optional<std::vector<int>> LobbyScreen::CollectOwnedLevels() {
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    if (user == nullptr) {
        // No user gives nullopt, not an empty list, so a caller can tell "nobody to ask" from a
        // user who owns nothing.
        return std::nullopt;
    }
    return Rules::ToOwnedList(user->OwnedLevels());
}

// Collects the facts and leaves the verdict to the rules. The caller passes the owned list in, so
// a loop over many tiles fetches it once; stars and the purchasable flag are looked up per level.
bool LobbyScreen::CanPlayLevel(int levelNumber, const std::optional<std::vector<int>>& owned) {
    return Rules::CanPlayLevel(levelNumber, owned, PreviousLevelStars(levelNumber),
                               ServerConfigCache::IsLevelPurchasable(levelNumber));
}

// Level 5 asks for the stars of level 4. Level 1 asks for level 0, so its answer is whatever the
// user's data gives for that number.
int LobbyScreen::PreviousLevelStars(int levelNumber) { return StarsOf(levelNumber - 1); }

int LobbyScreen::ResolveUnlockedLevelCount(int coopLevelCount) {
    return LobbyMatchPolicy::ResolveUnlockedCount(coopLevelCount, Rules::FreeThroughLevel, CollectOwnedLevels());
}

std::shared_ptr<Platform::Render::Sprite> LobbyScreen::LoadLevelReviewSprite(int levelNumber) {
    const std::string path = ReviewPathFor(levelNumber);
    // Null means no picture, either because the number has no path or because the loader gave
    // none. The story card and the buy popup both test for it.
    return path.empty() ? nullptr : HNUIAssets::LoadSprite(path);
}

// ---------------------------------------------------------------- tiles

void LobbyScreen::RebuildLevelPickerForCurrentMode() {
    // Runs before the mode test, so the test sees any intent taken over from the room.
    RestoreTwoVsTwoIntentFromRoom();
    // Versus maps have their own count and selected index, so this branch leaves before any co-op
    // index is clamped or stored.
    if (IsTwoVsTwoRoom()) {
        RebuildPvpLevels();
        return;
    }
    const int count = LevelSession::CoopLevelCount();
    // The stored index may not fit the present catalog. The seed, the tiles and the session below
    // all get this clamped value, so they agree on one level.
    const int index = Rules::ClampCoopIndex(LevelSession::SelectedCoopIndex1Based, count);
    ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(index);
    RebuildLevels(count, index);
    // RebuildLevels marks the tile but does not select the level in LevelSession; this call does
    // that.
    LevelSession::SelectCoopIndex(index);
}

namespace {

// Takes the tiles out of the tree and empties the list in one go, so no later loop over the list
// meets a tile that was removed.
void RemoveTiles(std::vector<LobbyToolkitLevelItem*>& items) {
    for (LobbyToolkitLevelItem* item : items) {
        (void)item->RemoveFromHierarchy();
    }
    items.clear();
}

}  // namespace

// Rebuilds the list from nothing. Without a list container no tiles are made, yet the selection is
// still stored and the label and story card still follow it.
void LobbyScreen::RebuildLevels(int levelCount, int selectedLevel) {
    RemoveTiles(_levelItems);
    if (LevelListContent != nullptr) {
        const std::optional<std::vector<int>> owned = CollectOwnedLevels();
        // Tiles are numbered from 1 up to and including the count, so a count of 0 builds none.
        for (int n = 1; n <= levelCount; ++n) {
            LobbyToolkitLevelItem* tile = LobbyToolkitLevelItem::Build(
                *LevelListContent, n, [this](LobbyToolkitLevelItem& item) { OnLevelItemPressed(item); });
            // Three outcomes follow: a playable tile shows its stars, a locked one that is
            // purchasable shows the bundle price, and another locked one shows neither.
            const bool unlocked = CanPlayLevel(n, owned);
            tile->SetUnlocked(unlocked);
            if (unlocked) {
                tile->SetStars(StarsOf(n));
            } else if (ServerConfigCache::IsLevelPurchasable(n)) {
                // Every bundle tile shows the bundle's price.
                tile->SetPrice(Rules::BundleTilePrice(ServerConfigCache::GetBeginnerBundlePrice(Rules::BundlePriceDefault)));
            }
            _levelItems.push_back(tile);
        }
    }
    // Comes after the loop because the highlight and the scrolling search the finished tile list.
    SetSelectedLevel(selectedLevel);
}

// The versus counterpart of RebuildLevels. Each map is open to the owner, so ownership, stars and
// prices are not looked up.
void LobbyScreen::RebuildPvpLevels() {
    RemoveTiles(_levelItems);
    const int count = LevelSession::PvpLevelCount();
    if (LevelListContent != nullptr) {
        for (int n = 1; n <= count; ++n) {
            LobbyToolkitLevelItem* tile = LobbyToolkitLevelItem::Build(
                *LevelListContent, n, [this](LobbyToolkitLevelItem& item) { OnLevelItemPressed(item); });
            tile->SetUnlocked(true);
            _levelItems.push_back(tile);
        }
    }
    // Tiles count from 1 while the versus index counts from 0. The rules return both forms from
    // one stored index, so tile and session cannot drift apart.
    const Rules::PvpSelection selection = Rules::ResolvePvpSelection(LevelSession::SelectedPvpIndex0Based, count);
    SetSelectedLevel(selection.tile);
    (void)LevelSession::SelectPvpIndex(selection.index0);
}

// Moves the screen's own selection: field, seed, highlight, label, scroll position and story card.
// It neither selects in LevelSession nor publishes to the room; callers do that beside it.
void LobbyScreen::SetSelectedLevel(int levelNumber) {
    _selectedLevel = levelNumber;
    ProductLobbyLevelSeed::SetSelectedCoopIndex1Based(levelNumber);
    for (LobbyToolkitLevelItem* tile : _levelItems) {
        // Writes both true and false, so the old highlight goes out in the same pass. A number
        // without a tile leaves none marked.
        tile->SetSelected(tile->LevelNumber() == levelNumber);
    }
    if (ClientLevelLabel != nullptr) {
        // The text is captured by value because the binding may ask for it after this call has
        // returned.
        const std::string text = std::to_string(levelNumber);
        BindToolkitDynamic(ClientLevelLabel, [text] { return text; });
    }
    ScrollSelectedLevelIntoView();
    RefreshStoryPreview(levelNumber);
}

void LobbyScreen::ScrollSelectedLevelIntoView() {
    if (_levelScroll == nullptr) {
        return;
    }
    for (LobbyToolkitLevelItem* tile : _levelItems) {
        if (tile->LevelNumber() != _selectedLevel) {
            continue;
        }
        // After layout: the tile's place is known only then.
        Platform::UI::Document::ScrollView* scroll = _levelScroll;
        // The scheduled step holds a plain tile pointer, and a rebuild may remove that tile before
        // the step runs. The weak token shows whether the tile still lives, and an expired one
        // skips the scroll.
        std::weak_ptr<const bool> life = tile->LifeToken();
        (void)_levelScroll->Schedule([scroll, tile, life] {
            if (!life.expired()) {
                scroll->ScrollTo(*tile);
            }
        });
        return;
    }
}

// ---------------------------------------------------------------- selection

void LobbyScreen::OnLevelItemPressed(LobbyToolkitLevelItem& item) {
    // Guests follow the room instead of choosing, and while a custom map is on show the story and
    // versus tiles have no say.
    if (!_isOwnerView || _showingCustomMap) {
        return;
    }
    const int number = item.LevelNumber();
    // The tile's own flag comes first. Versus tiles are built unlocked, so a press on one does not
    // open a purchase popup here.
    if (!item.IsUnlocked()) {
        ShowPopupForLockedLevel(number);
        return;
    }
    // The flag dates from when the tile was built or last unlocked, so a co-op level is checked
    // again against the ownership and stars of this moment.
    const std::optional<std::vector<int>> owned = CollectOwnedLevels();
    const bool twoVsTwo = IsTwoVsTwoRoom();
    if (!twoVsTwo && !CanPlayLevel(number, owned)) {
        ShowPopupForLockedLevel(number);
        return;
    }
    (void)ApplyLobbyPickerSelection(number);
    // Logged after the selection was applied, so the id and scene name are read from the session's
    // new state.
    Log::Info(std::string(LogPrefix) + "Level " + std::to_string(number) + " selected \u2192 " +
              LevelSession::SelectedLevelId + " scene=" + LevelSession::ResolveSceneName());
    SetSelectedLevel(number);
    ProductLobbySession* session = ProductLobbySession::Instance();
    // The local choice stands even without a lobby. Publishing needs a session that is in a lobby
    // and itself confirms ownership, which is a separate test from the screen's owner view.
    if (session == nullptr || !session->IsInLobby() || !session->ResolveIsOwner()) {
        return;
    }
    // Each mode has its own publishing rule; co-op reuses the owned list fetched above, so both
    // checks work from the same list.
    const bool allowed = twoVsTwo ? PvpMatchStartPolicy::MayPublishPvpLevel(true, number) : CanPlayLevel(number, owned);
    if (allowed) {
        // Fire and forget: a failed write leaves the room's old level.
        Platform::Async::DetachedTask::Start("lobby publish level", session->SetSelectedLevelAsync(number));
    }
}

// The number is the tile's, counted from 1 in both modes. The room's mode decides which list it
// points into.
bool LobbyScreen::ApplyLobbyPickerSelection(int pickerIndex1Based) {
    return LevelSession::ApplyLobbyPickerSelection(IsTwoVsTwoRoom(), pickerIndex1Based);
}

void LobbyScreen::SyncLevelFromRoomIfGuest(ProductLobbySession* session) {
    // Levels flow from the owner to the guests, so an owner must not copy the room's value back
    // over a fresh choice.
    if (session == nullptr || session->ResolveIsOwner()) {
        return;
    }
    const std::optional<int> level = session->TryGetSelectedLevel();
    // A room without a level changes nothing, and an unchanged level returns early, so repeated
    // room updates do not scroll, rebind and log again.
    if (!level.has_value() || *level == _selectedLevel) {
        return;
    }
    (void)ApplyLobbyPickerSelection(*level);
    SetSelectedLevel(*level);
    Log::Info(std::string(LogPrefix) + "guest level sync \u2192 " + std::to_string(*level));
}

// ---------------------------------------------------------------- commit and load

bool LobbyScreen::TryCommitLobbyLevelForLoad() {
    if (IsTwoVsTwoRoom()) {
        // The order matters: selecting the map updates SelectedLevelId, which the policy then
        // judges. Tile 1 becomes index 0. If either step fails the start is refused with a toast.
        if (LevelSession::SelectPvpIndex(_selectedLevel - 1) &&
            PvpMatchStartPolicy::MayStartTwoVsTwo(LevelSession::SelectedLevelId)) {
            return true;
        }
        ShowLobbyToast(Rules::PvpUnavailableStatus);
        Utils::SpawnNotification(Rules::PvpOnCoopToast, PvpToastSeconds);
        return false;
    }
    // Writes the picked tile into the session, where the later load finds its scene name. Co-op
    // has no refusal at this point.
    LevelSession::SelectCoopIndex(_selectedLevel);
    return true;
}

Task<bool> LobbyScreen::LoadCampaignSceneOrToastAsync() {
    std::string mapId;
    if (const ProductLobbySession* session = ProductLobbySession::Instance()) {
        mapId = session->TryGetCustomMapId().value_or("");
    }
    // The room's map id wins, and the local map flow fills in only when the room names none.
    if (mapId.empty()) {
        mapId = MapFlowSession::MapId();
    }
    // A map whose text is already held starts directly, one known only by id goes through the
    // by-id start, and any other route falls through to the campaign load below.
    const MatchSceneLoadRoute route = LobbyMatchPolicy::ResolveMatchSceneLoadRoute(
        MapFlowSession::IsCustomMapContext(), MapFlowSession::HasSourceJson(), !mapId.empty());
    if (route == MatchSceneLoadRoute::CustomMapWithSourceJson) {
        co_return co_await StartCustomMapGameAsync();
    }
    if (route == MatchSceneLoadRoute::CustomMapById) {
        co_return co_await StartCustomMapByIdAsync(mapId);
    }
    SceneRouter* router = SceneRouter::Instance();
    const bool twoVsTwo = IsTwoVsTwoRoom();
    const std::string scene = LevelSession::ResolveSceneName();
    // The facts are gathered first and the rules choose a single outcome, so the switch only
    // carries it out.
    const Rules::CampaignLoad load = Rules::ResolveCampaignLoad(
        PvpMatchStartPolicy::ShouldRefuseCampaignSceneLoad(twoVsTwo, LevelSession::SelectedLevelId), router != nullptr,
        SceneRouter::IsBuildScene(scene), twoVsTwo, SceneRouter::IsBuildScene(Rules::FallbackScene));
    // Stays false for a refusal or a missing scene, so the caller learns that no load is under
    // way.
    bool issued = false;
    switch (load) {
        case Rules::CampaignLoad::RefusePvp:
            ShowLobbyToast(Rules::PvpUnavailableStatus);
            Utils::SpawnNotification(Rules::PvpOnCoopToast, PvpToastSeconds);
            break;
        case Rules::CampaignLoad::Selected:
            Log::Info(std::string(LogPrefix) + "co-load \u2192 LoadSelectedGame scene=" + scene);
            // The router is used without a null test, so the rules must not choose this case or
            // the fallback when they were told there is no router.
            issued = router->TryLoadSelectedGame();
            break;
        case Rules::CampaignLoad::Fallback:
            Log::Warning(std::string(LogPrefix) + "Scene '" + scene + "' not loadable \u2014 fallback " +
                         Rules::FallbackScene);
            issued = router->TryLoadGame(Rules::FallbackScene);
            break;
        case Rules::CampaignLoad::NoScene:
            ShowLobbyToast(Rules::NoSceneStatus);
            Log::Warning(std::string(LogPrefix) + "Start pressed but no game scene is loadable.");
            break;
    }
    if ((load == Rules::CampaignLoad::Selected || load == Rules::CampaignLoad::Fallback) && !issued) {
        // Another load holds the router: report it, so the caller clears its
        // load state and the next roster event tries again.
        Log::Warning(std::string(LogPrefix) + "scene router refused the match load");
    }
    co_return issued;
}

// ---------------------------------------------------------------- story card

void LobbyScreen::RefreshStoryPreview(int levelNumber) {
    if (_storyPreview == nullptr) {
        return;
    }
    // The card is for guests of a co-op story room only. The plain title and level label take its
    // place in the other cases, so the two are not shown together.
    const bool show = !_isOwnerView && !_showingCustomMap && !IsTwoVsTwoRoom();
    LobbyToolkitVisibility::SetActive(_storyPreview, show);
    LobbyToolkitVisibility::SetActive(_levelTitle, !show);
    LobbyToolkitVisibility::SetActive(ClientLevelLabel, !show);
    // Loading is skipped while the card is hidden. The sprite only tells whether a picture exists;
    // the image itself is given the path.
    const std::shared_ptr<Platform::Render::Sprite> sprite = show ? LoadLevelReviewSprite(levelNumber) : nullptr;
    const bool hasPicture = sprite != nullptr;
    if (_storyImage != nullptr) {
        // An empty source clears the last level's picture, which would otherwise stay set when the
        // new level has none.
        _storyImage->SetSource(hasPicture ? "UI/" + ReviewPathFor(levelNumber) : std::string());
        _storyImage->SetScaleMode(Platform::UI::Document::ScaleMode::ScaleToFit);
        LobbyToolkitVisibility::SetActive(_storyImage, hasPicture);
    }
    BindToolkitDynamic(_storyTitle, [levelNumber] { return Loc::Tr("Story level {0}", {levelNumber}); });
    // The text promises a score out of three, so a stored 5 shows as 3 and a negative value as 0.
    const int stars = std::clamp(StarsOf(levelNumber), 0, 3);
    BindToolkitDynamic(_storyStars, [stars] { return Loc::Tr("Stars: {0}/3", {stars}); });
    BindToolkitDynamic(_storyCondition, [hasPicture] {
        return hasPicture ? std::string() : Loc::Tr("Preview unavailable for this level");
    });
    RefreshReadyButtonLabel();
}

}  // namespace HN::UI::Screens
