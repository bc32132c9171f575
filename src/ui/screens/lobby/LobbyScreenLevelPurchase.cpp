// Buying a locked level from the lobby's picker: the single-level popup for
// an ordinary story level, the beginner-bundle popup for a bundle level, and
// the tiles unlocked in place once a purchase went through. The purchase
// itself (wallet, backend, ownership) is the popups' work.
#include <nlohmann/json.hpp>

#include "backend/ServerConfigCache.h"
#include "core/ServerConfigReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "profile/UserData.h"
#include "ui/screens/economy/BeginnerBundlePopup.h"
#include "ui/screens/economy/BuyLevelPopup.h"
#include "ui/screens/lobby/LobbyLevelPurchaseRules.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbyToolkitLevelItem.h"
#include "ui/screens/menu/BeginnerBundlePreviewPolicy.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

using Hobnook::Backend::ServerConfigCache;
using Platform::Engine::Log;
using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;
using Rules = LobbyLevelPurchaseRules;

namespace {

constexpr const char* LogPrefix = "[LobbyScreen] ";
constexpr const char* RecipeIconRoot = "Textures/BakedIcons/";

// With a UI manager the popup joins its popup handling; without one it is shown directly, so
// buying does not depend on the manager being there.
void PushOrShow(BasePopupPanel& popup) {
    if (UIManager::HasInstance()) {
        UIManager::Instance().PushPopup(&popup, 0);
    } else {
        popup.Show();
    }
}

// Returns an empty function when nobody is signed in, so callers must test it before calling.
// Otherwise the function keeps the user alive and goes on asking that same user, even if the
// current user changes later.
std::function<bool(int)> OwnedByCurrentUser() {
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    if (user == nullptr) {
        return {};
    }
    return [user](int level) { return user->IsLevelOwned(level); };
}

}  // namespace

void LobbyScreen::ShowPopupForLockedLevel(int levelNumber) {
    // A level of the bundle is sold as part of the whole bundle, so its number is not passed on.
    // Other locked levels get the popup for that one level.
    if (ServerConfigCache::IsLevelPurchasable(levelNumber)) {
        (void)ShowBeginnerBundlePopup();
        return;
    }
    (void)ShowBuyLevelPopup(levelNumber);
}

// ---------------------------------------------------------------- single level

BuyLevelPopup* LobbyScreen::ShowBuyLevelPopup(int levelNumber) {
    const SpritePtr preview = LoadLevelReviewSprite(levelNumber);
    // Built and subscribed on first use, then kept. Subscribing inside this branch matters: done
    // on each opening, one purchase would be handled several times.
    if (!_buyLevelPopup) {
        Platform::Engine::GameObject* built =
            BuyLevelPopup::Build(Platform::UI::Canvas::RectTransform::Of(GetGameObject()));
        BuyLevelPopup* popup = built != nullptr ? built->GetComponent<BuyLevelPopup>() : nullptr;
        if (popup == nullptr) {
            // An object without the popup component is of no use, so it is destroyed. The field
            // stays unset, and the next press builds again.
            if (built != nullptr) {
                Platform::Engine::Object::Destroy(built);
            }
            return nullptr;
        }
        _buyLevelPopup = popup;
        // The popup's event may fire after the screen is gone, so the handler holds a handle and
        // asks it for the screen each time instead of keeping a bare pointer.
        Platform::Engine::Handle<LobbyScreen> self(this);
        popup->LevelPurchased.Subscribe([self](int bought) {
            if (LobbyScreen* screen = self.Get()) {
                screen->OnLevelPurchasedFromPopup(bought);
            }
        });
    }
    BuyLevelPopup* popup = _buyLevelPopup.Get();
    const bool playable = CanPlayLevel(levelNumber, CollectOwnedLevels());
    // Three facts decide the offer: whether the level is already playable, whether it has a price
    // of its own, and that price or the default.
    const Rules::Offer offer = Rules::ResolveSingleLevelOffer(
        playable, ServerConfigCache::HasPerLevelPrice(levelNumber),
        ServerConfigCache::GetLevelPrice(levelNumber, Rules::DefaultLevelPrice));
    popup->ShowPreviewForLevel(levelNumber, preview, offer.purchasable, offer.price);
    // Collected on each opening because the kept popup still holds the icons of the level it
    // showed before.
    const std::vector<SpritePtr> icons = CollectLevelRecipeIcons(levelNumber);
    popup->SetRecipeIcons(&icons);
    const std::shared_ptr<Hobnook::Save::UserData> user = Hobnook::Save::UserData::CurrentUser();
    // The last two values tell the popup that the level is locked and that its picture is missing.
    popup->SetPreviewDetails(user != nullptr ? user->GetStarsForLevel(levelNumber) : 0,
                             !CanPlayLevel(levelNumber, CollectOwnedLevels()), preview == nullptr);
    PushOrShow(*popup);
    return popup;
}

