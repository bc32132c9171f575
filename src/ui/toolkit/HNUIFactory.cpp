/*
 * Builds the toolkit's canvas widgets in code: canvas roots, panels, images, labels, buttons,
 * layout groups, scroll views and input fields. Widgets start from a named node made by
 * CreateRect, get their components and colours, and are returned as raw pointers for the caller to
 * adjust further. Larger widgets are put together from smaller ones, with labels going through
 * MakeLabel and scroll views through MakeScroll. Sprites are set through HNUIAssets, so that the
 * nine-slice helpers can look them up again from the image. Optional colours and null fonts fall
 * back to HNTheme or to white or black.
 */
#include "ui/toolkit/HNUIFactory.h"

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/ContentSizeFitter.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/GridLayoutGroup.h"
#include "platform/ui/canvas/HorizontalLayoutGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectMask2D.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/SafeAreaFitter.h"

namespace HN::UI {

namespace {

bool IsBordered(const SpritePtr& sprite) {
    return sprite != nullptr && sprite->HasBorder();
}

// Keeps the font asset and the font name on the label in step. A null font clears both.
void SetFont(Canvas::Text& label, const FontPtr& font) {
    label.fontAsset = font;
    label.font = font != nullptr ? font->Name() : std::string();
}

// Shared base of the label makers. It leaves the text unset, because the callers differ in whether
// they translate it. Labels do not take pointer hits, so a tap on a button's caption reaches the
// button's panel.
Canvas::Text* MakeLabel(const std::string& name, Canvas::RectTransform* parent, float size,
                        std::optional<Color> color, FontPtr font, Canvas::TextAlignment alignment) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, parent);
    auto* label = rect->GetGameObject().AddComponent<Canvas::Text>();
    label->fontSize = size;
    label->color = color.value_or(HNTheme::TextDark);
    SetFont(*label, font != nullptr ? font : HNTheme::FontBody());
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

// Turns an existing node into a scroll view and returns the content node, to which callers add
// their children. The root must not be null. The contentX value is used for horizontal scrolling
// alone, where it is both anchor and pivot: 0 pins the content to the left edge, 0.5 centres it.
Canvas::RectTransform* MakeScroll(Canvas::RectTransform* root, Canvas::ScrollRect** scrollOut, bool horizontal,
                                  float contentX) {
    Platform::Engine::GameObject& object = root->GetGameObject();
    auto* scroll = object.AddComponent<Canvas::ScrollRect>();
    // An Image already on the root is reused, and its colour is then replaced by a fully
    // transparent one. The image stays a raycast target so that drags starting in the gaps between
    // children still reach the scroll view.
    auto* catcher = object.GetComponent<Canvas::Image>();
    if (catcher == nullptr) {
        catcher = object.AddComponent<Canvas::Image>();
    }
    catcher->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    catcher->raycastTarget = true;
    object.AddComponent<Canvas::RectMask2D>();

    Canvas::RectTransform* viewport = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Viewport", root));
    Canvas::RectTransform* content = HNUIFactory::CreateRect("Content", viewport);
    // The fitter sizes the content along the scrolling axis from its preferred size. The other
    // axis follows the viewport through the stretched anchors.
    auto* fitter = content->GetGameObject().AddComponent<Canvas::ContentSizeFitter>();
    if (horizontal) {
        content->SetAnchors({contentX, 0.0f}, {contentX, 1.0f});
        content->SetPivot({contentX, 0.5f});
        // With both x anchors equal, zero offsets mean a starting width of 0. The width then comes
        // from the fitter.
        content->SetOffsetMin({0.0f, 0.0f});
        content->SetOffsetMax({0.0f, 0.0f});
        fitter->horizontalFit = Canvas::FitMode::PreferredSize;
    } else {
        // The content is pinned to the top edge with its pivot there as well, so it grows
        // downwards as rows are added and the first row stays in place.
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetOffsetMin({0.0f, 0.0f});
        content->SetOffsetMax({0.0f, 0.0f});
        fitter->verticalFit = Canvas::FitMode::PreferredSize;
    }
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    scroll->movementType = Canvas::MovementType::Elastic;
    scroll->scrollSensitivity = 30.0f;
    if (scrollOut != nullptr) {
        *scrollOut = scroll;
    }
    return content;
}

}  // namespace

