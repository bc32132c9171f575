/*
 * Builds the nodes, text labels and flat panels that the HUD is put together from in code. Label
 * and Panel both create a node through Rect, add their component, set its defaults and return the
 * component for further changes. Placement is a separate step through Anchor.
 */
#include "gameplay/presentation/hud/HudUi.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/TextSettings.h"

namespace Hobnook::Gameplay::HUD {

using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::ImageType;
using Platform::UI::Canvas::Text;
using Platform::UI::Canvas::TextAlignment;
using Platform::UI::Canvas::TextOverflow;

// Looked up on the first call and then kept, so a later change of the default font is not picked
// up here.
std::shared_ptr<Platform::UI::Canvas::FontAsset> HudUi::GetFont() {
    // The text renderer's built-in font; the operating system's fonts are
    // never needed headless.
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> font =
        Platform::UI::Canvas::TextSettings::DefaultFont();
    return font;
}

// Static because callers get a reference, which a local string would leave dangling.
const std::string& HudUi::White() {
    // The renderer draws an empty sprite path as plain white.
    static const std::string white;
    return white;
}

HudUi::RectTransform& HudUi::Rect(const std::string& name, RectTransform* parent) {
    return RectTransform::Create(name, parent);
}

void HudUi::Anchor(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                   Vector2 size) {
    // Position and size are measured against the anchors and pivot, so those go in first.
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

Text& HudUi::Label(const std::string& name, RectTransform* parent, float fontSize, TextAlignment alignment) {
    RectTransform& rect = Rect(name, parent);
    Text* text = rect.GetGameObject().AddComponent<Text>();
    text->fontAsset = GetFont();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = Platform::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Long text runs on past its rect in one line and is neither wrapped nor cut.
    text->wordWrap = false;
    text->overflow = TextOverflow::Overflow;
    return *text;
}

Image& HudUi::Panel(const std::string& name, RectTransform* parent, Platform::Engine::Color color) {
    RectTransform& rect = Rect(name, parent);
    Image* image = rect.GetGameObject().AddComponent<Image>();
    image->sprite = White();
    image->type = ImageType::Simple;
    image->color = color;
    return *image;
}

}  // namespace Hobnook::Gameplay::HUD
