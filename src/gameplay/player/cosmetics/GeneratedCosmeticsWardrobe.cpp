/*
 * Runs a fitting room in which one actor is dressed and posed from an on-screen panel. Start
 * creates the actor, and ShowSkin puts a skin on it, looks up that model's driver, animator and
 * equipment again, and then reapplies the chosen accessories and pose. The panel's buttons and the
 * Select methods change the indices and go through ShowSkin or ApplyEquipment, so the indices are
 * the state that outlives a change of skin. RegisterScene sets up a scene with a camera and a room
 * whose lists come from the catalogs.
 */
#include "gameplay/player/cosmetics/GeneratedCosmeticsWardrobe.h"

#include <cmath>
#include <numbers>

#include "gameplay/player/animation/PlayerAnimatorDriver.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/input/ImmediateGui.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::GameObject;
using Platform::Engine::Rect;
using Platform::Input::ImmediateGui;

namespace {

constexpr float PanelX = 20.0f;
constexpr float PanelY = 20.0f;
constexpr float PanelWidth = 330.0f;
constexpr float PanelHeight = 340.0f;
constexpr float Margin = 10.0f;
constexpr float RowHeight = 24.0f;
constexpr float ButtonHeight = 30.0f;
// Stops short of 360, which is the same facing as 0, so the two ends of the slider stay distinct.
constexpr float MaxYaw = 359.9f;

// Selections count from 1: with three entries, 1 gives list[0] and 3 gives list[2], while 0 and 4
// give the empty string. That string is static because a reference to it is returned.
const std::string& Entry(const std::vector<std::string>& list, int selection) {
    static const std::string none;
    return selection >= 1 && selection <= static_cast<int>(list.size()) ? list[static_cast<size_t>(selection - 1)]
                                                                        : none;
}

// The angle about the up axis, 0 along +z and 90 along +x. atan2 gives -180 to 180, so facing -x
// comes out as -90 and is moved to 270. The result is capped to the slider's range.
float WorldYaw(const Platform::Engine::Transform& transform) {
    const Platform::Engine::Vector3 forward = transform.Forward();
    float yaw = std::atan2(forward.x, forward.z) * 180.0f / std::numbers::pi_v<float>;
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    return std::min(yaw, MaxYaw);
}

}  // namespace