// Makes a parentless overlay canvas that scales with the screen from the theme's reference
// resolution. It also makes sure an event system exists, since the buttons and scroll views under
// the canvas depend on one for input.
Canvas::Canvas* HNUIFactory::CreateCanvasRoot(const std::string& name, int sortingOrder) {
    Canvas::RectTransform& rect = Canvas::RectTransform::Create(name);
    Platform::Engine::GameObject& object = rect.GetGameObject();
    auto* canvas = object.AddComponent<Canvas::Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = object.AddComponent<Canvas::CanvasScaler>();
    scaler->SetUiScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(HNTheme::ReferenceResolution);
    scaler->SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    object.AddComponent<Canvas::GraphicRaycaster>();
    EnsureEventSystem();
    return canvas;
}

void HNUIFactory::EnsureEventSystem() {
    Platform::Input::EventSystem::EnsureExists();
}

// Returns null for a null canvas, so callers have to check before parenting anything to the
// result.
Canvas::RectTransform* HNUIFactory::CreateSafeAreaChild(Canvas::Canvas* canvas) {
    if (canvas == nullptr) {
        return nullptr;
    }
    Canvas::RectTransform* safeArea = FullStretch(CreateRect("SafeArea", &Canvas::RectTransform::Of(canvas->GetGameObject())));
    safeArea->GetGameObject().AddComponent<SafeAreaFitter>();
    return safeArea;
}

// Gives 1 when the screen is wider in proportion than the reference resolution, and 0 when it is
// equal or narrower. The height is raised to at least 1 to avoid dividing by zero: a 1000 x 0
// screen counts as aspect 1000 and gives 1.
float HNUIFactory::AspectMatchFor(float screenWidth, float screenHeight) {
    const float aspect = screenWidth / std::max(screenHeight, 1.0f);
    return aspect > HNTheme::ReferenceResolution.x / HNTheme::ReferenceResolution.y ? 1.0f : 0.0f;
}

// Reads the screen size at the moment of the call and does not watch for changes, so a resize
// needs another call.
void HNUIFactory::ApplyAspectMatch(Canvas::CanvasScaler* scaler) {
    if (scaler == nullptr) {
        return;
    }
    scaler->SetMatchWidthOrHeight(AspectMatchFor(Canvas::Screen::Width(), Canvas::Screen::Height()));
}

// Never returns null, because the result is the address of a reference. Callers here use it
// unchecked for that reason.
Canvas::RectTransform* HNUIFactory::CreateRect(const std::string& name, Canvas::RectTransform* parent) {
    return &Canvas::RectTransform::Create(name, parent);
}

// Makes the rect fill its parent by stretching the anchors and zeroing the offsets. Offsets set
// earlier are lost, so insets have to be applied afterwards, as CreateInputField does. A null rect
// is passed straight back, which lets calls be chained.
Canvas::RectTransform* HNUIFactory::FullStretch(Canvas::RectTransform* rect) {
    if (rect != nullptr) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    return rect;
}

// Uses one point as both anchor and pivot, so the offset is measured between matching points of
// rect and parent. With anchor {1, 1} and offset {-10, -10}, the rect's top right corner sits 10
// units in from the parent's top right corner.
Canvas::RectTransform* HNUIFactory::SetAnchored(Canvas::RectTransform* rect, Vector2 anchor, Vector2 size,
                                                Vector2 offset) {
    if (rect != nullptr) {
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(offset);
    }
    return rect;
}

