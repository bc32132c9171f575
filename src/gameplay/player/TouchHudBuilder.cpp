/*
 * Builds the touch HUD as a tree of UI objects under the panel's object, and gives joysticks that
 * are already there the live look. Rebuild clears the earlier sticks, buttons and HUD root,
 * creates the new tree, and last hands the parts that change during play to TouchHudRuntime.
 * Pictures get their sprite name through LoadSprite, and a missing file costs a warning and the
 * picture, not the build. The order of creation matters, because later components look up or point
 * to objects made before them.
 */
#include "gameplay/player/TouchHudBuilder.h"

#include <filesystem>
#include <vector>

#include "gameplay/player/TouchActionButton.h"
#include "gameplay/player/TouchHudRuntime.h"
#include "gameplay/player/TouchInputPanel.h"
#include "gameplay/player/VirtualJoystick.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Outline.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/SoftShadow.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::RectTransform;

namespace {

// Almost invisible but not fully transparent: 0.004 * 255 is 1.02, so the alpha still rounds to
// one step of an 8-bit channel. It is for images that only mark out an area to touch.
constexpr Color HitOnly{1.0f, 1.0f, 1.0f, 0.004f};

// The position is the button's centre measured from the HUD's bottom-right corner, so x is
// negative and y positive. The insets become the icon's offsets inside the button: positive at the
// lower left and negative at the upper right make the icon smaller than the frame.
struct ButtonLayout {
    const char* name;
    TouchAction action;
    Vector2 position;
    const char* icon;
    Vector2 insetMin;
    Vector2 insetMax;
};

RectTransform& RectOf(GameObject& object) {
    return RectTransform::Of(object);
}

// With the anchors on opposite corners of the parent, the offsets act as margins. The default
// zeros fill the parent, while (14, 14) and (-14, -10) leave 14 units free at the left, bottom and
// right and 10 at the top.
RectTransform& Stretched(const std::string& name, RectTransform& parent, Vector2 offsetMin = Vector2::Zero(),
                         Vector2 offsetMax = Vector2::Zero()) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

// A non-interactive picture: the sprite when it loaded, white, aspect kept.
Image& Picture(RectTransform& rect, const char* sprite, Color color = Color::White()) {
    Image* image = rect.GetGameObject().AddComponent<Image>();
    image->sprite = TouchHudBuilder::LoadSprite(sprite).value_or(std::string());
    image->color = color;
    image->preserveAspect = true;
    // Pictures stay out of hit testing by default; the button and pause frames turn this back on
    // because they have to receive the touch.
    image->raycastTarget = false;
    return *image;
}

// A stick laid out by hand may lack the child or its image, and then nothing changes. Only the
// handle is resized; the ring keeps the size its layout gave it.
void StyleChild(Platform::Engine::Transform& parent, const char* childName, const char* sprite, bool resize) {
    Platform::Engine::Transform* child = parent.Find(childName);
    if (child == nullptr) {
        return;
    }
    Image* image = child->GetGameObject().GetComponent<Image>();
    if (image == nullptr) {
        return;
    }
    image->sprite = TouchHudBuilder::LoadSprite(sprite).value_or(std::string());
    image->color = Color::White();
    image->preserveAspect = true;
    image->raycastTarget = false;
    if (resize) {
        RectOf(child->GetGameObject()).SetSizeDelta(Vector2(TouchHudBuilder::LiveHandleSize, TouchHudBuilder::LiveHandleSize));
    }
}

// Collects first and destroys afterwards, so the hierarchy does not change while it is being
// searched. The HUD root goes last because the sticks and buttons of an earlier build live under
// it, and their pointers must still be valid when their turn comes.
void DestroyUnder(GameObject& root) {
    std::vector<GameObject*> doomed;
    for (VirtualJoystick* stick : root.GetComponentsInChildren<VirtualJoystick>(true)) {
        doomed.push_back(&stick->GetGameObject());
    }
    // Inactive objects are included, since TouchHudRuntime switches some of these buttons off.
    for (TouchActionButton* button : root.GetComponentsInChildren<TouchActionButton>(true)) {
        doomed.push_back(&button->GetGameObject());
    }
    if (Platform::Engine::Transform* hud = root.GetTransform().Find(TouchHudBuilder::HudName)) {
        doomed.push_back(&hud->GetGameObject());
    }
    for (GameObject* object : doomed) {
        Platform::Engine::Object::DestroyImmediate(object);
    }
}

GameObject& BuildButton(RectTransform& hud, const ButtonLayout& layout) {
    RectTransform& rect = RectTransform::Create(layout.name, &hud);
    // Both anchors are the same point, the bottom-right corner, so the button keeps its size and
    // its distance from that corner whatever the size of the HUD.
    rect.SetAnchors(Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f));
    rect.SetPivot(Vector2(0.5f, 0.5f));
    rect.SetSizeDelta(Vector2(TouchHudBuilder::ButtonSize, TouchHudBuilder::ButtonSize));
    rect.SetAnchoredPosition(layout.position);
    GameObject& object = rect.GetGameObject();
    Image& frame = Picture(rect, TouchHudBuilder::ButtonFrame);
    frame.raycastTarget = true;
    Platform::UI::Canvas::SoftShadow* shadow = object.AddComponent<Platform::UI::Canvas::SoftShadow>();
    shadow->size = 14.0f;
    shadow->spread = 0.05f;
    shadow->offsetAngle = 90.0f;
    shadow->offsetDistance = 5.0f;
    shadow->color = Color(0.0f, 0.0f, 0.0f, 0.38f);
    shadow->inset = false;
    shadow->ignoreCasterColor = true;
    shadow->useCasterAlpha = true;

