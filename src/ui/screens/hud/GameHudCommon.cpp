/*
 * Builds HUD widgets through HNUIFactory and gives them the action-button look. New square buttons
 * and buttons that already exist end up with the same effects, because CreateSquareIconButton and
 * ApplyActionButtonChrome both go through EnsureSoftDropShadow for the frame and EnsureIconOutline
 * for the picture. Those two reuse effects already on the object, so they can be called again
 * without stacking copies. The child name "Icon" links the two paths: one creates it, the other
 * searches for it.
 */
#include "ui/screens/hud/GameHudCommon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Outline.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/SoftShadow.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;

Canvas::Text* GameHudCommon::CreateOutlinedText(const std::string& name, Canvas::RectTransform* parent,
                                                const std::string& text, float size,
                                                std::optional<Color> color,
                                                std::shared_ptr<Canvas::FontAsset> font, float outlineWidth,
                                                std::optional<Color> outlineColor) {
    return HNUIFactory::CreateOutlinedText(name, parent, text, size, outlineWidth, false,
                                           Canvas::TextAlignment::Center, color, std::move(font),
                                           outlineColor);
}

Canvas::Image* GameHudCommon::CreateTextureImage(const std::string& name, Canvas::RectTransform* parent,
                                                 const std::string& spritePath, std::optional<Color> tint,
                                                 bool preserveAspect) {
    // The sprite may be null; the image is still created and then takes the simple branch below,
    // so the pointer has to be tested before HasBorder.
    const std::shared_ptr<Platform::Render::Sprite> sprite = HNUIAssets::LoadSprite(spritePath);
    Canvas::Image* image = HNUIFactory::CreateImage(name, parent, sprite, tint);
    if (sprite != nullptr && sprite->HasBorder()) {
        image->type = Canvas::ImageType::Sliced;
        image->pixelsPerUnitMultiplier = 2.0f;
        // Slicing stretches the middle while the border keeps its proportions, so the caller's
        // preserveAspect is deliberately dropped here.
        image->preserveAspect = false;
    } else {
        image->type = Canvas::ImageType::Simple;
        image->preserveAspect = preserveAspect;
    }
    return image;
}

GameHudCommon::SquareIconButton GameHudCommon::CreateSquareIconButton(
    const std::string& name, Canvas::RectTransform* parent, Vector2 size, Vector2 centre,
    const std::string& iconPath, std::optional<Color> iconTint, Vector2 iconInsetMin, Vector2 iconInsetMax) {
    SquareIconButton made;
    made.background = CreateTextureImage(name, parent, ActionButtonFrame);
    made.background->raycastTarget = true;
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(made.background->GetGameObject());
    // Anchored to the parent's bottom-right corner with the pivot in the middle, so the position
    // names the button's centre. With size 100 by 100 and centre (-80, 80) the button spans 130 to
    // 30 units left of the corner and 30 to 130 above it.
    HNUIFactory::SetAnchored(&rect, {1.0f, 0.0f}, size);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(centre);
    EnsureSoftDropShadow(made.background);

    made.icon = CreateTextureImage("Icon", &rect, iconPath, iconTint);
    Canvas::RectTransform& iconRect = Canvas::RectTransform::Of(made.icon->GetGameObject());
    // The icon stretches with the button and the offsets are added to its corners, so iconInsetMax
    // needs negative values to shrink it. Offsets (10, 10) and (-10, -10) in a 100-unit button
    // leave an 80-unit icon.
    iconRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    iconRect.SetOffsetMin(iconInsetMin);
    iconRect.SetOffsetMax(iconInsetMax);
    EnsureIconOutline(made.icon);

    GameObject& object = made.background->GetGameObject();
    made.button = object.AddComponent<Canvas::Button>();
    // ApplyActionButtonChrome looks at targetGraphic first, so this also decides which image gets
    // the shadow later.
    made.button->targetGraphic = made.background;
    object.AddComponent<HNButtonScale>();
    return made;
}