Canvas::Image* HNUIFactory::CreatePanel(const std::string& name, Canvas::RectTransform* parent, std::optional<Color> bg,
                                        bool border, float cornerRadius) {
    Canvas::RectTransform* rect = CreateRect(name, parent);
    auto* panel = rect->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*panel, HNUISprites::RoundedRect(cornerRadius, 0.0f));
    panel->type = Canvas::ImageType::Sliced;
    panel->color = bg.value_or(HNTheme::PanelBg);
    // The outline is a separate child stretched over the panel, so it can have its own colour. It
    // uses the same corner radius so that the curves line up, and it ignores raycasts so that hits
    // go to the panel.
    if (border) {
        Canvas::RectTransform* borderRect = FullStretch(CreateRect("Border", rect));
        auto* outline = borderRect->GetGameObject().AddComponent<Canvas::Image>();
        HNUIAssets::SetSprite(*outline, HNUISprites::RoundedRect(cornerRadius, HNTheme::PanelBorderWidth));
        outline->type = Canvas::ImageType::Sliced;
        outline->color = HNTheme::PanelBorder;
        outline->raycastTarget = false;
    }
    return panel;
}

// Makes a picture that does not take pointer hits; a caller that wants it clickable has to turn
// raycastTarget back on. A null sprite is accepted and leaves an image showing just its colour.
Canvas::Image* HNUIFactory::CreateImage(const std::string& name, Canvas::RectTransform* parent, const SpritePtr& sprite,
                                        std::optional<Color> color) {
    Canvas::RectTransform* rect = CreateRect(name, parent);
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*image, sprite);
    image->color = color.value_or(Color::White());
    ApplyStretchMode(image, sprite);
    image->raycastTarget = false;
    return ApplyNineSlice(image);
}

// Chooses between slicing and plain drawing from the sprite passed in, not from the one on the
// image. Bordered art may stretch freely because its corners are kept, so its aspect is not
// preserved. Plain art keeps its aspect, and an image without a sprite fills its rect.
void HNUIFactory::ApplyStretchMode(Canvas::Image* image, const SpritePtr& sprite) {
    if (image == nullptr) {
        return;
    }
    if (IsBordered(sprite)) {
        image->type = Canvas::ImageType::Sliced;
        image->pixelsPerUnitMultiplier = 2.0f;
        image->preserveAspect = false;
        return;
    }
    image->type = Canvas::ImageType::Simple;
    image->preserveAspect = sprite != nullptr;
}

// Switches a Simple image to Sliced when its current sprite has a border. Images of other types
// are left alone, so calling it again changes nothing. The settings repeat the bordered branch of
// ApplyStretchMode, and the two have to stay equal for images to look the same whichever way they
// were made.
Canvas::Image* HNUIFactory::ApplyNineSlice(Canvas::Image* image) {
    if (image == nullptr || image->type != Canvas::ImageType::Simple || !IsBordered(HNUIAssets::SpriteOf(*image))) {
        return image;
    }
    image->type = Canvas::ImageType::Sliced;
    image->pixelsPerUnitMultiplier = 2.0f;
    image->preserveAspect = false;
    return image;
}

void HNUIFactory::ApplyNineSliceInChildren(Platform::Engine::GameObject* root) {
    if (root == nullptr) {
        return;
    }
    for (Canvas::Image* image : root->GetComponentsInChildren<Canvas::Image>(true)) {
        ApplyNineSlice(image);
    }
}

// Covers the parent with a flat colour and takes pointer hits, so that taps do not reach what lies
// behind it. Controls that should stay usable have to be drawn above it.
Canvas::Image* HNUIFactory::CreateDim(Canvas::RectTransform* parent) {
    Canvas::RectTransform* rect = FullStretch(CreateRect("Dim", parent));
    auto* dim = rect->GetGameObject().AddComponent<Canvas::Image>();
    dim->color = HNTheme::DimBackground;
    dim->raycastTarget = true;
    return dim;
}

