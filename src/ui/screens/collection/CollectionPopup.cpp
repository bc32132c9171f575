/*
 * Builds the collection popup and keeps it in step with the player's data. Build lays out the
 * widgets, fills them from the catalog and the current user, and then starts a fetch whose reply
 * fills them again. Tab, filter and page presses only change the current tab, filter text or page
 * index, and then rebuild the visible cells through PopulateCurrentTab, which runs the rows
 * through CollectionListRules. Callbacks and the refresh hold a handle instead of a plain pointer,
 * because they can run after the popup is gone. A generation number keeps the reply to an older
 * refresh from overwriting a newer one.
 */
#include "ui/screens/collection/CollectionPopup.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/Text.h"
#include "profile/UserData.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/collection/AchievementDetailPopup.h"
#include "ui/screens/collection/CardPreviewPopup.h"
#include "ui/screens/collection/CardRarityPalette.h"
#include "ui/screens/collection/CollectionAchievementItem.h"
#include "ui/screens/collection/CollectionCardItem.h"
#include "ui/screens/collection/CollectionCatalog.h"
#include "ui/screens/collection/CollectionListRules.h"
#include "ui/screens/collection/CollectionUiKit.h"
#include "ui/screens/collection/SimpleDropdown.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::UserData;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Vector2;

namespace {

constexpr const char* LogPrefix = "[CollectionPopup] ";

// A band across 5 % to 95 % of the panel's width, from top to bottom units below its top edge.
Canvas::RectTransform* TopBand(const std::string& name, Canvas::RectTransform* panel, float top, float bottom) {
    Canvas::RectTransform* band = HNUIFactory::CreateRect(name, panel);
    band->SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
    band->SetPivot({0.5f, 1.0f});
    // Both anchors lie on the panel's top edge and y grows upwards, so distances below that edge
    // are negative. A band from 78 to 108 gets -108 as its lower offset and -78 as its upper one,
    // which makes it 30 units tall.
    band->SetOffsetMin({0.0f, -bottom});
    band->SetOffsetMax({0.0f, -top});
    return band;
}

// A sliced button of the given art with a full-size outlined label bound to key.
Canvas::Button* CaptionButton(const std::string& name, Canvas::RectTransform* parent, const char* art, Vector2 size,
                              const char* key, float fontSize, Canvas::Image** background) {
    Canvas::Button* button = CollectionUiKit::CreateSlicedButton(name, parent, art, size, background);
    // background is read straight after the call that fills it, so callers have to pass the
    // address of a pointer and never null.
    Canvas::RectTransform* frame = &Canvas::RectTransform::Of((*background)->GetGameObject());
    Canvas::Text* label = CollectionUiKit::CreateOutlinedText("Label", frame, key, fontSize);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()));
    // The label lies under the flat button, which takes the clicks.
    label->GetTransform().SetSiblingIndex(0);
    label->raycastTarget = false;
    return button;
}

void Reslice(Canvas::Image* image, const char* art) {
    if (image != nullptr) {
        HNUIAssets::SetSprite(*image, HNNineSlice::Slice(art, 30.0f));
    }
}

// The position in this list is what the dropdown reports back. SwitchTab hands the list over and
// OnFilterSelected turns an index into text with the same list, so both have to come from here.
// The texts are also what CollectionListRules matches, so they must not be translated at this
// point.
std::vector<std::string> FilterList(CollectionPopup::Tab tab) {
    if (tab == CollectionPopup::Tab::Achievements) {
        return {CollectionListRules::AchievementFilters.begin(), CollectionListRules::AchievementFilters.end()};
    }
    return {CollectionListRules::CardFilters.begin(), CollectionListRules::CardFilters.end()};
}

}  // namespace

// The order matters. The stats and the cells read the lists that HydrateFromCatalogAndUser fills,
// and they write into widgets made by BuildContent. The refresh starts last, so the popup already
// shows the data at hand while the server is being asked.
GameObject* CollectionPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<CollectionPopup>("CollectionPopup", &parent, {PanelW, PanelH}, false);
    // Every press of the menu's button builds a new popup; a hidden one would only hold its cells and sprites.
    popup->DestroyWhenHidden = true;
    HNNineSlice::SkinPanel(popup->MainPanel.Get(), PanelArt, 30.0f, Platform::Engine::Color::White());
    popup->BuildContent();
    popup->HydrateFromCatalogAndUser();
    popup->UpdateStats();
    popup->SwitchTab(Tab::Achievements);
    popup->StartRefresh();
    return &popup->GetGameObject();
}