// The recipe source is optional. Without one, or when it has no pool for the level, the popup gets
// an empty list.
std::vector<SpritePtr> LobbyScreen::CollectLevelRecipeIcons(int levelNumber) {
    std::vector<SpritePtr> icons;
    if (!_levelRecipeSource) {
        return icons;
    }
    const std::optional<std::vector<std::string>> pool = _levelRecipeSource(levelNumber);
    if (!pool.has_value()) {
        return icons;
    }
    // A recipe named twice in the pool yields one icon, and an id whose icon does not load is left
    // out, so there may be fewer icons than recipes.
    for (const std::string& id : Rules::UniqueRecipeIds(*pool)) {
        if (SpritePtr icon = HNUIAssets::LoadSprite(RecipeIconRoot + id)) {
            icons.push_back(std::move(icon));
        }
    }
    return icons;
}

void LobbyScreen::OnLevelPurchasedFromPopup(int levelNumber) {
    if (_destroyed) {
        return;
    }
    Log::Info(std::string(LogPrefix) + "Level " + std::to_string(levelNumber) +
              " purchased \u2014 unlocking that level only");
    // Ownership is passed along with the bought number, so a tile whose level is owned by other
    // means can open in the same pass. Tiles that fail the test are left as they were, not locked.
    const std::function<bool(int)> owned = OwnedByCurrentUser();
    for (LobbyToolkitLevelItem* tile : _levelItems) {
        if (Rules::UnlocksAfterLevelPurchase(tile->LevelNumber(), levelNumber, owned)) {
            tile->SetUnlocked(true);
        }
    }
    // The bought level becomes the selection; the room hears of it with the next commit.
    (void)ApplyLobbyPickerSelection(levelNumber);
    // The session was given the level just before; this moves the highlight, the label and the
    // scroll position to match.
    SetSelectedLevel(levelNumber);
}

// ---------------------------------------------------------------- beginner bundle

std::vector<int> LobbyScreen::ResolveBeginnerBundleLevels() {
    // Stays empty when no server config has arrived or its start level is zero or less, which
    // leaves the choice of levels to the preview policy.
    std::optional<int> start;
    if (const auto& config = ServerConfigCache::LastServerConfig(); config.has_value()) {
        // The config is written out as text and parsed again because the reader takes an nlohmann
        // value.
        const int level = Hobnook::Core::ServerConfigReader::GetBeginnerBundleStartLevel(
            nlohmann::json::parse(config->dump()));
        if (level > 0) {
            start = level;
        }
    }
    return BeginnerBundlePreviewPolicy::PreviewLevels(start, OwnedByCurrentUser());
}

BeginnerBundlePopup* LobbyScreen::ShowBeginnerBundlePopup() {
    Platform::UI::Canvas::RectTransform* parent = nullptr;
    // The manager's popup root is preferred as parent, with the screen's own object as the
    // fallback. The choice counts only when the popup is first built; later openings keep the old
    // parent.
    if (UIManager::HasInstance()) {
        parent = UIManager::Instance().PopupRoot();
    }
    if (parent == nullptr) {
        parent = &Platform::UI::Canvas::RectTransform::Of(GetGameObject());
    }
    if (!_beginnerBundlePopup) {
        Platform::Engine::GameObject* built = BeginnerBundlePopup::Build(*parent);
        BeginnerBundlePopup* popup = built != nullptr ? built->GetComponent<BeginnerBundlePopup>() : nullptr;
        if (popup == nullptr) {
            if (built != nullptr) {
                Platform::Engine::Object::Destroy(built);
            }
            return nullptr;  // tried again on the next press
        }
        _beginnerBundlePopup = popup;
        Platform::Engine::Handle<LobbyScreen> self(this);
        popup->BundlePurchased.Subscribe([self] {
            if (LobbyScreen* screen = self.Get()) {
                screen->OnBeginnerBundlePurchased();
            }
        });
    }
    BeginnerBundlePopup* popup = _beginnerBundlePopup.Get();
    // The popup is reused, and an earlier closing may have left its object inactive.
    if (!popup->GetGameObject().ActiveSelf()) {
        popup->GetGameObject().SetActive(true);
    }
    // Price and levels are set on each opening, since the config or the user's ownership may have
    // changed since the popup was built.
    popup->SetPrice(ServerConfigCache::GetBeginnerBundlePrice(Rules::DefaultBundlePrice));
    const std::vector<int> levels = ResolveBeginnerBundleLevels();
    popup->PopulateLevelPreviews(&levels, nullptr);
    PushOrShow(*popup);
    return popup;
}

void LobbyScreen::OnBeginnerBundlePurchased() {
    if (_destroyed) {
        return;
    }
    Log::Info(std::string(LogPrefix) + "Beginner bundle purchased \u2014 refreshing level locks");
    const std::function<bool(int)> owned = OwnedByCurrentUser();
    for (LobbyToolkitLevelItem* tile : _levelItems) {
        // The first test guards the second: calling an empty std::function throws. Only owned
        // tiles are opened, none is locked, and the selection stays where it was, unlike after a
        // single-level purchase.
        if (owned && owned(tile->LevelNumber())) {
            tile->SetUnlocked(true);
        }
    }
    RefreshStoryPreview(_selectedLevel);
}

}  // namespace HN::UI::Screens
