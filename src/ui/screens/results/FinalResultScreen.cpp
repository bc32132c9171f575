/*
 * Builds the final result screen in code and offers methods to fill it: a card grid on the left,
 * ranked chefs on the right, day and rewards in the middle, a banner above and a Next button
 * below. Build creates the layout first and the sample content second, because the add methods
 * need the containers that the layout stores. The filling methods work through handles to those
 * parts. Rows are tracked in a list that also supplies the rank, while cards are counted from the
 * grid's children. Next is gated by a leave guard shared with other code.
 */
#include "ui/screens/results/FinalResultScreen.h"

#include <string>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/results/FinalResultPlayerStatItem.h"
#include "ui/screens/results/IResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/screens/results/ResultsUiUtil.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

// Prefixes the screen's art folder, so callers pass only the bare picture name.
std::string Art(const char* name) {
    return std::string(FinalResultScreen::Dir) + name;
}

Canvas::RectTransform* RectOf(Platform::Engine::Component* component) {
    return &Canvas::RectTransform::Of(component->GetGameObject());
}

// A framed panel with an outlined title over a vertical scroll list; the list's content.
Canvas::RectTransform* FramedList(const std::string& name, Canvas::RectTransform* parent, const char* title,
                                  Vector2 anchor, Vector2 size, Vector2 offset) {
    Canvas::Image* frame = HNUIFactory::CreateImage(name, parent, HNUIAssets::LoadSprite(Art("frame")));
    Canvas::RectTransform* rect = HNUIFactory::SetAnchored(RectOf(frame), anchor, size, offset);
    Canvas::Text* heading = ResultsUiUtil::CreateTitleText("Title", rect, title, 16.0f);
    // The heading is 40 narrower than the frame: 380 for the 420-wide card panel.
    HNUIFactory::SetAnchored(RectOf(heading), {0.5f, 1.0f}, {size.x - 40.0f, 40.0f}, {0.0f, -30.0f});
    Canvas::RectTransform* scrollRoot = HNUIFactory::CreateRect("Scroll", rect);
    HNUIFactory::FullStretch(scrollRoot);
    // The insets leave 20 at the left, right and bottom, and 60 at the top to keep the list clear
    // of the title. A 420 by 560 frame thus holds a 380 by 480 scroll area.
    scrollRoot->SetOffsetMin({20.0f, 20.0f});
    scrollRoot->SetOffsetMax({-20.0f, -60.0f});
    return HNUIFactory::CreateScrollViewInto(scrollRoot);
}

// "CoinRow" / "GemRow": an amount and its icon side by side.
Canvas::Text* RewardRow(const std::string& name, Canvas::RectTransform* parent, const char* amount,
                        const char* iconArt, Canvas::Image** icon) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect(name, parent);
    row->SetSizeDelta({334.0f, 62.0f});
    HNUIFactory::SetLayoutSize(row, 334.0f, 62.0f);
    // Amount and icon take 120 + 10 + 50 = 180 of the row's 334, and the pair is centred in it.
    HNUIFactory::AddHLayout(&row->GetGameObject(), 10.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleCenter, false);
    Canvas::Text* text = ResultsUiUtil::CreateTitleText("Amount", row, amount, 40.0f);
    RectOf(text)->SetSizeDelta({120.0f, 58.0f});
    HNUIFactory::SetLayoutSize(text, 120.0f, 58.0f);
    *icon = HNUIFactory::CreateImage("Icon", row, HNUIAssets::LoadSprite(iconArt));
    RectOf(*icon)->SetSizeDelta({50.0f, 50.0f});
    HNUIFactory::SetLayoutSize(*icon, 50.0f, 50.0f);
    return text;
}

}  // namespace

// The order matters: without the containers from BuildContent, AddPlayerStat and AddCard return
// without adding anything.
GameObject* FinalResultScreen::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect("FinalResultScreen", &parent));
    auto* screen = root->GetGameObject().AddComponent<FinalResultScreen>();
    screen->BuildContent();
    screen->AddSampleContent();
    return &root->GetGameObject();
}