// ---- building ----

void CollectionPopup::BuildContent() {
    Canvas::RectTransform* panel = MainPanel.Get();
    BuildHeader(panel);
    BuildTabRow(panel);
    BuildContentArea(panel);
    BuildPaginationRow(panel);
    // The filter's open list hangs over the grids: its row draws (and takes clicks) above them.
    if (SimpleDropdown* dropdown = FilterDropdown.Get()) {
        dropdown->GetTransform().Parent()->SetAsLastSibling();
    }
    // Runs after all the builders because it uses the buttons and the dropdown without checking
    // for null.
    WireHandlers();
}

void CollectionPopup::BuildHeader(Canvas::RectTransform* panel) {
    Canvas::Text* title = CollectionUiKit::CreateOutlinedText("TitleLabel", panel, "Collection", 42.0f);
    title->color = HNTheme::TextWhite;
    title->fontAsset = HNTheme::FontBlack();
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {400.0f, 40.0f},
                             {0.0f, -12.0f});
    // With the pivot on the title's top edge, the offset of -12 is measured to that edge and not
    // to the title's centre.
    Canvas::RectTransform::Of(title->GetGameObject()).SetPivot({0.5f, 1.0f});
    TitleLabel = title;

    Canvas::Image* line = HNUIFactory::CreateTitleLineImage(panel);
    Canvas::RectTransform& lineRect = Canvas::RectTransform::Of(line->GetGameObject());
    lineRect.SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
    lineRect.SetPivot({0.5f, 1.0f});
    lineRect.SetOffsetMin({0.0f, -72.0f});
    lineRect.SetOffsetMax({0.0f, -52.0f});

    const Handle<CollectionPopup> self(this);
    CloseButton = CollectionUiKit::CreateCloseButton(panel,
                                                     [self] {
                                                         if (CollectionPopup* live = self.Get()) {
                                                             live->Hide();
                                                         }
                                                     },
                                                     96.0f);

    Canvas::RectTransform* stats = TopBand("StatsRow", panel, 78.0f, 108.0f);
    HNUIFactory::AddHLayout(&stats->GetGameObject(), 60.0f, std::nullopt, Canvas::ChildAlignment::MiddleCenter, true);
    // Placeholder text: Build calls UpdateStats before it returns, and that binds both labels to
    // the real counts.
    AchievementStatsLabel = CollectionUiKit::CreateOutlinedText("AchievementStatsLabel", stats, "Achievements: 0/53", 27.0f);
    CardStatsLabel = CollectionUiKit::CreateOutlinedText("CardStatsLabel", stats, "Cards: 0/100", 27.0f);
}

void CollectionPopup::BuildTabRow(Canvas::RectTransform* panel) {
    Canvas::RectTransform* row = TopBand("TabRow", panel, 108.0f, 172.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 24.0f, std::nullopt, Canvas::ChildAlignment::MiddleCenter, false);
    // CaptionButton writes a plain pointer, which the popup then stores in its own field. The
    // local variable is only there to receive it.
    Canvas::Image* achievementBg = nullptr;
    // Achievements starts with the active art and Cards with the inactive one, matching the tab
    // that Build opens.
    AchievementTabButton = CaptionButton("AchievementTab", row, CollectionUiKit::TabActiveTexture, {240.0f, 50.0f},
                                         "Achievements", 27.0f, &achievementBg);
    AchievementTabBg = achievementBg;
    Canvas::Image* cardBg = nullptr;
    CardTabButton = CaptionButton("CardTab", row, CollectionUiKit::TabInactiveTexture, {180.0f, 50.0f}, "Cards", 27.0f,
                                  &cardBg);
    CardTabBg = cardBg;
    Canvas::Text* filterLabel = CollectionUiKit::CreateOutlinedText("FilterLabel", row, "Filter:", 24.0f);
    Canvas::RectTransform::Of(filterLabel->GetGameObject()).SetSizeDelta({90.0f, 36.0f});
    HNUIFactory::SetLayoutSize(filterLabel, 90.0f, 36.0f);
    FilterDropdown = SimpleDropdown::Create("FilterDropdown", row, 225.0f, 36.0f);
}

