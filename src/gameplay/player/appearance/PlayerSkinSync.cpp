/*
 * Carries a player's look from its owner to the other peers. The owner reads its saved choices,
 * dresses its own model and sends requests; the server handlers vet the ids and store them in the
 * synchronised strings, whose change handlers dress the model wherever a client side runs. A peer
 * that starts after the values were stored reads them in OnStartClient instead. The model host is
 * looked up in Awake and may be absent, so its uses are guarded while ids are still sent and
 * stored.
 */
#include "gameplay/player/appearance/PlayerSkinSync.h"

#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/appearance/SkinIdRules.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Player {

using Config::AccessorySelectionBridge;
using Config::GeneratedAccessoryCatalog;

namespace {

constexpr const char* BuiltInDefaultSkin = "duck.default";

// Without a runtime the time stays at 0.0, so Update's interval check passes once and then holds
// back further checks.
double UnscaledNow() {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->UnscaledTime() : 0.0;
}

}  // namespace

PlayerSkinSync::PlayerSkinSync() {
    // The handlers ignore the previous value. The accessory handlers ignore the new one too and
    // read both slots again, because hat and glasses are applied as a pair.
    SkinId.OnChange.Subscribe(
        [this](const std::string&, const std::string& next, bool asServer) { OnSkinIdChanged(next, asServer); });
    HatId.OnChange.Subscribe([this](const std::string&, const std::string&, bool asServer) { OnAccessoryChanged(asServer); });
    GlassesId.OnChange.Subscribe(
        [this](const std::string&, const std::string&, bool asServer) { OnAccessoryChanged(asServer); });
}

void PlayerSkinSync::Awake() { _host = GetComponent<CharacterSkinApplier>(); }

std::string PlayerSkinSync::FallbackSkinId() const {
    // The host's default must pass the same rule as a requested id, so a malformed default cannot
    // be stored as the replacement.
    if (_host != nullptr && SkinIdRules::IsWellFormed(_host->DefaultSkinId())) {
        return _host->DefaultSkinId();
    }
    return BuiltInDefaultSkin;
}

bool PlayerSkinSync::ClientSideStarted() const { return IsClientInitialized(); }

void PlayerSkinSync::PublishAccessories(const std::string& hat, const std::string& glasses) {
    ServerSetAccessories.Send(hat, glasses);
    if (_host != nullptr) {
        _host->ApplyAccessories(hat, glasses);
    }
}

void PlayerSkinSync::OnStartClient() {
    if (IsOwner()) {
        // This pair is not recorded in _published, so the first check in Update sends it once
        // more.
        PublishAccessories(AccessorySelectionBridge::Hat(), AccessorySelectionBridge::Glasses());
        std::string skinId = Platform::Engine::Preferences::Store().GetString(CharacterSkinApplier::SkinPreferenceKey, "");
        // The saved preference wins over the host's default; with neither, no skin is requested
        // and SkinId stays as it was.
        if (skinId.empty() && _host != nullptr) {
            skinId = _host->DefaultSkinId();
        }
        if (!skinId.empty()) {
            ServerSetSkin.Send(skinId);
            if (_host != nullptr) {
                _host->ApplySkin(skinId);
            }
        }
        _ownerStarted = true;
        return;
    }
    if (_host == nullptr) {
        return;
    }
    // Hides the model until a skin is known; OnSkinIdChanged shows it again when the id arrives. A
    // late joiner already has the id here and goes straight to the visible branch.
    if (SkinId.Value().empty()) {
        _host->SetModelVisible(false);
    }
    if (!SkinId.Value().empty()) {
        _host->ApplySkin(SkinId.Value());
        _host->SetModelVisible(true);
    }
    _host->ApplyAccessories(HatId.Value(), GlassesId.Value());
}

void PlayerSkinSync::Update() {
    if (!_ownerStarted || !IsOwner() || !ClientSideStarted()) {
        return;
    }
    const double now = UnscaledNow();
    if (now < _nextPublishCheck) {
        return;
    }
    // The next check is timed from this one, whether or not anything is sent: after a check at
    // 10.0, a hat changed at 10.1 goes out in the first frame at or after 10.5.
    _nextPublishCheck = now + PublishIntervalSeconds;
    std::pair<std::string, std::string> selection{AccessorySelectionBridge::Hat(), AccessorySelectionBridge::Glasses()};
    if (_published && *_published == selection) {
        return;
    }
    _published = selection;
    PublishAccessories(selection.first, selection.second);
}

void PlayerSkinSync::OnServerSetAccessories(const std::string& hat, const std::string& glasses) {
    // Each slot is judged alone, so an unknown hat does not cost the player valid glasses. A
    // refused id clears its slot rather than keeping the earlier item.
    const bool hatFits = GeneratedAccessoryCatalog::IsInCategory(hat, GeneratedAccessoryCatalog::HatsCategory);
    const bool glassesFit = GeneratedAccessoryCatalog::IsInCategory(glasses, GeneratedAccessoryCatalog::GlassesCategory);
    HatId.Set(hatFits ? hat : std::string());
    GlassesId.Set(glassesFit ? glasses : std::string());
}

void PlayerSkinSync::OnServerSetSkin(const std::string& skinId) {
    // The id reaches every peer's model host, which builds resource paths from it.
    SkinId.Set(SkinIdRules::IsWellFormed(skinId) ? skinId : FallbackSkinId());
}

void PlayerSkinSync::OnSkinIdChanged(const std::string& next, bool asServer) {
    // A server whose client side is not running has nothing to dress. On a host, values stored
    // before its client side starts are picked up by OnStartClient.
    if (asServer && !ClientSideStarted()) {
        return;
    }
    // An empty id leaves the current model and its visibility alone.
    if (next.empty() || _host == nullptr) {
        return;
    }
    _host->ApplySkin(next);
    _host->SetModelVisible(true);
}

void PlayerSkinSync::OnAccessoryChanged(bool asServer) {
    if (asServer && !ClientSideStarted()) {
        return;
    }
    if (_host == nullptr) {
        return;
    }
    _host->ApplyAccessories(HatId.Value(), GlassesId.Value());
}

}  // namespace Hobnook::Gameplay::Player