Canvas::Image* HNUIFactory::CreateTitleLineImage(Canvas::RectTransform* parent, std::optional<Color> tint) {
    Canvas::Image* image = CreateImage("TitleLine", parent, HNUIAssets::LoadSprite(HNUIAssets::TitleLineSprite),
                                       tint.value_or(Color::White()));
    // CreateImage preserves the aspect of borderless art. That is undone here so the line
    // stretches to the whole width of its rect.
    image->preserveAspect = false;
    return image;
}

// Text that matches a localization key is bound to that key; other text is shown as given. The
// check is made once, at creation. Text from players or data could happen to equal a key, so it
// belongs in CreateLiteralText.
Canvas::Text* HNUIFactory::CreateText(const std::string& name, Canvas::RectTransform* parent, const std::string& text,
                                      float size, std::optional<Color> color, FontPtr font,
                                      Canvas::TextAlignment alignment) {
    Canvas::Text* label = MakeLabel(name, parent, size, color, std::move(font), alignment);
    if (!text.empty() && Hobnook::Core::LocalizationManager::Shared().HasKey(text)) {
        Hobnook::Core::Loc::Bind(label, text);
    } else {
        label->text = text;
    }
    return label;
}

// Shows the text exactly as given: no key lookup, and rich text is off so that markup characters
// in it appear as characters.
Canvas::Text* HNUIFactory::CreateLiteralText(const std::string& name, Canvas::RectTransform* parent,
                                             const std::string& text, float size, std::optional<Color> color,
                                             FontPtr font, Canvas::TextAlignment alignment) {
    Canvas::Text* label = MakeLabel(name, parent, size, color, std::move(font), alignment);
    label->richText = false;
    label->text = text;
    return label;
}

void HNUIFactory::EnableOutline(Canvas::Text* label) {
    // Headless, the text renderer draws the outline whenever its width is above 0;
    // a label asked for one without a width gets the kit's default.
    if (label != nullptr && label->outlineWidth <= 0.0f) {
        label->outlineWidth = 0.35f;
    }
}

// Colours and sizes the outline, and adds a hard black shadow on request. Passing false for the
// shadow does not clear one set before.
void HNUIFactory::ApplyOutline(Canvas::Text* label, float width, bool shadow, std::optional<Color> outlineColor) {
    if (label == nullptr) {
        return;
    }
    label->outlineColor = outlineColor.value_or(Color::Black());
    label->outlineWidth = width;
    // This has to follow the width assignment. A width of 0 or less is replaced by the default
    // 0.35 here, so passing 0 does not remove the outline; in the opposite order the 0 would stay.
    EnableOutline(label);
    if (shadow) {
        label->underlayColor = Color::Black();
        label->underlayOffset = {0.5f, -0.5f};
        label->underlaySoftness = 0.0f;
    }
}

Canvas::Text* HNUIFactory::CreateOutlinedText(const std::string& name, Canvas::RectTransform* parent,
                                              const std::string& text, float size, float outlineWidth, bool shadow,
                                              Canvas::TextAlignment alignment, std::optional<Color> color,
                                              FontPtr font, std::optional<Color> outlineColor) {
    // The colour and font are settled before the call, because CreateText would otherwise fall
    // back to the dark body style meant for plain labels.
    Canvas::Text* label = CreateText(name, parent, text, size, color.value_or(HNTheme::TextWhite),
                                     font != nullptr ? font : HNTheme::FontBlack(), alignment);
    ApplyOutline(label, outlineWidth, shadow, outlineColor);
    return label;
}

