/*
 * Offers static builders, with no instance to create, that put a canvas screen together in code. A
 * screen starts from a canvas root, may get a safe-area child, and each further widget is given
 * the RectTransform of the node it goes under, so the tree grows from the top down. Most builders
 * return a raw pointer to the new component, which the caller can then adjust; position and size
 * come in a separate step through the anchoring helpers or a layout group. Many widget types are
 * only forward declared here, so code that uses a returned widget includes that widget's own
 * header.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/LayoutGroup.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::Engine {
class Component;
class GameObject;
}  // namespace Platform::Engine
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class Canvas;
class CanvasScaler;
class FontAsset;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class InputField;
class LayoutElement;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::Vector2;
using FontPtr = std::shared_ptr<Canvas::FontAsset>;
using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;

// Builds canvas screens widget by widget with the theme's look: canvases,
// rect nodes, panels, images, texts, buttons, layouts, scroll views and input
// fields. Missing colours and fonts fall back to the theme's. Main thread only.
class HNUIFactory {
public:
    using ClickAction = std::function<void()>;

    // Resource path without an extension. The field's look depends on the border stored with this
    // art: with a border the input field is drawn nine-sliced, so its corners keep their shape at
    // any width.
    static constexpr const char* InputFieldArt = "Textures/LayerLab/InputField01_Bg_f";

    // A screen-overlay canvas scaled from 1500 x 700 in expand mode, with a raycaster.
    static Canvas::Canvas* CreateCanvasRoot(const std::string& name, int sortingOrder = 0);
    // Pointer and keyboard input on a canvas goes through an event system. One is expected to
    // exist once CreateCanvasRoot has returned, so a screen that starts there has no need to call
    // this first.
    static void EnsureEventSystem();
    // A full-stretch "SafeArea" node with a SafeAreaFitter.
    static Canvas::RectTransform* CreateSafeAreaChild(Canvas::Canvas* canvas);
    // Match height on screens wider than 1500:700, else width.
    static void ApplyAspectMatch(Canvas::CanvasScaler* scaler);
    // Returns 1 for height and 0 for width, from the arguments alone. The limit is 1500 / 700,
    // about 2.14: 2400 x 1080 is 2.22 and gives 1, 1920 x 1080 is 1.78 and gives 0, and a screen
    // of exactly 1500 x 700 still gives 0. A height of zero is taken as 1, which avoids the
    // division by zero.
    static float AspectMatchFor(float screenWidth, float screenHeight);

    // A null parent is allowed and gives a node at the top of the scene.
    static Canvas::RectTransform* CreateRect(const std::string& name, Canvas::RectTransform* parent);
    static Canvas::RectTransform* FullStretch(Canvas::RectTransform* rect);
    // The anchor is a fraction of the parent with y pointing up, and the offset is counted from
    // there: {0.5, 0} with {0, 40} lies 40 units above the middle of the bottom edge.
    static Canvas::RectTransform* SetAnchored(Canvas::RectTransform* rect, Vector2 anchor, Vector2 size,
                                              Vector2 offset = {0.0f, 0.0f});

    // With the border left on, the panel comes with a further node named "Border", which a search
    // by name can find.
    static Canvas::Image* CreatePanel(const std::string& name, Canvas::RectTransform* parent,
                                      std::optional<Color> bg = std::nullopt, bool border = true,
                                      float cornerRadius = 25.0f);
    // The sprite decides how the image is drawn. Art with a border becomes sliced with a
    // pixels-per-unit multiplier of 2, art without one stays simple and keeps its aspect, and a
    // null sprite gives a simple image that stretches freely.
    static Canvas::Image* CreateImage(const std::string& name, Canvas::RectTransform* parent,
                                      const SpritePtr& sprite = nullptr, std::optional<Color> color = std::nullopt);
    static void ApplyStretchMode(Canvas::Image* image, const SpritePtr& sprite);
    // An image already set to Filled keeps its type and its multiplier even when its sprite has a
    // border, so a fill set up by the caller survives this call.
    static Canvas::Image* ApplyNineSlice(Canvas::Image* image);
    static void ApplyNineSliceInChildren(Platform::Engine::GameObject* root);
    static Canvas::Image* CreateDim(Canvas::RectTransform* parent);
    static Canvas::Image* CreateTitleLineImage(Canvas::RectTransform* parent, std::optional<Color> tint = std::nullopt);

    // A text equal to a localisation key shows its translation and stays bound
    // to it; any other text is shown as it is. For the game's own texts.
    static Canvas::Text* CreateText(const std::string& name, Canvas::RectTransform* parent, const std::string& text,
                                    float size = 32.0f, std::optional<Color> color = std::nullopt,
                                    FontPtr font = nullptr,
                                    Canvas::TextAlignment alignment = Canvas::TextAlignment::Center);
    // Player and map names: shown exactly, rich text off, never looked up.
    static Canvas::Text* CreateLiteralText(const std::string& name, Canvas::RectTransform* parent,
                                           const std::string& text, float size = 32.0f,
                                           std::optional<Color> color = std::nullopt, FontPtr font = nullptr,
                                           Canvas::TextAlignment alignment = Canvas::TextAlignment::Center);
    static void EnableOutline(Canvas::Text* label);
    static void ApplyOutline(Canvas::Text* label, float width = 0.35f, bool shadow = false,
                             std::optional<Color> outlineColor = std::nullopt);
    // The optional arguments are ordered differently from CreateText: outline width and shadow
    // come right after the size, then the alignment, and only then colour and font. Check the
    // positions when changing a call from one to the other.
    static Canvas::Text* CreateOutlinedText(const std::string& name, Canvas::RectTransform* parent,
                                            const std::string& text, float size, float outlineWidth = 0.35f,
                                            bool shadow = false,
                                            Canvas::TextAlignment alignment = Canvas::TextAlignment::Center,
                                            std::optional<Color> color = std::nullopt, FontPtr font = nullptr,
                                            std::optional<Color> outlineColor = std::nullopt);

    // The label follows the rule of CreateText, so a localisation key is translated and changes
    // with the language. The button also carries an HNButtonScale, which shrinks it while pressed
    // and plays the click cue.
    static Canvas::Button* CreateButton(const std::string& name, Canvas::RectTransform* parent,
                                        const std::string& label, std::optional<Color> bg = std::nullopt,
                                        std::optional<Color> textColor = std::nullopt, float fontSize = 32.0f,
                                        ClickAction onClick = nullptr);
    static Canvas::Button* CreateIconButton(const std::string& name, Canvas::RectTransform* parent,
                                            const SpritePtr& icon, std::optional<Color> tint = std::nullopt,
                                            ClickAction onClick = nullptr);

    // Without a padding the kit's own is used, with 24 at the top, rather than none. Children are
    // not stretched to fill spare height.
    static Canvas::VerticalLayoutGroup* AddVLayout(Platform::Engine::GameObject* object, float spacing = 16.0f,
                                                   std::optional<Canvas::Padding> padding = std::nullopt,
                                                   Canvas::ChildAlignment alignment = Canvas::ChildAlignment::UpperCenter,
                                                   bool childControlSize = true);
    static Canvas::HorizontalLayoutGroup* AddHLayout(Platform::Engine::GameObject* object, float spacing = 16.0f,
                                                     std::optional<Canvas::Padding> padding = std::nullopt,
                                                     Canvas::ChildAlignment alignment = Canvas::ChildAlignment::MiddleCenter,
                                                     bool childControlSize = true);
    static Canvas::GridLayoutGroup* AddGrid(Platform::Engine::GameObject* object, Vector2 cellSize, Vector2 spacing,
                                            int columns);
    // A negative value means that the size is not set. An object keeps one LayoutElement, and a
    // later call overwrites its values instead of merging them: a width of 120 followed by (-1,
    // 40) leaves the width unset and the height 40. Pass all wanted sizes in one call.
    static Canvas::LayoutElement* SetLayoutSize(Platform::Engine::Component* component, float width = -1.0f,
                                                float height = -1.0f, float flexibleWidth = -1.0f,
                                                float flexibleHeight = -1.0f);

    // Each returns the "Content" node; the scroll view through the out argument.
    static Canvas::RectTransform* CreateScrollView(const std::string& name, Canvas::RectTransform* parent,
                                                   Canvas::ScrollRect** scroll = nullptr);
    static Canvas::RectTransform* CreateScrollViewInto(Canvas::RectTransform* root, Canvas::ScrollRect** scroll = nullptr);
    // With centerContent false the content is anchored to the left edge, so a short row starts
    // there.
    static Canvas::RectTransform* CreateHScrollView(const std::string& name, Canvas::RectTransform* parent,
                                                    Canvas::ScrollRect** scroll = nullptr, bool centerContent = true);

    struct InputFieldOptions {
        float fontSize = 26.0f;
        FontPtr font;
        FontPtr placeholderFont;
        Canvas::TextAlignment alignment = Canvas::TextAlignment::Center;
        Vector2 inset{18.0f, 8.0f};
        // Switches the field's content type to Password.
        bool isPassword = false;
        Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
        // Channels run from 0 to 1, so 0.31 is about 79 of 255: a grey that sets the hint apart
        // from the black of typed text.
        Color placeholderColor{0.31f, 0.31f, 0.31f, 0.894f};
    };
    static Canvas::InputField* CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                const std::string& placeholder, const InputFieldOptions& options);
    // A separate overload, because a default argument of {} above would need the nested struct's
    // member initialisers before the enclosing class is complete, which common compilers reject.
    static Canvas::InputField* CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                const std::string& placeholder);
};

}  // namespace HN::UI