    RectTransform& iconRect = Stretched("Icon", rect, layout.insetMin, layout.insetMax);
    Picture(iconRect, layout.icon, TouchHudBuilder::IconMonoTint);
    Platform::UI::Canvas::SoftShadow* iconShadow = iconRect.GetGameObject().AddComponent<Platform::UI::Canvas::SoftShadow>();
    iconShadow->size = 4.0f;
    iconShadow->spread = 0.2f;
    iconShadow->offsetAngle = 0.0f;
    // With no distance the angle has no effect, and the dark glow lies evenly around the icon to
    // set it off from the frame.
    iconShadow->offsetDistance = 0.0f;
    iconShadow->color = Color(0.12f, 0.08f, 0.04f, 0.55f);
    iconShadow->inset = false;
    iconShadow->ignoreCasterColor = true;
    iconShadow->useCasterAlpha = true;
    Platform::UI::Canvas::Outline* outline = iconRect.GetGameObject().AddComponent<Platform::UI::Canvas::Outline>();
    outline->effectColor = Color(0.1f, 0.06f, 0.02f, 0.9f);
    outline->effectDistance = Vector2(1.4f, -1.4f);
    outline->useGraphicAlpha = true;

    // Added after the frame's image, because the button's Awake looks for an image on its own
    // object and stores that colour as the one to return to.
    object.AddComponent<TouchActionButton>()->Configure(layout.action);
    return object;
}

}  // namespace

// Loads no pixels: the result is the resource name without an extension, and the check only asks
// whether a .png or .jpg file exists for it. A name the path rules refuse is not looked up on disk
// and ends in the same warning.
std::optional<std::string> TouchHudBuilder::LoadSprite(std::string_view path) {
    const std::string resource = "UI/" + std::string(path);
    if (Platform::Engine::ResourcePathRules::IsAllowed(resource)) {
        const std::filesystem::path base =
            std::filesystem::path(Platform::Engine::ApplicationPaths::ResourcePath()) / resource;
        for (const char* extension : {".png", ".jpg"}) {
            std::error_code error;
            // Appending to the string keeps a dot inside the name, which replace_extension would
            // cut off. The error_code overload makes a failed lookup count as not found instead of
            // throwing.
            if (std::filesystem::is_regular_file(base.string() + extension, error)) {
                return resource;
            }
        }
    }
    Platform::Engine::Log::Warning("[TouchHudBuilder] Missing sprite '" + resource + "'.");
    return std::nullopt;
}

// Runs from the panel's Awake. Parts are found by the names BaseRing and Handle, so the Base and
// Knob made by Rebuild do not match and get their sprites and sizes there instead.
void TouchHudBuilder::ApplyLiveJoystickSkin(TouchInputPanel& panel) {
    for (VirtualJoystick* stick : panel.GetComponentsInChildren<VirtualJoystick>(true)) {
        GameObject& object = stick->GetGameObject();
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            rect->SetSizeDelta(Vector2(LiveJoystickSize, LiveJoystickSize));
        }
        stick->baseRadius = LiveBaseRadius;
        if (Image* own = object.GetComponent<Image>()) {
            own->color = HitOnly;
        }
        StyleChild(object.GetTransform(), "BaseRing", JoystickBase, false);
        StyleChild(object.GetTransform(), "Handle", JoystickKnob, true);
    }
}