void GameHudCommon::EnsureSoftDropShadow(Canvas::Graphic* graphic) {
    if (graphic == nullptr) {
        return;
    }
    GameObject& object = graphic->GetGameObject();
    // Earlier effects (a saved scene's, or a second call's) go at once, so
    // the object never draws two shadows even for one frame.
    for (Canvas::Outline* outline : object.GetComponents<Canvas::Outline>()) {
        Platform::Engine::Object::DestroyImmediate(outline);
    }
    std::vector<Canvas::SoftShadow*> shadows = object.GetComponents<Canvas::SoftShadow>();
    // The first shadow is kept and the extras go, starting at index 1; front() therefore still
    // points at a live component below.
    for (std::size_t i = 1; i < shadows.size(); ++i) {
        Platform::Engine::Object::DestroyImmediate(shadows[i]);
    }
    Canvas::SoftShadow* shadow =
        shadows.empty() ? object.AddComponent<Canvas::SoftShadow>() : shadows.front();
    // Every setting is written even on a reused shadow, so values saved with a scene don't
    // survive.
    shadow->size = ActionSoftShadowSize;
    shadow->spread = ActionSoftShadowSpread;
    shadow->offsetAngle = ActionSoftShadowOffsetAngle;
    shadow->offsetDistance = ActionSoftShadowOffsetDistance;
    shadow->color = ActionSoftShadowColor;
    shadow->inset = false;
    shadow->ignoreCasterColor = true;
    shadow->useCasterAlpha = true;
}

void GameHudCommon::EnsureIconOutline(Canvas::Graphic* icon) {
    if (icon == nullptr) {
        return;
    }
    GameObject& object = icon->GetGameObject();
    auto* halo = object.GetComponent<Canvas::SoftShadow>();
    if (halo == nullptr) {
        halo = object.AddComponent<Canvas::SoftShadow>();
    }
    halo->size = ActionIconOutlineHaloSize;
    halo->spread = ActionIconOutlineHaloSpread;
    // With no offset the halo spreads evenly around the icon instead of falling to one side as the
    // frame's shadow does.
    halo->offsetDistance = 0.0f;
    halo->offsetAngle = 0.0f;
    halo->color = ActionIconOutlineHaloColor;
    halo->inset = false;
    halo->ignoreCasterColor = true;
    halo->useCasterAlpha = true;

    auto* stroke = object.GetComponent<Canvas::Outline>();
    if (stroke == nullptr) {
        stroke = object.AddComponent<Canvas::Outline>();
    }
    stroke->effectColor = ActionIconOutlineStrokeColor;
    stroke->effectDistance = ActionIconOutlineStrokeDistance;
    stroke->useGraphicAlpha = true;
}

void GameHudCommon::ApplyActionButtonChrome(const std::vector<Canvas::Button*>& buttons) {
    for (Canvas::Button* button : buttons) {
        if (button == nullptr) {
            continue;
        }
        // The target graphic may be unset or something other than an Image; the button's own Image
        // is then used, and if there is none the shadow is skipped but the icon is still handled.
        Canvas::Image* graphic = dynamic_cast<Canvas::Image*>(button->targetGraphic.Get());
        if (graphic == nullptr) {
            graphic = button->GetComponent<Canvas::Image>();
        }
        if (graphic != nullptr) {
            EnsureSoftDropShadow(graphic);
        }
        for (Canvas::RectTransform* child : Canvas::RectTransform::Of(button->GetGameObject()).ChildRects()) {
            if (child->GetGameObject().Name() != "Icon") {
                continue;
            }
            if (auto* icon = child->GetGameObject().GetComponent<Canvas::Image>()) {
                // Existing icons are forced to the shared tint, whereas CreateSquareIconButton
                // leaves the tint to its caller.
                icon->color = HNUIAssets::InGameMonoIconTint;
                EnsureIconOutline(icon);
            }
            // Stops at the first child named "Icon", even when it carries no Image.
            break;
        }
    }
}

}  // namespace HN::UI::Screens
