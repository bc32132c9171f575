/*
 * Declares the popup that trades rewarded ads for skins and shows how far each one has come. Rows
 * and cooldown text enter through Bind, which can run again while the popup is open. A press
 * enters through OnTilePressed and leads to a watch that carries a cancellation token, so that
 * closing can call it off. The tiles, the buttons and the remembered tile states describe the same
 * skins and have to stay in step.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/rules/AdsSkinRow.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/shop/OwnedLoadingOverlay.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The free-skin offer: one tile per skin earned by ads, each with the ads
// watched so far or "Owned"; a tap watches one rewarded ad for that skin.
// One watch at a time; closing the popup cancels it and takes down the
// loading overlay it opened, never another screen's. Canvas popup, destroyed
// when hidden. Main thread only.
class AdSkinOfferPopup : public HN::UI::BasePopupPanel {
public:
    static constexpr const char* TitleKey = "Watch Ad To Claim Free Skin";
    static constexpr const char* WatchAdCtaKey = "Watch Ad";
    static constexpr const char* Placement = "main_menu_free_skin";
    static constexpr float TileGap = 20.0f;
    static constexpr Platform::Engine::Vector2 AuthoredTileSize{180.0f, 200.0f};

    // The parts of a tile that a later Bind changes. Once the skin is owned, OwnedBadge is active
    // and the Progress object is switched off.
    struct Tile {
        std::string SkinId;
        Platform::Engine::Handle<Platform::Engine::GameObject> Root;
        Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> RootRt;
        Platform::Engine::Handle<Platform::UI::Canvas::Image> Icon;
        Platform::Engine::Handle<Platform::UI::Canvas::Text> Progress;
        Platform::Engine::Handle<Platform::Engine::GameObject> OwnedBadge;
    };
    // What a tile showed at an earlier bind, kept by skin id to tell a real change from a repaint.
    // Going from 2 to 3 watched pulses the tile, and so does turning owned.
    struct TileState {
        std::int32_t Progress = 0;
        bool Owned = false;
    };
    using WatchOverride =
        std::function<Platform::Async::Task<bool>(const std::string& skinId, Platform::Async::CancellationToken token)>;

    static constexpr const char* RegistryKey = "AdSkinOfferPopup";

    // Returns the new game object, not the component; callers fetch the popup from it with
    // GetComponent.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();

    // Rows may be none or lack a skin; that skin then reads as 0 of 5 watched. The first call sets
    // the starting state without a pulse.
    void Bind(const std::optional<std::vector<Hobnook::Config::AdsSkinRow>>& rows,
              const std::optional<std::string>& cooldownText);
    // Binds again with the ads manager's latest snapshot and cooldown.
    void BindLatest();
    // Starts no second watch while one is in flight, even when called directly and not through a
    // button.
    void OnTilePressed(const std::string& skinId);
    static const Hobnook::Config::AdsSkinRow* FindRow(const std::optional<std::vector<Hobnook::Config::AdsSkinRow>>& rows,
                                                      const std::string& skinId);
    void SetWatchButtonsInteractable(bool interactable);
    void ClearLoading();
    void CancelWatch();
    bool IsAlive(std::int32_t generation) const;
    void ApplyResponsiveTileSizes();

    void Hide() override;
    void HideImmediately() override;
    void OnDestroy() override;

    // Runs in place of the real ad when set. Its token is cancelled when the popup hides, so the
    // task it returns may finish after the popup has closed.
    WatchOverride WatchAdOverride;
    int WatchAttempts = 0;

    const std::vector<Tile>& Tiles() const { return _tiles; }
    const std::vector<Platform::Engine::Handle<Platform::UI::Canvas::Button>>& WatchButtons() const {
        return _watchButtons;
    }
    bool IsWatchInFlight() const { return _watchInFlight; }
    Platform::UI::Canvas::Text* TitleLabel() const { return _titleLabel.Get(); }
    Platform::UI::Canvas::Text* CooldownLabel() const { return _cooldownLabel.Get(); }
    // Pulses played on the tiles, for tests.
    int Pulses() const { return _pulses; }

private:
    void BuildContent();
    void BuildTile(const std::string& skinId);
    void Pulse(Platform::Engine::Component* target);
    // Static, with the popup passed as a Handle, because the popup can be destroyed while an ad is
    // still pending. Code that resumes has to fetch it again and check for null.
    static Platform::Async::Task<void> WatchAsync(Platform::Engine::Handle<AdSkinOfferPopup> self, std::string skinId,
                                                  std::int32_t generation, Platform::Async::CancellationToken token);

    std::vector<Tile> _tiles;
    // Runs parallel to _tiles: index 1 here is the button of the skin at index 1 there.
    std::vector<Platform::Engine::Handle<Platform::UI::Canvas::Button>> _watchButtons;
    std::map<std::string, TileState> _lastTileState;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _cooldownLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _titleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _tileRow;
    std::optional<std::vector<Hobnook::Config::AdsSkinRow>> _boundRows;
    std::optional<std::string> _boundCooldown;
    std::unique_ptr<Platform::Async::CancellationSource> _watchCts;
    std::int32_t _watchGen = 0;
    bool _watchInFlight = false;
    bool _hasBound = false;
    OwnedLoadingOverlay _ownedLoading;
    int _pulses = 0;
};

}  // namespace HN::UI::Screens