void CollectionPopup::BuildContentArea(Canvas::RectTransform* panel) {
    Canvas::RectTransform* area = HNUIFactory::CreateRect("ContentArea", panel);
    area->SetAnchors({0.02f, 0.14f}, {0.98f, 0.69f});
    area->SetOffsetMin({0.0f, 0.0f});
    // The positive offset lifts the area's top edge 24 units above its anchor at 69 % of the
    // panel's height.
    area->SetOffsetMax({0.0f, 24.0f});

    // Both scroll views fill the same area, one over the other, so only one of them may be active
    // at a time. SwitchTab keeps to that by giving them opposite states.
    const auto makeGrid = [area](const std::string& name, Vector2 cell, Vector2 spacing, int columns,
                                 Canvas::ScrollRect** scroll) {
        Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect(name, area));
        Canvas::RectTransform* content = HNUIFactory::CreateScrollViewInto(root, scroll);
        HNUIFactory::AddGrid(&content->GetGameObject(), cell, spacing, columns);
        return content;
    };
    Canvas::ScrollRect* achievementScroll = nullptr;
    AchievementGrid = makeGrid("AchievementScroll", CollectionAchievementItem::ItemSize, {18.0f, 18.0f}, 3,
                               &achievementScroll);
    AchievementScroll = achievementScroll;
    Canvas::ScrollRect* cardScroll = nullptr;
    CardGrid = makeGrid("CardScroll", CollectionCardItem::ItemSize, {15.0f, 15.0f}, 7, &cardScroll);
    CardScroll = cardScroll;
    cardScroll->GetGameObject().SetActive(false);
}

void CollectionPopup::BuildPaginationRow(Canvas::RectTransform* panel) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect("PaginationRow", panel);
    row->SetAnchors({0.07f, 0.04f}, {0.93f, 0.12f});
    row->SetOffsetMin({0.0f, 0.0f});
    row->SetOffsetMax({0.0f, 0.0f});
    HNUIFactory::AddHLayout(&row->GetGameObject(), 21.0f, std::nullopt, Canvas::ChildAlignment::MiddleCenter, false);
    Canvas::Image* prevBg = nullptr;
    PrevPageButton = CaptionButton("PrevPageCard", row, CollectionUiKit::TabInactiveTexture, {234.0f, 44.0f},
                                   "< Previous", 24.0f, &prevBg);
    PrevPageBg = prevBg;
    Canvas::Text* page = CollectionUiKit::CreateOutlinedText("PageLabel", row, "Page 1/1 - 0 items", 26.0f);
    Canvas::RectTransform::Of(page->GetGameObject()).SetSizeDelta({360.0f, 42.0f});
    HNUIFactory::SetLayoutSize(page, 360.0f, 42.0f);
    PaginationLabel = page;
    Canvas::Image* nextBg = nullptr;
    NextPageButton = CaptionButton("NextPageCard", row, CollectionUiKit::TabActiveTexture, {234.0f, 44.0f}, "Next >",
                                   24.0f, &nextBg);
    NextPageBg = nextBg;
}

// Has to run once per popup. A second call would subscribe each handler again, and one press of
// Next would then move two pages.
void CollectionPopup::WireHandlers() {
    const Handle<CollectionPopup> self(this);
    // Wraps a member function in a callback that looks the popup up again at each press and does
    // nothing if it no longer exists.
    const auto on = [self](void (CollectionPopup::*handler)()) {
        return [self, handler] {
            if (CollectionPopup* live = self.Get()) {
                (live->*handler)();
            }
        };
    };
    AchievementTabButton->onClick.Subscribe(on(&CollectionPopup::OnAchievementTabPressed));
    CardTabButton->onClick.Subscribe(on(&CollectionPopup::OnCardTabPressed));
    FilterDropdown->ValueChanged.Subscribe([self](int index) {
        if (CollectionPopup* live = self.Get()) {
            live->OnFilterSelected(index);
        }
    });
    PrevPageButton->onClick.Subscribe(on(&CollectionPopup::OnPrevPagePressed));
    NextPageButton->onClick.Subscribe(on(&CollectionPopup::OnNextPagePressed));
}