void FinalResultScreen::BuildContent() {
    Canvas::RectTransform* root = &Canvas::RectTransform::Of(GetGameObject());
    // The button's callback captures this handle and not the bare pointer, so a press after the
    // screen is destroyed does nothing.
    Handle<FinalResultScreen> self(this);

    ResultsUiUtil::CreateFullscreenBackground(root, Art("background"));

    Canvas::RectTransform* cards = FramedList("CARD COLLECTION", root, "CARD COLLECTION", {0.0f, 0.5f},
                                              {420.0f, 560.0f}, {240.0f, -20.0f});
    // Three cells of 120 with two gaps of 4 make 368, which fits the 380-wide scroll area.
    HNUIFactory::AddGrid(&cards->GetGameObject(), {120.0f, 170.0f}, {4.0f, 4.0f}, 3);
    CardCollectionContainer = cards;

    Canvas::RectTransform* stats =
        FramedList("Performance", root, "PLAYERS STAT", {1.0f, 0.5f}, {360.0f, 560.0f}, {-210.0f, -20.0f});
    // The 360-wide frame leaves 320 for the list, enough for the 300-wide chef rows.
    HNUIFactory::AddVLayout(&stats->GetGameObject(), 8.0f, Canvas::Padding{0.0f, 0.0f, 4.0f, 4.0f},
                            Canvas::ChildAlignment::UpperCenter, false);
    PlayerStatContainer = stats;

    Canvas::Image* info = HNUIFactory::CreateImage("Info", root, HNUIAssets::LoadSprite(Art("frame_04")));
    Canvas::RectTransform* infoRect = HNUIFactory::SetAnchored(RectOf(info), {0.5f, 0.5f}, {430.0f, 300.0f});
    HNUIFactory::AddVLayout(&info->GetGameObject(), 8.0f, Canvas::Padding{49.0f, 49.0f, 20.0f, 43.0f},
                            Canvas::ChildAlignment::MiddleCenter, false);
    Canvas::Text* day = ResultsUiUtil::CreateTitleText("Day", infoRect, "Day: 1/10", 40.0f);
    // Placeholder text; SetDay binds the label to the real day numbers.
    Loc::Bind(day, "Day: 1/10");
    RectOf(day)->SetSizeDelta({334.0f, 58.0f});
    HNUIFactory::SetLayoutSize(day, 334.0f, 58.0f);
    DayLabel = day;
    Canvas::Image* coinIcon = nullptr;
    RewardCoinLabel = RewardRow("CoinRow", infoRect, "+100", CoinIconArt, &coinIcon);
    RewardCoinIcon = coinIcon;
    Canvas::Image* gemIcon = nullptr;
    RewardGemLabel = RewardRow("GemRow", infoRect, "+1", GemIconArt, &gemIcon);
    RewardGemIcon = gemIcon;
    // RewardRow hands back only the label and the icon, so the row is reached as the icon's
    // parent. SetRewards needs the whole row to hide the gems.
    RewardGemRow = &gemIcon->GetTransform().Parent()->GetGameObject();

    Canvas::Image* win =
        HNUIFactory::CreateImage("win banner", root, HNUIAssets::LoadSprite(Art("win_banner")));
    win->preserveAspect = true;
    HNUIFactory::SetAnchored(RectOf(win), {0.5f, 1.0f}, {496.0f, 496.0f}, {0.0f, -120.0f});
    WinBanner = &win->GetGameObject();
    Canvas::Image* lost =
        HNUIFactory::CreateImage("game over banner", root, HNUIAssets::LoadSprite(Art("game_over_banner")));
    lost->preserveAspect = true;
    HNUIFactory::SetAnchored(RectOf(lost), {0.5f, 1.0f}, {496.0f, 496.0f}, {0.0f, -120.0f});
    // Both banners occupy the same place, so one has to start hidden. The win banner shows until
    // SetRunComplete decides.
    lost->GetGameObject().SetActive(false);
    GameOverBanner = &lost->GetGameObject();

    Canvas::Button* next =
        ResultsUiUtil::CreateTexturedButton("NextButton", root, Art("button"), "Next", 46.0f, [self] {
            if (self) {
                self->OnNextPressed();
            }
        });
    HNUIFactory::SetAnchored(RectOf(next), {0.5f, 0.0f}, {280.0f, 96.0f}, {0.0f, 40.0f});
    NextButton = next;
    // The label is looked up by its child name. If that name changes in the button helper,
    // NextButtonLabel stays unset here.
    if (Platform::Engine::Transform* label = next->GetTransform().Find("Label")) {
        NextButtonLabel = label->GetGameObject().GetComponent<Canvas::Text>();
    }
}

void FinalResultScreen::AddSampleContent() {
    AddPlayerStat("Maple", 1209, "Duck");
    AddPlayerStat("Basil", 875, "Cat");
    // Loaded once and shared by the sample cards.
    const auto card = HNUIAssets::LoadSprite(CardArt);
    for (int i = 0; i < SampleCardCount; ++i) {
        AddCard(card);
    }
}

// The rank is the row's position in the list, so rows must be added from best to worst; the score
// is not used for sorting. After the two sample chefs the next one gets rank 3, so call
// ClearPlayerStats first to start again at 1. Returns null when the list container is gone.
FinalResultPlayerStatItem* FinalResultScreen::AddPlayerStat(const std::string& name, int score,
                                                            const std::string& characterId) {
    Canvas::RectTransform* list = PlayerStatContainer.Get();
    if (list == nullptr) {
        return nullptr;
    }
    FinalResultPlayerStatItem* item = FinalResultPlayerStatItem::Create(list);
    item->Setup(static_cast<int>(_statItems.size()) + 1, name, score, characterId);
    _statItems.emplace_back(item);
    return item;
}

