/*
 * Builds one row of the final result list and fills it with a chef's rank, name, score and
 * portrait. Create lays out the images and labels with placeholder content and stores handles to
 * them in the component; Setup then binds the real values through those handles. The texts are
 * bound as functions, so the translated parts are looked up when the text is produced while the
 * player's name passes through unchanged.
 */
#include "ui/screens/results/FinalResultPlayerStatItem.h"

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/results/FinalResultScreen.h"
#include "ui/screens/results/ResultsUiUtil.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;

FinalResultPlayerStatItem* FinalResultPlayerStatItem::Create(Canvas::RectTransform* parent) {
    Canvas::Image* row = HNUIFactory::CreateImage(
        "PlayerStatItem", parent, HNUIAssets::LoadSprite(std::string(FinalResultScreen::Dir) + "frame_2"));
    Canvas::RectTransform* rect = &Canvas::RectTransform::Of(row->GetGameObject());
    rect->SetSizeDelta({RowW, RowH});
    // The size is given twice, once to the rectangle and once to the layout, because the row is
    // placed in a list that a layout group arranges.
    HNUIFactory::SetLayoutSize(row, RowW, RowH);
    auto* item = row->GetGameObject().AddComponent<FinalResultPlayerStatItem>();

    Canvas::Image* frame = HNUIFactory::CreateImage(
        "AvatarFrame", rect, HNUIAssets::LoadSprite(std::string(FinalResultScreen::Dir) + "frame_05"));
    Canvas::RectTransform* frameRect = HNUIFactory::SetAnchored(
        &Canvas::RectTransform::Of(frame->GetGameObject()), {0.0f, 0.5f}, {100.0f, 104.0f}, {58.0f, 0.0f});
    // The default portrait stays in place when Setup gets no avatar id.
    Canvas::Image* avatar =
        HNUIFactory::CreateImage("Avatar", frameRect, ResultsUiUtil::CharacterIcon(DefaultPortrait));
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(avatar->GetGameObject()), {0.5f, 0.5f},
                             {70.0f, 70.0f});
    item->AvatarImage = avatar;

    // The name carries the player's own text: bound by code below, never looked up, rich text off.
    Canvas::Text* name = HNUIFactory::CreateLiteralText("Name", rect, "", 20.0f, HNTheme::TextWhite,
                                                        HNTheme::FontBlack(), Canvas::TextAlignment::Left);
    ResultsUiUtil::ApplyOutline(name, ResultsUiUtil::TitleOutlineWidth, true);
    name->wordWrap = false;
    // With wrapping off, a long name shrinks from 20 down to 11 to stay on one line.
    name->autoSize = true;
    name->autoSizeMin = 11.0f;
    name->autoSizeMax = 20.0f;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(name->GetGameObject()), {0.0f, 0.5f}, {180.0f, 30.0f},
                             {205.0f, 18.0f});
    item->NameLabel = name;

    Canvas::Text* score =
        ResultsUiUtil::CreateTitleText("Score", rect, "Score: 1209", 20.0f, Canvas::TextAlignment::Left);
    // Name and score sit 18 above and 18 below the middle line. Their centres are 36 apart and
    // each is 30 high, which leaves a gap of 6.
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(score->GetGameObject()), {0.0f, 0.5f},
                             {180.0f, 30.0f}, {205.0f, -18.0f});
    item->ScoreLabel = score;
    return item;
}

void FinalResultPlayerStatItem::Setup(int rank, const std::string& name, int score,
                                      const std::string& avatarId) {
    if (Canvas::Text* label = NameLabel.Get()) {
        label->richText = false;
        // The lambda copies rank and name, since it can run after the caller's string is gone.
        // Only the middle part is translated: rank 2 and Basil give "#2 CHEF: Basil" when the
        // translation equals the key.
        Loc::BindDynamic(label,
                         [rank, name] { return "#" + std::to_string(rank) + Loc::Tr(" CHEF: ") + name; });
    }
    Loc::BindDynamic(ScoreLabel.Get(), [score] { return Loc::Tr("Score: ") + std::to_string(score); });
    // An empty id means no choice was given, so the current portrait is kept.
    if (!avatarId.empty() && AvatarImage) {
        HNUIAssets::SetSprite(*AvatarImage, ResultsUiUtil::CharacterIcon(avatarId));
    }
}

}  // namespace HN::UI::Screens