// ---- data ----

void CollectionPopup::HydrateFromCatalogAndUser() {
    Achievements = CollectionCatalog::CreateAchievements();
    Cards = CollectionCatalog::CreateCards();
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    Progress = CollectionCatalog::BuildProgressMap(Achievements, user.get());
    OwnedCardIds = CollectionCatalog::BuildOwnedCardIds(Cards, Achievements, user.get());
}

// Walks the catalog lists instead of taking the sizes of Progress and OwnedCardIds, so an id that
// is not in the catalog is never counted. The filter plays no part: the totals cover the whole
// collection.
void CollectionPopup::UpdateStats() {
    int unlocked = 0;
    for (const AchievementInfo& achievement : Achievements) {
        unlocked += CollectionListRules::IsUnlocked(Progress, achievement.Id) ? 1 : 0;
    }
    int owned = 0;
    for (const CardInfo& card : Cards) {
        owned += OwnedCardIds.contains(card.CardId) ? 1 : 0;
    }
    const int achievementCount = static_cast<int>(Achievements.size());
    const int cardCount = static_cast<int>(Cards.size());
    // The counts are captured by value, so the bound function stays valid after this method
    // returns. It also keeps showing the old numbers until UpdateStats runs again.
    Loc::BindDynamic(AchievementStatsLabel.Get(), [unlocked, achievementCount] {
        return Loc::Tr("Achievements: ") + std::to_string(unlocked) + "/" + std::to_string(achievementCount);
    });
    Loc::BindDynamic(CardStatsLabel.Get(), [owned, cardCount] {
        return Loc::Tr("Cards: ") + std::to_string(owned) + "/" + std::to_string(cardCount);
    });
}

// Returns an empty path for an empty or unknown id. The early return keeps an empty id from
// matching a card whose own id is empty.
std::string CollectionPopup::ResolveCardIconPath(const std::string& cardId) const {
    if (cardId.empty()) {
        return "";
    }
    for (const CardInfo& card : Cards) {
        if (card.CardId == cardId) {
            return card.IconPath;
        }
    }
    return "";
}

CardPreviewData CollectionPopup::ToPreviewData(const CardInfo& card) {
    CardPreviewData data;
    // A card without an icon path gets a null icon, and no load is attempted.
    data.icon = card.IconPath.empty() ? nullptr : HNUIAssets::LoadSprite(card.IconPath);
    data.name = card.CardName;
    data.description = card.Description;
    data.rarityName = Loc::Tr(CardRarityPalette::RarityName(card.Rarity));
    data.rarityColor = CardRarityPalette::TextColor(card.Rarity);
    data.cursed = card.IsCursed;
    // A star level of zero or less is shown as level 1.
    data.level = std::max(card.StarLevel, 1);
    return data;
}

// ---- tabs and pages ----

int CollectionPopup::GetPageIndexForCurrentTab() const {
    return _currentTab == Tab::Achievements ? _achievementPageIndex : _cardPageIndex;
}

// Only the lower bound is enforced here. An index past the last page is brought back by Slice
// during the next populate, which stores the corrected value.
void CollectionPopup::SetPageIndexForCurrentTab(int index) {
    const int page = std::max(index, 0);
    if (_currentTab == Tab::Achievements) {
        _achievementPageIndex = page;
    } else {
        _cardPageIndex = page;
    }
}

// _currentTab has to change first, because the page reset and PopulateCurrentTab both act on the
// current tab. The filter is reset because the tabs have different lists: "Epic" kept from the
// achievements would select the common cards.
void CollectionPopup::SwitchTab(Tab tab) {
    _currentTab = tab;
    _currentFilter = "All";
    SetPageIndexForCurrentTab(0);
    const bool achievements = tab == Tab::Achievements;
    Reslice(AchievementTabBg.Get(), achievements ? CollectionUiKit::TabActiveTexture : CollectionUiKit::TabInactiveTexture);
    Reslice(CardTabBg.Get(), achievements ? CollectionUiKit::TabInactiveTexture : CollectionUiKit::TabActiveTexture);
    if (SimpleDropdown* dropdown = FilterDropdown.Get()) {
        // Index 0 is "All" in both lists, so the dropdown shows the same filter that was just
        // stored.
        dropdown->SetOptions(FilterList(tab), 0);
    }
    if (Canvas::ScrollRect* scroll = AchievementScroll.Get()) {
        scroll->GetGameObject().SetActive(achievements);
    }
    if (Canvas::ScrollRect* scroll = CardScroll.Get()) {
        scroll->GetGameObject().SetActive(!achievements);
    }
    PopulateCurrentTab();
}