void FinalResultScreen::AddCard(const std::shared_ptr<Platform::Render::Sprite>& sprite) {
    Canvas::RectTransform* grid = CardCollectionContainer.Get();
    if (grid == nullptr) {
        return;
    }
    // Cards are not recorded anywhere but as children of the grid, which CardCount and ClearCards
    // rely on. Another kind of child in the grid would be counted and removed as a card.
    Canvas::Image* card = HNUIFactory::CreateImage("Card", grid, sprite);
    card->preserveAspect = true;
}

void FinalResultScreen::SetDay(int currentDay, int maxDay) {
    // The numbers are copied into the binding, so the text can be rebuilt later without the
    // caller. SetDay(3, 10) gives "Day: 3/10" when the translation equals the key.
    Loc::BindDynamic(DayLabel.Get(), [currentDay, maxDay] {
        return Loc::Tr("Day: ") + std::to_string(currentDay) + "/" + std::to_string(maxDay);
    });
}

void FinalResultScreen::SetRewards(int coins, int gems) {
    if (RewardCoinLabel) {
        RewardCoinLabel->text = "+" + std::to_string(coins);
    }
    if (RewardGemLabel) {
        RewardGemLabel->text = "+" + std::to_string(gems);
    }
    if (RewardGemRow) {
        // The gem row disappears when no gems were earned, while the coin row stays even at "+0".
        RewardGemRow->SetActive(gems > 0);
    }
}

// The two banners get opposite states, so they do not show over each other.
void FinalResultScreen::SetRunComplete(bool complete) {
    if (WinBanner) {
        WinBanner->SetActive(complete);
    }
    if (GameOverBanner) {
        GameOverBanner->SetActive(!complete);
    }
}

void FinalResultScreen::ClearPlayerStats() {
    for (const Handle<FinalResultPlayerStatItem>& item : _statItems) {
        // A row may already have been destroyed elsewhere; its handle then reads false and is
        // skipped.
        if (item) {
            Platform::Engine::Object::DestroyImmediate(&item->GetGameObject());
        }
    }
    // Emptying the list also restarts the ranks, because AddPlayerStat derives them from its size.
    _statItems.clear();
}

void FinalResultScreen::ClearCards() {
    Canvas::RectTransform* grid = CardCollectionContainer.Get();
    if (grid == nullptr) {
        return;
    }
    Platform::Engine::Transform& transform = grid->GetTransform();
    // Runs from the last child to the first because DestroyImmediate removes a child at once and
    // moves the later ones down. Going upwards with three cards, removing index 0 would put the
    // second card at 0 while the loop went on to 1.
    for (int i = transform.ChildCount() - 1; i >= 0; --i) {
        if (Platform::Engine::Transform* child = transform.GetChild(i)) {
            Platform::Engine::Object::DestroyImmediate(&child->GetGameObject());
        }
    }
}

int FinalResultScreen::PlayerStatCount() const {
    // Counts the tracked handles, not the children of the container, so the number goes back to 0
    // through ClearPlayerStats.
    return static_cast<int>(_statItems.size());
}

int FinalResultScreen::CardCount() const {
    const Canvas::RectTransform* grid = CardCollectionContainer.Get();
    // Reads the grid itself, so the count follows each added or destroyed child; a missing grid
    // counts as 0.
    return grid != nullptr ? grid->GetTransform().ChildCount() : 0;
}

void FinalResultScreen::SetNextButtonPending(bool pending) {
    ResultsUiUtil::SetNextButtonPending(NextButton.Get(), NextButtonLabel.Get(), pending);
}

void FinalResultScreen::OnNextPressed() {
    Canvas::Button* next = NextButton.Get();
    // The guard is tried last, so a press on a missing or disabled button does not take it. If
    // another leave already holds it, the press is dropped.
    if (next == nullptr || !next->interactable || !ResultsLeaveGuard::TryBegin()) {
        return;
    }
    // Read after TryBegin has succeeded and handed back to End, so that the release names the
    // leave begun by this press.
    const std::int32_t generation = ResultsLeaveGuard::Generation();
    Log::Info("[FinalResultScreen] Next pressed - return to lobby (stub)");
    SetNextButtonPending(true);
    ResultsFlowEnvironment::Current().CompletePendingLogout();
    // Nothing leads on from here yet; holding the guard would refuse every later leave of this results scene.
    ResultsLeaveGuard::End(generation);
}

}  // namespace HN::UI::Screens
