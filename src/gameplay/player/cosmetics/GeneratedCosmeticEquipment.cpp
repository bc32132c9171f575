/*
 * Puts a hat and glasses on a character model and fits them to its head. EquipHat and EquipGlasses
 * pass their own slot's state to the shared Equip, which finds the template, replaces the worn
 * item, has FitNewAccessory place it by general rules, and then applies the fit for this pair of
 * skin and item. A hat also gets two masks, one on itself and one on the head. The slot's id and
 * fit revision are stored after the swap, so a refused id leaves the slot as it was.
 */
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"

#include "gameplay/player/cosmetics/AccessoryItemProfiles.h"
#include "gameplay/player/cosmetics/CharacterAccessorySockets.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/HeadCoverFit.h"
#include "gameplay/player/cosmetics/StarGlassesFaceFit.h"
#include "gameplay/player/cosmetics/WearableFitPose.h"
#include "gameplay/player/cosmetics/WearableHeadMask.h"
#include "gameplay/player/cosmetics/WearableItemMask.h"
#include "gameplay/player/cosmetics/WearablePairFit.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

// An id becomes one segment of a resource path, so separators and dots are refused: "07-bucket"
// passes, "hats/07-bucket" and "hats.07-bucket" do not. The empty id passes, so callers must check
// for it themselves.
bool GeneratedCosmeticEquipment::IsSafeId(const std::string& id) {
    return id.find_first_of("/\\.") == std::string::npos;
}

// The star glasses alone have their tails shortened, and the four ids in the second group are not
// wrapped at all. Any other id, such as 01-round, gets 25 degrees and a clearance of 0.1.
GeneratedCosmeticEquipment::GlassesWrap GeneratedCosmeticEquipment::WrapFor(const std::string& glassesId) {
    if (glassesId == "12-star") {
        return {35.0f, 0.08f, true};
    }
    if (glassesId == "09-sport" || glassesId == "17-safety" || glassesId == "18-swim" ||
        glassesId == "20-visor") {
        return {0.0f, 0.1f, false};
    }
    return {25.0f, 0.1f, false};
}

ICharacterEquipment* GeneratedCosmeticEquipment::Ensure(GameObject& model, const std::string& skinId) {
    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(&model, skinId);
    return equipment != nullptr ? &equipment->HostView() : nullptr;
}

// Fills just the empty slots, so an item equipped before Start is kept; a slot with an empty id
// stays bare.
void GeneratedCosmeticEquipment::Start() {
    if (hatInstance.Get() == nullptr) {
        EquipHat(hatId);
    }
    if (glassesInstance.Get() == nullptr) {
        EquipGlasses(glassesId);
    }
}

bool GeneratedCosmeticEquipment::EquipHat(const std::string& id) {
    return Equip(HatsCategory, id, hatSocket.Get(), hatId, hatInstance, hatRevision);
}

bool GeneratedCosmeticEquipment::EquipGlasses(const std::string& id) {
    return Equip(GlassesCategory, id, glassesSocket.Get(), glassesId, glassesInstance, glassesRevision);
}

void GeneratedCosmeticEquipment::FitNewAccessory(const std::string& category, const std::string& id,
                                                 GeneratedAccessoryAttachment& socket, GameObject& item) {
    Transform& transform = item.GetTransform();
    if (category == HatsCategory) {
        // The table sets absolute local values; the head-cover fit rescales and lifts relative to them.
        AccessoryItemProfiles::FitHat(&item, id);
        HeadCoverFit::Apply(&item, id, &socket);
        return;
    }
    transform.SetLocalPosition(Vector3(0.0f, 0.0f, -0.2f));
    if (id == MonocleId) {
        transform.SetLocalPosition(Vector3(0.275f, -0.09f, -0.22f));
        transform.SetLocalScale(Vector3(0.42f, 0.42f, 0.5f));
        transform.SetLocalRotation(Quaternion::Euler(0.0f, -25.0f, 0.0f));
        // FitSingle starts from the pose set above, so the position, scale and rotation have to
        // come first.
        StarGlassesFaceFit::FitSingle(&item, &GetGameObject());
        return;
    }
    // The scale is set before the fit because the face is measured in the glasses' own space,
    // where a z scale of 0.55 changes the depths.
    transform.SetLocalScale(Vector3(1.0f, 1.0f, 0.55f));
    const GlassesWrap wrap = WrapFor(id);
    StarGlassesFaceFit::Apply(&item, &GetGameObject(), wrap.wrapDegrees, wrap.clearance, wrap.shortenTails);
}