void CollectionPopup::PopulateCurrentTab() {
    if (_currentTab == Tab::Achievements) {
        PopulateAchievements();
    } else {
        PopulateCards();
    }
}

// Clears the cells of both tabs, so the hidden tab holds none. Each cell releases its resources
// while its object still exists, and the vectors are emptied because their pointers are dead after
// the destroy calls.
void CollectionPopup::ClearCells() {
    for (CollectionAchievementItem* item : _achievementItems) {
        item->ReleaseResources();
        Platform::Engine::Object::DestroyImmediate(&item->GetGameObject());
    }
    _achievementItems.clear();
    for (CollectionCardItem* item : _cardItems) {
        item->ReleaseResources();
        Platform::Engine::Object::DestroyImmediate(&item->GetGameObject());
    }
    _cardItems.clear();
}

// Rebuilds the page from the full list: filter, sort, then slice. Sorting before slicing matters,
// since otherwise each page would be ordered only within itself.
void CollectionPopup::PopulateAchievements() {
    ClearCells();
    std::vector<AchievementInfo> rows = CollectionListRules::FilterAchievements(Achievements, _currentFilter);
    CollectionListRules::SortAchievements(rows, Progress);
    const CollectionListRules::PageSlice slice =
        CollectionListRules::Slice(static_cast<int>(rows.size()), AchievementItemsPerPage, _achievementPageIndex);
    // Stores the page that is really shown. After Next on the last page or a list that became
    // shorter, the index would otherwise stay beyond the end and Previous would need extra
    // presses.
    _achievementPageIndex = slice.page;
    if (Canvas::ScrollRect* scroll = AchievementScroll.Get()) {
        // 1 is the top of a vertical scroll view, so each rebuild starts at the first row.
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    const Handle<CollectionPopup> self(this);
    // Cells are given this function instead of a path. It goes through the handle, so a call after
    // the popup is gone yields an empty path.
    const auto resolveIcon = [self](const std::string& cardId) {
        const CollectionPopup* live = self.Get();
        return live != nullptr ? live->ResolveCardIconPath(cardId) : std::string();
    };
    for (int i = slice.first; i < slice.end; ++i) {
        const AchievementInfo& achievement = rows[static_cast<std::size_t>(i)];
        CollectionAchievementItem* item = CollectionAchievementItem::Create(AchievementGrid.Get());
        const auto found = Progress.find(achievement.Id);
        item->SetData(achievement,
                      found != Progress.end() ? std::optional<AchievementProgressInfo>(found->second) : std::nullopt,
                      resolveIcon);
        item->AchievementClicked.Subscribe(
            [self](const AchievementInfo& clicked, const std::optional<AchievementProgressInfo>& progress) {
                if (CollectionPopup* live = self.Get()) {
                    live->OnAchievementClicked(clicked, progress);
                }
            });
        _achievementItems.push_back(item);
    }
    // The item count is that of all filtered rows, not just of the cells on this page.
    UpdatePaginationUi(slice.totalPages, static_cast<int>(rows.size()));
}

// Follows the same steps as the achievements, with its own page index and page size. Ownership is
// looked up once per cell, and the cell hands it back on a click, so a click acts on the state
// that was last drawn.
void CollectionPopup::PopulateCards() {
    ClearCells();
    std::vector<CardInfo> rows = CollectionListRules::FilterCards(Cards, _currentFilter);
    CollectionListRules::SortCards(rows, OwnedCardIds);
    const CollectionListRules::PageSlice slice =
        CollectionListRules::Slice(static_cast<int>(rows.size()), CardItemsPerPage, _cardPageIndex);
    _cardPageIndex = slice.page;
    if (Canvas::ScrollRect* scroll = CardScroll.Get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    const Handle<CollectionPopup> self(this);
    for (int i = slice.first; i < slice.end; ++i) {
        const CardInfo& card = rows[static_cast<std::size_t>(i)];
        CollectionCardItem* item = CollectionCardItem::Create(CardGrid.Get());
        item->SetData(card, OwnedCardIds.contains(card.CardId));
        item->CardClicked.Subscribe([self](const CardInfo& clicked, bool owned) {
            if (CollectionPopup* live = self.Get()) {
                live->OnCardClicked(clicked, owned);
            }
        });
        _cardItems.push_back(item);
    }
    UpdatePaginationUi(slice.totalPages, static_cast<int>(rows.size()));
}

// Reads the page index, so the populate methods call it after storing the corrected page. For
// index 1 of 2 pages the label says page 2/2, Previous is enabled since 1 > 0, and Next is
// disabled since 1 < 1 is false.
void CollectionPopup::UpdatePaginationUi(int totalPages, int totalItems) {
    const int page = GetPageIndexForCurrentTab();
    Loc::BindFormat(PaginationLabel.Get(), "Page %d/%d - %d items", {page + 1, totalPages, totalItems});
    const auto apply = [](Canvas::Button* button, Canvas::Image* background, bool enabled) {
        if (button != nullptr) {
            button->interactable = enabled;
        }
        if (background != nullptr) {
            Reslice(background, enabled ? CollectionUiKit::TabActiveTexture : CollectionUiKit::TabInactiveTexture);
            background->color.a = enabled ? 1.0f : DisabledPageAlpha;
        }
    };
    apply(PrevPageButton.Get(), PrevPageBg.Get(), page > 0);
    apply(NextPageButton.Get(), NextPageBg.Get(), page < totalPages - 1);
}

// ---- input ----

void CollectionPopup::OnAchievementTabPressed() {
    // Pressing the tab that is already open does nothing. Without this check it would reset the
    // filter and the page and report a switch that did not happen.
    if (_currentTab != Tab::Cards) {
        return;
    }
    AnalyticsEvents::TrackCollectionTabSwitched("achievements", "cards");
    Utils::Log(std::string(LogPrefix) + "tab achievements");
    SwitchTab(Tab::Achievements);
}

void CollectionPopup::OnCardTabPressed() {
    if (_currentTab != Tab::Achievements) {
        return;
    }
    AnalyticsEvents::TrackCollectionTabSwitched("cards", "achievements");
    Utils::Log(std::string(LogPrefix) + "tab cards");
    SwitchTab(Tab::Cards);
}

void CollectionPopup::OnFilterSelected(int index) {
    const std::vector<std::string> filters = FilterList(_currentTab);
    // The valid range depends on the tab. Index 5 is "Food Mastery" among the seven achievement
    // filters but lies outside the five card filters.
    if (index < 0 || index >= static_cast<int>(filters.size())) {
        return;
    }
    _currentFilter = filters[static_cast<std::size_t>(index)];
    // The old page number belonged to other rows, so a new filter starts on the first page.
    SetPageIndexForCurrentTab(0);
    PopulateCurrentTab();
}

void CollectionPopup::OnPrevPagePressed() {
    const int page = GetPageIndexForCurrentTab();
    if (page > 0) {
        SetPageIndexForCurrentTab(page - 1);
        PopulateCurrentTab();
    }
}

// Needs no upper check of its own. Past the end, Slice returns the last page and the populate
// method stores it, so an extra call only redraws that page.
void CollectionPopup::OnNextPagePressed() {
    SetPageIndexForCurrentTab(GetPageIndexForCurrentTab() + 1);
    PopulateCurrentTab();
}

void CollectionPopup::OnAchievementClicked(const AchievementInfo& achievement,
                                           const std::optional<AchievementProgressInfo>& progress) {
    Utils::Log(std::string(LogPrefix) + "Achievement clicked: " + achievement.Name);
    // Stays empty when no card has the achievement's reward id, and the detail popup is then
    // opened without a reward.
    std::optional<CardInfo> reward;
    for (const CardInfo& card : Cards) {
        if (card.CardId == achievement.UnlockCardId) {
            reward = card;
            break;
        }
    }
    AchievementDetailPopup::ShowDetail(achievement, progress, reward, nullptr);
}

// An owned card opens its preview. A locked one names the first achievement in catalog order that
// unlocks it, or only says that it is locked if there is none.
void CollectionPopup::OnCardClicked(const CardInfo& card, bool owned) {
    if (owned) {
        CardPreviewPopup::ShowForCard(ToPreviewData(card), nullptr);
        return;
    }
    for (const AchievementInfo& achievement : Achievements) {
        // The check for an empty id keeps an achievement without a reward from matching a card
        // that has an empty id.
        if (!achievement.UnlockCardId.empty() && achievement.UnlockCardId == card.CardId) {
            Utils::SpawnNotification(Loc::Tr("Unlock by completing: %s", {achievement.Name}), ToastSeconds);
            return;
        }
    }
    Utils::SpawnNotification(Loc::Tr("Card locked"), ToastSeconds);
}

// ---- server refresh ----

void CollectionPopup::StartRefresh() {
    // The task gets a handle and not this, because the popup can be destroyed while the request is
    // still waiting.
    Platform::Async::DetachedTask::Start("CollectionPopup.RefreshAchievements", RefreshAchievementsFromServerAsync(Handle<CollectionPopup>(this)));
}

// Decides whether a reply may still change the screen: the popup has to be active, no newer
// refresh may have started, and the user has to be the one from the start of the fetch, identified
// by uid and sign-in number. Otherwise one account's progress could be shown to another.
bool CollectionPopup::CanApplyRefresh(std::uint64_t generation, const std::string& uid, std::uint64_t signIn) const {
    return IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy() && generation == _refreshGeneration &&
           UserData::IsStillSignedIn(uid, signIn);
}

// Takes the handle by value because a coroutine keeps its own copy of such a parameter. A
// reference could point to something that is gone by the time the coroutine resumes.
Task<void> CollectionPopup::RefreshAchievementsFromServerAsync(Handle<CollectionPopup> self) {
    CollectionPopup* popup = self.Get();
    const std::shared_ptr<UserData> user = UserData::CurrentUser();
    if (popup == nullptr || user == nullptr) {
        co_return;
    }
    // Marks this refresh as the newest. If a second one starts while the first waits, the counter
    // goes from 1 to 2, and the first reply then neither clears the in-flight flag nor redraws
    // anything.
    const std::uint64_t generation = ++popup->_refreshGeneration;
    // The uid and the sign-in number are copied before the wait, so the reply is compared with the
    // sign-in that asked for it. The shared pointer above keeps the user object alive in the
    // meantime.
    const std::string uid = user->Uid();
    const std::uint64_t signIn = user->SignInGeneration();
    popup->_refreshInFlight = true;
    try {
        const bool fetched = co_await user->FetchAchievements();
        // The popup may have been destroyed during the wait, so the earlier pointer must not be
        // used before this new lookup.
        popup = self.Get();
        if (popup != nullptr && generation == popup->_refreshGeneration) {
            // Cleared whether or not the fetch succeeded, so a caller waiting for the refresh to
            // end does not wait forever on a failed one. Nothing suspends between here and the
            // redraw below.
            popup->_refreshInFlight = false;
        }
        if (fetched && popup != nullptr && popup->CanApplyRefresh(generation, uid, signIn)) {
            // The data has to be replaced before the labels and cells that read it. SwitchTab is
            // left out on purpose of keeping the player's tab, filter and page as they are.
            popup->HydrateFromCatalogAndUser();
            popup->UpdateStats();
            popup->PopulateCurrentTab();
        }
    } catch (const std::exception& error) {
        // A failed fetch is only logged, and the popup goes on showing what it was filled with
        // before.
        Log::Warning(std::string(LogPrefix) + "FetchAchievements refresh skipped: " + error.what());
        // Looks the popup up again, since the exception can arrive after the wait, when the
        // pointer from before may be dead. An older refresh leaves the flag to the newer one.
        if (CollectionPopup* live = self.Get(); live != nullptr && generation == live->_refreshGeneration) {
            live->_refreshInFlight = false;
        }
    }
}

}  // namespace HN::UI::Screens
