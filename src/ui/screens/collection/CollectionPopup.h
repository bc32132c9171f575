#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/screens/collection/AchievementInfo.h"
#include "ui/screens/collection/AchievementProgressInfo.h"
#include "ui/screens/collection/CardInfo.h"
#include "ui/screens/collection/CardPreviewData.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class CollectionAchievementItem;
class CollectionCardItem;
class SimpleDropdown;

// The player's collection: the counts of unlocked achievements and owned
// cards above two tabs, each a paged grid with a filter. It opens on the
// built-in catalog joined with the cached profile, then asks the backend once
// for the player's achievements and redraws when they arrive (a reply that
// lands after the popup closed, after a newer refresh began or on another
// sign-in is dropped). Pressing an achievement opens its detail, an owned
// card its preview, a locked card names what unlocks it. Destroyed when
// hidden; main thread only.
class CollectionPopup : public BasePopupPanel {
public:
    enum class Tab : int { Achievements = 0, Cards = 1 };

    static constexpr float PanelW = 1209.0f;
    static constexpr float PanelH = 700.0f;
    static constexpr const char* PanelArt = "Textures/LayerLab/Popoup01~03_White_Bg";
    static constexpr float ToastSeconds = 3.0f;
    static constexpr float DisabledPageAlpha = 0.85f;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> AchievementStatsLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CardStatsLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PaginationLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> AchievementTabButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CardTabButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> PrevPageButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextPageButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> AchievementTabBg;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> CardTabBg;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> PrevPageBg;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> NextPageBg;
    Platform::Engine::Handle<SimpleDropdown> FilterDropdown;
    Platform::Engine::Handle<Platform::UI::Canvas::ScrollRect> AchievementScroll;
    Platform::Engine::Handle<Platform::UI::Canvas::ScrollRect> CardScroll;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> AchievementGrid;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> CardGrid;
    int AchievementItemsPerPage = 9;
    int CardItemsPerPage = 21;

    std::vector<AchievementInfo> Achievements;
    std::map<std::string, AchievementProgressInfo> Progress;
    std::vector<CardInfo> Cards;
    std::set<std::string> OwnedCardIds;

    // Builds under parent on the catalog and the cached profile and starts the
    // server refresh. Pushing it is the caller's.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    int GetPageIndexForCurrentTab() const;
    void SetPageIndexForCurrentTab(int index);
    void SwitchTab(Tab tab);
    void OnAchievementTabPressed();
    void OnCardTabPressed();
    void OnFilterSelected(int index);
    void OnPrevPagePressed();
    void OnNextPagePressed();
    void OnAchievementClicked(const AchievementInfo& achievement, const std::optional<AchievementProgressInfo>& progress);
    void OnCardClicked(const CardInfo& card, bool owned);

    // Asks the backend for the signed-in player's achievements and redraws
    // with them; does nothing without a user.
    static Platform::Async::Task<void> RefreshAchievementsFromServerAsync(Platform::Engine::Handle<CollectionPopup> self);
    static CardPreviewData ToPreviewData(const CardInfo& card);
    // The art of the card with that id; empty when there is none.
    std::string ResolveCardIconPath(const std::string& cardId) const;

    Tab CurrentTab() const { return _currentTab; }
    const std::string& CurrentFilter() const { return _currentFilter; }
    const std::vector<CollectionAchievementItem*>& AchievementItems() const { return _achievementItems; }
    const std::vector<CollectionCardItem*>& CardItems() const { return _cardItems; }
    bool IsRefreshing() const { return _refreshInFlight; }

private:
    void BuildContent();
    void BuildHeader(Platform::UI::Canvas::RectTransform* panel);
    void BuildTabRow(Platform::UI::Canvas::RectTransform* panel);
    void BuildContentArea(Platform::UI::Canvas::RectTransform* panel);
    void BuildPaginationRow(Platform::UI::Canvas::RectTransform* panel);
    void WireHandlers();
    void HydrateFromCatalogAndUser();
    void UpdateStats();
    void PopulateCurrentTab();
    void PopulateAchievements();
    void PopulateCards();
    void ClearCells();
    void UpdatePaginationUi(int totalPages, int totalItems);
    bool CanApplyRefresh(std::uint64_t generation, const std::string& uid, std::uint64_t signIn) const;
    void StartRefresh();

    std::vector<CollectionAchievementItem*> _achievementItems;
    std::vector<CollectionCardItem*> _cardItems;
    Tab _currentTab = Tab::Achievements;
    std::string _currentFilter = "All";
    int _achievementPageIndex = 0;
    int _cardPageIndex = 0;
    std::uint64_t _refreshGeneration = 0;
    bool _refreshInFlight = false;
};

}  // namespace HN::UI::Screens