void TouchHudBuilder::Rebuild(TouchInputPanel& panel) {
    GameObject& root = panel.GetGameObject();
    DestroyUnder(root);
    RectTransform& hud = Stretched(HudName, RectOf(root));

    RectTransform& zone = RectTransform::Create("JoystickZone", &hud);
    // The anchors are fractions of the HUD, so with zero offsets a 1920 by 1080 HUD gives a zone
    // of about 620 by 590 units.
    zone.SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.323f, 0.546f));
    zone.SetOffsetMin(Vector2::Zero());
    zone.SetOffsetMax(Vector2::Zero());
    Image* zoneImage = zone.GetGameObject().AddComponent<Image>();
    zoneImage->color = HitOnly;
    zoneImage->raycastTarget = true;
    RectTransform& base = RectTransform::Create("Base", &zone);
    Picture(base, JoystickBase);
    base.SetSizeDelta(Vector2(LiveJoystickSize, LiveJoystickSize));
    RectTransform& knob = RectTransform::Create("Knob", &base);
    Picture(knob, JoystickKnob);
    knob.SetSizeDelta(Vector2(LiveHandleSize, LiveHandleSize));
    // The stick sits on the zone, whose image takes the touches, and not on the smaller base. Base
    // and knob must exist before Init receives them.
    VirtualJoystick* stick = zone.GetGameObject().AddComponent<VirtualJoystick>();
    stick->Init(&base, &knob);
    // Half of the base's 252 units, so change LiveJoystickSize and LiveBaseRadius together.
    stick->baseRadius = LiveBaseRadius;

    // The order counts, because the code below picks buttons by index: 1 is Switch, 2 Dash, 3 Chop
    // and 4 Throw. Positions add a column and a row, so Interact lands at (-308.5, 0) + (0, 155.5)
    // = (-308.5, 155.5). Chop and Throw overlap, as the runtime shows one of them at a time.
    const ButtonLayout layouts[] = {
        {"Interact", TouchAction::Interact, ColLeft + Vector2(0.0f, RowBottom), "Textures/UI/icon_hand",
         Vector2(10.0f, 14.0f), Vector2(-10.0f, -6.0f)},
        {"Switch", TouchAction::Swap, ColRight + Vector2(0.0f, RowBottom), "Textures/Icons/switch_player",
         Vector2(12.0f, 12.0f), Vector2(-12.0f, -12.0f)},
        {"Dash", TouchAction::Dash, ColRight + Vector2(0.0f, RowTop),
         "Textures/UI/assets_task_01jwkt35jfeycs4jvxk0bt6p32_1748716623_img_0", Vector2(15.0f, 15.0f),
         Vector2(-15.0f, -15.0f)},
        {"Chop", TouchAction::Chop, ColLeft + Vector2(0.0f, RowTop), "Textures/UI/chop_icon", Vector2(14.0f, 20.0f),
         Vector2(-14.0f, -6.0f)},
        {"Throw", TouchAction::Throw, ColLeft + Vector2(0.0f, RowTop), "Textures/UI/throwing_food",
         Vector2(14.0f, 20.0f), Vector2(-14.0f, -6.0f)},
    };
    GameObject* built[5] = {};
    // This bound and the array size must both follow the number of layouts.
    for (int i = 0; i < 5; ++i) {
        built[i] = &BuildButton(hud, layouts[i]);
    }

    // Uses the frame's own sprite so that the grey sector has the button's shape.
    RectTransform& fillRect = Stretched("CooldownFill", RectOf(*built[2]));
    Image& fill = Picture(fillRect, ButtonFrame, Color(0.41f, 0.41f, 0.41f, 0.72f));
    fill.type = Platform::UI::Canvas::ImageType::Filled;
    fill.fillMethod = Platform::UI::Canvas::FillMethod::Radial360;
    fill.fillOrigin = Platform::UI::Canvas::FillOrigin::Top;
    fill.fillClockwise = true;
    // Empty until the runtime's first Update, so a ready dash is not covered.
    fill.SetFillAmount(0.0f);

    RectTransform& pause = RectTransform::Create("Pause", &hud);
    // Anchor and pivot share the top-right corner, so the position is the gap between corners: 47
    // units from the right edge and 79 from the top.
    pause.SetAnchors(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f));
    pause.SetPivot(Vector2(1.0f, 1.0f));
    pause.SetSizeDelta(Vector2(70.0f, 70.0f));
    pause.SetAnchoredPosition(Vector2(-47.0f, -79.0f));
    Picture(pause, ButtonFrame).raycastTarget = true;
    Picture(Stretched("Icon", pause, Vector2(14.0f, 14.0f), Vector2(-14.0f, -10.0f)), SettingsIcon);
    // Captures nothing and raises a static event, so the handler does not depend on this panel.
    pause.GetGameObject().AddComponent<Platform::UI::Canvas::Button>()->onClick.Subscribe(
        [] { TouchInputPanel::RaisePause(); });

    hud.GetGameObject().AddComponent<TouchHudRuntime>()->Bind(built[1], built[3], built[4], &fill);
}

}  // namespace Hobnook::Gameplay::Player