// The caption goes through CreateText, so a localization key is translated. An empty caption
// creates no label node, and code that looks for a "Label" child has to allow for that.
Canvas::Button* HNUIFactory::CreateButton(const std::string& name, Canvas::RectTransform* parent,
                                          const std::string& label, std::optional<Color> bg,
                                          std::optional<Color> textColor, float fontSize, ClickAction onClick) {
    Canvas::Image* panel = CreatePanel(name, parent, bg.value_or(HNTheme::Primary), true, 25.0f);
    panel->raycastTarget = true;
    Platform::Engine::GameObject& object = panel->GetGameObject();
    auto* button = object.AddComponent<Canvas::Button>();
    button->targetGraphic = panel;
    // An empty action is not subscribed. The caller can still subscribe to onClick on the returned
    // button.
    if (onClick) {
        button->onClick.Subscribe(std::move(onClick));
    }
    object.AddComponent<HNButtonScale>();
    if (!label.empty()) {
        Canvas::Text* text = CreateText("Label", &Canvas::RectTransform::Of(object), label, fontSize,
                                        textColor.value_or(HNTheme::TextWhite), HNTheme::FontBold(),
                                        Canvas::TextAlignment::Center);
        FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));
    }
    return button;
}

// The icon itself is the button's graphic, with no panel behind it. The image is set up directly
// because CreateImage would turn raycastTarget off. Its draw type is not adapted to a bordered
// sprite here.
Canvas::Button* HNUIFactory::CreateIconButton(const std::string& name, Canvas::RectTransform* parent,
                                              const SpritePtr& icon, std::optional<Color> tint, ClickAction onClick) {
    Canvas::RectTransform* rect = CreateRect(name, parent);
    Platform::Engine::GameObject& object = rect->GetGameObject();
    auto* image = object.AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*image, icon);
    image->color = tint.value_or(Color::White());
    image->preserveAspect = true;
    auto* button = object.AddComponent<Canvas::Button>();
    button->targetGraphic = image;
    if (onClick) {
        button->onClick.Subscribe(std::move(onClick));
    }
    object.AddComponent<HNButtonScale>();
    return button;
}

// The object must not be null. Without a padding argument this uses 24 on each side, while
// AddHLayout uses a default Padding. One flag decides for both axes whether the group sizes its
// children, and children are not forced to expand into spare room.
Canvas::VerticalLayoutGroup* HNUIFactory::AddVLayout(Platform::Engine::GameObject* object, float spacing,
                                                     std::optional<Canvas::Padding> padding,
                                                     Canvas::ChildAlignment alignment, bool childControlSize) {
    auto* group = object->AddComponent<Canvas::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->padding = padding.value_or(Canvas::Padding{24.0f, 24.0f, 24.0f, 24.0f});
    group->childAlignment = alignment;
    group->childControlWidth = childControlSize;
    group->childControlHeight = childControlSize;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    return group;
}

Canvas::HorizontalLayoutGroup* HNUIFactory::AddHLayout(Platform::Engine::GameObject* object, float spacing,
                                                       std::optional<Canvas::Padding> padding,
                                                       Canvas::ChildAlignment alignment, bool childControlSize) {
    auto* group = object->AddComponent<Canvas::HorizontalLayoutGroup>();
    group->spacing = spacing;
    group->padding = padding.value_or(Canvas::Padding{});
    group->childAlignment = alignment;
    group->childControlWidth = childControlSize;
    group->childControlHeight = childControlSize;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    return group;
}

// The column count is fixed and the rows follow from the number of children: 7 children in 3
// columns take 3 rows. The object must not be null.
Canvas::GridLayoutGroup* HNUIFactory::AddGrid(Platform::Engine::GameObject* object, Vector2 cellSize, Vector2 spacing,
                                              int columns) {
    auto* grid = object->AddComponent<Canvas::GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = spacing;
    grid->constraint = Canvas::GridConstraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = Canvas::ChildAlignment::UpperCenter;
    return grid;
}

