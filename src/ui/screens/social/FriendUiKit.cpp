#include "ui/screens/social/FriendUiKit.h"

#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNNineSlice.h"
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

}  // namespace HN::UI::Screens
