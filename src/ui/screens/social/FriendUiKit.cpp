#include "ui/screens/social/FriendUiKit.h"

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;

void FriendUiKit::SkinPanel(Canvas::RectTransform* panel) {
    if (panel == nullptr) {
        return;
    }
    HNNineSlice::SkinPanel(panel, PopupBgTex, 20.0f, std::nullopt, false);
}

void FriendUiKit::ApplyOutline(Canvas::Text* text, float width) {
    if (text == nullptr) {
        return;
    }
    HNUIFactory::ApplyOutline(text, width, false);
}

Canvas::Text* FriendUiKit::CreateTitleWhite(const std::string& name, Canvas::RectTransform* parent,
                                            const std::string& text, float size) {
    return HNUIFactory::CreateOutlinedText(name, parent, text, size, 0.35f, false);
}

Canvas::Button* FriendUiKit::CreateCloseButton(Canvas::RectTransform* parent, std::function<void()> onClick) {
    return HNNineSlice::CreateCloseButton(parent, std::move(onClick), {63.0f, 68.0f}, {0.0f, 0.0f}, 20.0f,
                                          {0.0f, 5.0f}, Platform::Engine::Vector2{37.0f, 40.0f}, true);
}

Canvas::Button* FriendUiKit::CreateSpriteIconButton(const std::string& name, Canvas::RectTransform* parent,
                                                    const std::string& bgSpritePath,
                                                    const std::string& iconPath,
                                                    std::function<void()> onClick, float iconInset) {
    Canvas::Image* background = HNNineSlice::CreateNineImage(name, parent, bgSpritePath, 16.0f);
    background->raycastTarget = true;
    Canvas::RectTransform* rect = &Canvas::RectTransform::Of(background->GetGameObject());
    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", rect, HNUIAssets::LoadSprite(iconPath));
    Canvas::RectTransform& iconRect = Canvas::RectTransform::Of(icon->GetGameObject());
    iconRect.SetAnchors({iconInset, iconInset}, {1.0f - iconInset, 1.0f - iconInset});
    iconRect.SetOffsetMin({0.0f, 3.0f});
    iconRect.SetOffsetMax({0.0f, -1.0f});
    icon->raycastTarget = false;
    auto* button = background->GetGameObject().AddComponent<Canvas::Button>();
    if (onClick) {
        button->onClick.Subscribe(std::move(onClick));
    }
    background->GetGameObject().AddComponent<HNButtonScale>();
    return button;
}

Canvas::Image* FriendUiKit::CreateTitleLine(Canvas::RectTransform* parent, float y, float width) {
    Canvas::Image* line = HNUIFactory::CreateImage("TitleLine", parent, HNUIAssets::LoadSprite(TitleLine),
                                                   Platform::Engine::Color{0.0f, 0.0f, 0.0f, 0.631f});
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(line->GetGameObject()), {0.5f, 1.0f}, {width, 18.0f},
                             {0.0f, y});
    return line;
}

Canvas::InputField* FriendUiKit::CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                  const std::string& placeholderText) {
    HNUIFactory::InputFieldOptions options;
    options.font = HNTheme::FontBody();
    options.placeholderFont = HNTheme::FontBody();
    options.alignment = Canvas::TextAlignment::MidlineLeft;
    options.inset = {21.0f, 6.0f};
    options.fontSize = 20.0f;
    options.isPassword = false;
    options.placeholderColor = PlaceholderGray;
    return HNUIFactory::CreateInputField(name, parent, placeholderText, options);
}

}  // namespace HN::UI::Screens