bool GeneratedCosmeticEquipment::Equip(const char* category, const std::string& id,
                                       GeneratedAccessoryAttachment* socket, std::string& selected,
                                       Handle<GameObject>& current, int& revision) {
    if (socket == nullptr) {
        return false;
    }
    // The same id with unchanged fit records needs no rebuild, just a fresh socket pose. A new
    // revision forces one even for the same id, as the fit and masks come from those records. For
    // an empty id, a slot without an item is already right.
    if (revision == WearablePairFit::Revision() && id == selected &&
        (current.Get() != nullptr || id.empty())) {
        socket->ApplyPose();
        return true;
    }
    // The template is found before anything is taken off, so an unknown id returns false with the
    // old item still on. It stays null for an empty id, which means taking the item off.
    const Platform::Engine::ObjectTemplate* accessoryTemplate = nullptr;
    if (!id.empty()) {
        if (!IsSafeId(id)) {
            return false;
        }
        accessoryTemplate = Platform::Engine::ResourceStore::Shared().LoadTemplate(
            std::string(TemplateFolder) + category + "/" + id);
        if (accessoryTemplate == nullptr) {
            return false;
        }
    }
    const std::string categoryName = category;
    const bool isHat = categoryName == HatsCategory;
    {
        // Closed on every way out, exceptions included: the model gets back its place and pose.
        WearableFitPose pose(this, std::string());
        WearableHeadMask* headMask = GetComponent<WearableHeadMask>();
        // The old hat's mask is lifted before the next record is applied. When the hat is just
        // taken off, no new mask follows and the head stays whole.
        if (isHat && headMask != nullptr) {
            headMask->Restore();
        }
        if (GameObject* worn = current.Get()) {
            // Assets are released while the item still exists. Destroy takes effect at the end of
            // the frame, so the item is hidden now or both hats would show until then.
            Visual::RuntimeAssetOwner::ReleaseAll(worn);
            worn->SetActive(false);
            Platform::Engine::Object::Destroy(worn);
        }
        current = nullptr;
        if (accessoryTemplate != nullptr) {
            current = GameObject::Instantiate(*accessoryTemplate, &socket->GetTransform(), false);
        }
        if (GameObject* item = current.Get()) {
            FitNewAccessory(categoryName, id, *socket, *item);
            WearablePairFit::Apply(item, SkinId, categoryName, id);
            if (isHat) {
                const WearableFitRecord* record = WearablePairFit::Find(SkinId, HatsCategory, id);
                item->AddComponent<WearableItemMask>()->Apply(record);
                // The head mask is added with the first hat and reused by later ones, which is why
                // it can be restored above.
                if (headMask == nullptr) {
                    headMask = GetGameObject().AddComponent<WearableHeadMask>();
                }
                headMask->Apply(record);
            }
        }
    }
    // Start passes the stored id itself, so id and selected can be the same string. Writing
    // selected this late keeps id intact for the steps above.
    selected = id;
    revision = WearablePairFit::Revision();
    // The fit pose ended with the block, so the socket is placed again from the head's restored
    // position; an unbound socket would otherwise keep world values from the fit pose.
    socket->ApplyPose();
    return true;
}

}  // namespace Hobnook::Gameplay::Player
