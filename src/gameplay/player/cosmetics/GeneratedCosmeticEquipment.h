#pragma once

#include <string>

#include "gameplay/player/appearance/ICharacterEquipment.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Player {

class GeneratedAccessoryAttachment;

// On a character model's root: the hat and glasses sockets and what each
// wears. An accessory is equipped by its variant id ("24-santa") from the
// packaged templates "GeneratedAccessories/<hats|glasses>/<variant>", placed
// by the per-hat table and the face fits, corrected by its fit record, and
// the head mesh is masked under the hat.
class GeneratedCosmeticEquipment : public Platform::Engine::Component {
public:
    static constexpr const char* HatsCategory = "hats";
    static constexpr const char* GlassesCategory = "glasses";
    static constexpr const char* TemplateFolder = "GeneratedAccessories/";
    static constexpr const char* MonocleId = "16-monocle";

    Platform::Engine::Handle<GeneratedAccessoryAttachment> hatSocket;
    Platform::Engine::Handle<GeneratedAccessoryAttachment> glassesSocket;
    std::string hatId;
    std::string glassesId;
    Platform::Engine::Handle<Platform::Engine::GameObject> hatInstance;
    Platform::Engine::Handle<Platform::Engine::GameObject> glassesInstance;
    int hatRevision = -1;
    int glassesRevision = -1;
    bool RuntimeFitApplied = false;
    std::string SkinId;

    const std::string& HatId() const { return hatId; }
    const std::string& GlassesId() const { return glassesId; }

    // An empty id takes the slot's accessory off. False, with the slot as it
    // was, without a socket, for an id with "/", "\" or "." (ids come from
    // peers) or one without a template.
    bool EquipHat(const std::string& id);
    bool EquipGlasses(const std::string& id);

    // The model host's view: dresses through EquipHat and EquipGlasses.
    ICharacterEquipment& HostView() { return _hostView; }
    // The model host's equipment provider: the model's sockets placed for
    // the skin (CharacterAccessorySockets::Ensure), or none without them.
    static ICharacterEquipment* Ensure(Platform::Engine::GameObject& model, const std::string& skinId);

    // The wrap of each pair: (angle, clearance, shorter tails).
    struct GlassesWrap {
        float wrapDegrees;
        float clearance;
        bool shortenTails;
    };
    static GlassesWrap WrapFor(const std::string& glassesId);
    static bool IsSafeId(const std::string& id);

    void Start() override;

private:
    class HostAdapter : public ICharacterEquipment {
    public:
        explicit HostAdapter(GeneratedCosmeticEquipment& owner) : _owner(owner) {}
        void EquipHat(const std::string& variant) override { _owner.EquipHat(variant); }
        void EquipGlasses(const std::string& variant) override { _owner.EquipGlasses(variant); }

    private:
        GeneratedCosmeticEquipment& _owner;
    };

    bool Equip(const char* category, const std::string& id, GeneratedAccessoryAttachment* socket,
               std::string& selected, Platform::Engine::Handle<Platform::Engine::GameObject>& current,
               int& revision);
    void FitNewAccessory(const std::string& category, const std::string& id,
                         GeneratedAccessoryAttachment& socket, Platform::Engine::GameObject& item);

    HostAdapter _hostView{*this};
};

}  // namespace Hobnook::Gameplay::Player