// Brings any index into 0 to count - 1. In C++ the remainder keeps the sign of the value, so with
// a count of 5, -1 stays -1 and needs the 5 added to become 4, while 5 becomes 0. A count of 0
// would divide by zero and is answered first.
int GeneratedCosmeticsWardrobe::Wrap(int value, int count) {
    if (count <= 0) {
        return 0;
    }
    const int wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

GameObject* GeneratedCosmeticsWardrobe::Actor() const {
    CharacterSkinApplier* applier = _applier.Get();
    return applier != nullptr ? &applier->GetGameObject() : nullptr;
}

void GeneratedCosmeticsWardrobe::Start() {
    GameObject* actor = GameObject::Create(ActorName, &GetTransform());
    CharacterSkinApplier* applier = actor->AddComponent<CharacterSkinApplier>();
    // The component is switched off, and ShowSkin calls ApplySkin on it directly.
    applier->SetEnabled(false);
    _applier = applier;
    ShowSkin();
}

void GeneratedCosmeticsWardrobe::ShowSkin() {
    CharacterSkinApplier* applier = _applier.Get();
    if (skinIds.empty() || applier == nullptr) {
        return;
    }
    // The index is a public field and may have been set to anything, so it is wrapped before it is
    // used on the list.
    skinIndex = Wrap(skinIndex, static_cast<int>(skinIds.size()));
    applier->ApplySkin(skinIds[static_cast<size_t>(skinIndex)]);
    GameObject& actor = applier->GetGameObject();
    // Looked up after ApplySkin, so that the handles point into the model now worn. The two calls
    // at the end depend on them.
    _driver = actor.GetComponentInChildren<PlayerAnimatorDriver>(true);
    _animator = actor.GetComponentInChildren<Platform::Anim::Animator>(true);
    _equipment = actor.GetComponentInChildren<GeneratedCosmeticEquipment>(true);
    ApplyEquipment();
    // Passes the kept value on to the new model's driver and animator, so a running character goes
    // on running after a change of skin.
    SetRunning(running);
}

void GeneratedCosmeticsWardrobe::ApplyEquipment() {
    GeneratedCosmeticEquipment* equipment = _equipment.Get();
    if (equipment == nullptr) {
        return;
    }
    // Both slots are sent each time, even if one index changed. A selection of 0 becomes an empty
    // id, which takes the accessory off.
    equipment->EquipHat(Entry(hats, hatIndex));
    equipment->EquipGlasses(Entry(glasses, glassesIndex));
}

// Running is driven by the animator's Speed value with the driver switched off, and standing
// switches the driver back on. Any action under way is stopped either way.
void GeneratedCosmeticsWardrobe::SetRunning(bool value) {
    running = value;
    if (PlayerAnimatorDriver* driver = _driver.Get()) {
        driver->StopAction();
        driver->SetEnabled(!value);
    }
    if (Platform::Anim::Animator* animator = _animator.Get()) {
        animator->SetFloat("Speed", value ? 1.0f : 0.0f);
    }
}

// Unlike the panel's buttons, an index outside the list is ignored here and not wrapped.
void GeneratedCosmeticsWardrobe::SelectSkin(int index) {
    if (index < 0 || index >= static_cast<int>(skinIds.size())) {
        return;
    }
    skinIndex = index;
    ShowSkin();
}

void GeneratedCosmeticsWardrobe::SelectEquipment(int hat, int glassesSelection) {
    // The size itself is allowed, since 0 means none and the last entry is number size. One bad
    // index refuses both, so the pair never changes by half.
    if (hat < 0 || hat > static_cast<int>(hats.size()) || glassesSelection < 0 ||
        glassesSelection > static_cast<int>(glasses.size())) {
        return;
    }
    hatIndex = hat;
    glassesIndex = glassesSelection;
    ApplyEquipment();
}

void GeneratedCosmeticsWardrobe::OnGUI() {
    if (Actor() == nullptr || skinIds.empty()) {
        return;
    }
    DrawPanel();
}

void GeneratedCosmeticsWardrobe::DrawPanel() {
    const Rect panel(PanelX, PanelY, PanelWidth, PanelHeight);
    ImmediateGui::Box(panel, "");
    ImmediateGui::BeginArea(panel);
    // The usable width is 330 - 20 = 310. Half of it, less the gap, is 150, so paired buttons
    // start at 10 and 170 and the second ends at 320, one margin from the edge.
    const float width = PanelWidth - 2.0f * Margin;
    const float half = (width - Margin) * 0.5f;
    float y = Margin;
    const auto label = [&](const std::string& text, bool bold) {
        Platform::Input::GuiStyle style;
        style.bold = bold;
        style.fontSize = bold ? 16 : 0;
        ImmediateGui::Label(Rect(Margin, y, width, RowHeight), text, style);
        y += RowHeight;
    };
    // Both buttons are drawn before either result is used, so a press on the first does not drop
    // the second from that pass. Gives -1, 1 or 0 for no press, and moves y below the row.
    const auto pair = [&](const char* back, const char* forward) {
        const bool left = ImmediateGui::Button(Rect(Margin, y, half, ButtonHeight), back);
        const bool right = ImmediateGui::Button(Rect(Margin * 2.0f + half, y, half, ButtonHeight), forward);
        y += ButtonHeight + 4.0f;
        return left ? -1 : (right ? 1 : 0);
    };

    label("PHÒNG THỬ TRANG PHỤC", true);
    label(skinIds[static_cast<size_t>(Wrap(skinIndex, static_cast<int>(skinIds.size())))], false);
    if (const int step = pair("← Nhân vật", "Nhân vật →"); step != 0) {
        skinIndex = Wrap(skinIndex + step, static_cast<int>(skinIds.size()));
        ShowSkin();
    }
    const std::string& hat = Entry(hats, hatIndex);
    label("Mũ: " + (hat.empty() ? std::string("Không") : hat), false);
    if (const int step = pair("← Mũ", "Mũ →"); step != 0) {
        // One more than the list's size, to make room for none. With three hats, a step forward
        // from 3 gives 4 and wraps to 0, and a step back from 0 gives 3.
        hatIndex = Wrap(hatIndex + step, static_cast<int>(hats.size()) + 1);
        ApplyEquipment();
    }
    const std::string& pairId = Entry(glasses, glassesIndex);
    label("Kính: " + (pairId.empty() ? std::string("Không") : pairId), false);
    if (const int step = pair("← Kính", "Kính →"); step != 0) {
        glassesIndex = Wrap(glassesIndex + step, static_cast<int>(glasses.size()) + 1);
        ApplyEquipment();
    }

    // Four buttons with gaps of 4 between them: (310 - 12) / 4 = 74.5 each.
    const float quarter = (width - 3.0f * 4.0f) / 4.0f;
    const char* poses[] = {"Đứng", "Chạy", "Cắt", "Rửa"};
    for (int i = 0; i < 4; ++i) {
        if (!ImmediateGui::Button(Rect(Margin + static_cast<float>(i) * (quarter + 4.0f), y, quarter, ButtonHeight),
                                  poses[i])) {
            continue;
        }
        // Has to come before the action is started: SetRunning stops the current action, so the
        // other order would cut off the chop or wash just begun. It also switches the driver on
        // for the poses other than running.
        SetRunning(i == 1);
        if (PlayerAnimatorDriver* driver = _driver.Get(); driver != nullptr && i >= 2) {
            if (i == 2) {
                driver->PlayChop();
            } else {
                driver->PlayWash();
            }
        }
    }
    y += ButtonHeight + 4.0f;

    label("Xoay nhân vật", false);
    if (GameObject* actor = Actor()) {
        Platform::Engine::Transform& transform = actor->GetTransform();
        const float yaw = WorldYaw(transform);
        const float chosen = ImmediateGui::HorizontalSlider(Rect(Margin, y, width, RowHeight), yaw, 0.0f, MaxYaw);
        // The actor is turned only if the slider was moved. Writing the angle back in every pass
        // would replace its rotation with a pure turn about the up axis, even when nobody touched
        // the slider.
        if (std::fabs(chosen - yaw) > 1e-3f) {
            transform.SetRotation(Platform::Engine::Quaternion::AngleAxis(chosen, Platform::Engine::Vector3::Up()));
        }
    }
    ImmediateGui::EndArea();
}

// ------------------------------------------------------------------ the development scene

std::vector<std::string> GeneratedCosmeticsWardrobe::CatalogSkinIds() {
    std::vector<std::string> ids;
    if (const Config::CharacterCatalog* catalog = Config::CharacterCatalog::Instance()) {
        for (const Config::CharacterCatalog::CharacterDef& character : catalog->Characters()) {
            for (const Config::CharacterCatalog::SkinDef& skin : character.skins) {
                // Joined with a dot, as in "duck.chef", the form ApplySkin is given. Without a
                // catalog the list stays empty, and then ShowSkin and OnGUI do nothing.
                ids.push_back(character.characterId + "." + skin.EffectiveId());
            }
        }
    }
    return ids;
}

std::vector<std::string> GeneratedCosmeticsWardrobe::CatalogVariants(const std::string& category) {
    std::vector<std::string> variants;
    for (const Config::GeneratedAccessoryCatalog::Item& item : Config::GeneratedAccessoryCatalog::Items()) {
        if (item.category == category) {
            variants.push_back(item.Variant());
        }
    }
    return variants;
}

void GeneratedCosmeticsWardrobe::RegisterScene(Platform::Engine::Runtime& runtime) {
    runtime.RegisterScene(SceneName, [](Platform::Engine::Scene&) {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(Platform::Render::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 1.2f, -4.0f});
        eye->AddComponent<Platform::Render::Camera>()->SetFieldOfView(35.0f);
        GameObject* room = GameObject::Create("FittingRoom");
        // The camera stands at z -4. The actor is a child of the room, so the half turn makes it
        // face -z, towards the camera, and the slider starts at about 180.
        room->GetTransform().SetRotation(Platform::Engine::Quaternion::AngleAxis(180.0f, Platform::Engine::Vector3::Up()));
        auto* wardrobe = room->AddComponent<GeneratedCosmeticsWardrobe>();
        // The lists have to be filled before the wardrobe's Start runs, as that is when the first
        // skin is shown.
        wardrobe->skinIds = CatalogSkinIds();
        wardrobe->hats = CatalogVariants(Config::GeneratedAccessoryCatalog::HatsCategory);
        wardrobe->glasses = CatalogVariants(Config::GeneratedAccessoryCatalog::GlassesCategory);
    });
}

}  // namespace Hobnook::Gameplay::Player
