// Filling the lobby's player slots from roster rows, the invite entry and the
// chef picture.
#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/lobby/InviteFriendPopup.h"
#include "platform/render/Texture.h"
#include "platform/ui/document/Image.h"
#include "ui/screens/lobby/LobbyScreen.h"
#include "ui/screens/lobby/LobbySprites.h"
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

using Hobnook::Config::AccessorySelectionBridge;

// Fills one slot from a roster row and keeps _uidToSlot in step with it. An index outside the slot
// list is ignored before anything is touched.
void LobbyScreen::SetPlayerOutfitSlot(int index, const std::string& name, const std::string& skinId, bool ready,
                                      bool host, const std::string& uid, const std::string& socialUid,
                                      const std::string& hatId, const std::string& glassesId) {
    if (index < 0 || index >= static_cast<int>(_playerSlots.size())) {
        return;
    }
    // The local player's placeholder rows wear what the player chose here.
    const bool local = LobbyRosterRules::IsLocalPlaceholderUid(uid);
    // An id in the row wins. The bridge is asked only for a local placeholder with an empty id, so
    // another member without a hat stays bare instead of wearing this player's choice.
    const std::string hat = !hatId.empty() ? hatId : (local ? AccessorySelectionBridge::Hat() : std::string());
    const std::string glasses =
        !glassesId.empty() ? glassesId : (local ? AccessorySelectionBridge::Glasses() : std::string());
    LobbyToolkitPlayerSlot* slot = _playerSlots[static_cast<std::size_t>(index)];
    slot->SetPlayer(name, skinId, ready, host, hat, glasses);
    slot->BindUid(uid);
    slot->BindSocialUid(socialUid);
    slot->SetKickHandler([this](const std::string& kicked) { OnSlotKickRequested(kicked); });
    if (!uid.empty()) {
        // Drops the slot's former occupant first: if slot 1 held A and now gets B, A's entry goes
        // and B maps to 1. The loop stops at the erase because the iterator is no longer valid.
        for (auto it = _uidToSlot.begin(); it != _uidToSlot.end(); ++it) {
            if (it->second == index) {
                _uidToSlot.erase(it);
                break;
            }
        }
        _uidToSlot[uid] = index;
    }
}

void LobbyScreen::SetPlayerOutfitSlot(int index, const Seat& seat) {
    SetPlayerOutfitSlot(index, seat.name, seat.characterId, seat.ready, seat.host, seat.uid, seat.socialUid,
                        seat.hatId, seat.glassesId);
}

InviteFriendPopup* LobbyScreen::ShowInviteFriendPopup() {
    if (!CanInviteToCurrentRoom()) {
        return nullptr;
    }
    // Built on first use and then reused. A built object without the popup component is destroyed,
    // so that a failed build leaves nothing behind and the next call tries again.
    if (!_inviteFriendPopup) {
        Platform::Engine::GameObject* built =
            InviteFriendPopup::Build(Platform::UI::Canvas::RectTransform::Of(GetGameObject()));
        InviteFriendPopup* popup = built != nullptr ? built->GetComponent<InviteFriendPopup>() : nullptr;
        if (popup == nullptr) {
            if (built != nullptr) {
                Platform::Engine::Object::Destroy(built);
            }
            return nullptr;
        }
        _inviteFriendPopup = popup;
    }
    InviteFriendPopup* popup = _inviteFriendPopup.Get();
    // Bound at each opening, reused popups included, and before the reload so that the reload
    // already has this lobby.
    popup->BindLobbyContext(this);
    popup->ShowAndReload();
    return popup;
}

// Returns whether the picture could be set; without a sprite or its texture the image's source is
// cleared.
bool LobbyScreen::CreateChefSprite(Platform::UI::Document::Image& image) {
    const std::shared_ptr<Platform::Render::Sprite> sprite = HNUIAssets::LoadSprite(LobbySprites::ChefAtlas);
    if (sprite == nullptr || sprite->GetTexture() == nullptr) {
        image.SetSource({});
        return false;
    }
    image.SetSource("UI/" + std::string(LobbySprites::ChefAtlas));
    const int width = sprite->GetTexture()->Width();
    const int height = sprite->GetTexture()->Height();
    // The cut is in pixels and the UV rect in fractions of the texture: x 256 in a texture 1024
    // wide becomes 0.25. Without a cut the image's UV rect is left alone.
    if (const std::optional<Platform::Engine::Rect> cut = LobbySprites::ChefRect(width, height)) {
        image.SetUvRect({cut->x / static_cast<float>(width), cut->y / static_cast<float>(height),
                         cut->width / static_cast<float>(width), cut->height / static_cast<float>(height)});
    }
    return true;
}

}  // namespace HN::UI::Screens