// Reuses a LayoutElement already on the object, so repeated calls do not stack components. Each
// call overwrites both the preferred and the flexible sizes, including those the caller left at
// their defaults.
Canvas::LayoutElement* HNUIFactory::SetLayoutSize(Platform::Engine::Component* component, float width, float height,
                                                  float flexibleWidth, float flexibleHeight) {
    if (component == nullptr) {
        return nullptr;
    }
    auto* element = component->GetComponent<Canvas::LayoutElement>();
    if (element == nullptr) {
        element = component->GetGameObject().AddComponent<Canvas::LayoutElement>();
    }
    element->preferredWidth = width;
    element->preferredHeight = height;
    element->flexibleWidth = flexibleWidth;
    element->flexibleHeight = flexibleHeight;
    return element;
}

Canvas::RectTransform* HNUIFactory::CreateScrollView(const std::string& name, Canvas::RectTransform* parent,
                                                     Canvas::ScrollRect** scroll) {
    return CreateScrollViewInto(CreateRect(name, parent), scroll);
}

// With a null root this returns null and leaves the scroll output unwritten, so the caller should
// initialise that pointer.
Canvas::RectTransform* HNUIFactory::CreateScrollViewInto(Canvas::RectTransform* root, Canvas::ScrollRect** scroll) {
    return root != nullptr ? MakeScroll(root, scroll, false, 0.0f) : nullptr;
}

Canvas::RectTransform* HNUIFactory::CreateHScrollView(const std::string& name, Canvas::RectTransform* parent,
                                                      Canvas::ScrollRect** scroll, bool centerContent) {
    return MakeScroll(CreateRect(name, parent), scroll, true, centerContent ? 0.5f : 0.0f);
}

Canvas::InputField* HNUIFactory::CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                  const std::string& placeholder) {
    return CreateInputField(name, parent, placeholder, InputFieldOptions{});
}

// Builds a background, a clipped text area inside it, and two labels filling that area, one for
// the hint and one for the typed text. The field component goes on the background's node and is
// wired up last, once the parts it points to exist.
Canvas::InputField* HNUIFactory::CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                  const std::string& placeholder, const InputFieldOptions& options) {
    Canvas::Image* background = HNNineSlice::CreateNineImage(name, parent, InputFieldArt, 20.0f);
    background->raycastTarget = true;
    Canvas::RectTransform* root = &Canvas::RectTransform::Of(background->GetGameObject());

    Canvas::RectTransform* area = FullStretch(CreateRect("TextArea", root));
    // The insets are applied after FullStretch, which zeroes the offsets. An inset of {12, 8}
    // gives offsets {12, 8} and {-12, -8}, so the area is 24 narrower and 16 shorter than the
    // background. The mask then cuts off text that runs past it.
    area->SetOffsetMin({options.inset.x, options.inset.y});
    area->SetOffsetMax({-options.inset.x, -options.inset.y});
    area->GetGameObject().AddComponent<Canvas::RectMask2D>();

    const FontPtr textFont = options.font != nullptr ? options.font : HNTheme::FontBody();
    // The hint falls back to the font chosen for the typed text, so setting one font changes both.
    const FontPtr placeholderFont = options.placeholderFont != nullptr ? options.placeholderFont : textFont;
    // The hint may be a localization key, since CreateText looks it up. The typed text starts
    // empty and so is not bound to a key.
    Canvas::Text* hint = CreateText("Placeholder", area, placeholder, options.fontSize, options.placeholderColor,
                                    placeholderFont, options.alignment);
    FullStretch(&Canvas::RectTransform::Of(hint->GetGameObject()));
    Canvas::Text* text = CreateText("Text", area, "", options.fontSize, options.textColor, textFont, options.alignment);
    FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));

    auto* field = background->GetGameObject().AddComponent<Canvas::InputField>();
    field->targetGraphic = background;
    field->textComponent = text;
    field->placeholder = hint;
    field->contentType = options.isPassword ? Canvas::ContentType::Password : Canvas::ContentType::Standard;
    return field;
}

}  // namespace HN::UI
