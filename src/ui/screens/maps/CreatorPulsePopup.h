#pragma once

#include <cstdint>
#include <string>

#include "gameplay/maps/UgcCreatorPulseParse.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// What a map creator's published maps earned and how they were received:
// gems, coins, likes and plays, each as the change since the creator last
// looked and as a total, and the last seven days' revenue. The figures come
// from "getCreatorPulseSummary"; showing them can acknowledge them. Only the
// newest fetch may show a popup: a fetch started later, or any creator
// summary popup destroyed meanwhile, drops a waiting reply. Destroyed when
// hidden. Main thread only.
class CreatorPulsePopup : public BasePopupPanel {
public:
    static constexpr const char* RegistryKey = "CreatorPulsePopup";
    static constexpr const char* PanelArt = "Textures/LayerLab/CardFrame06_Bg_Blue";
    static constexpr const char* GemIcon = "Textures/LayerLab/Icon_ImageIcon_Gem01_l";
    static constexpr const char* CoinIcon = "Textures/LayerLab/Icon_Gold";
    static constexpr const char* LikeIcon = "Textures/LayerLab/Pictoicon_Like";
    static constexpr const char* PlayIcon = "Textures/LayerLab/Icon_PictoIcon_Play";
    static constexpr const char* WeeklyCoinIcon = "Textures/LayerLab/ResourceBar_Icon_Gold";
    // The title's key keeps the spelling the localisation tables use.
    static constexpr const char* TitleKey = "Today Revernue";
    static constexpr const char* WeeklyTitleKey = "7 days recently";
    static constexpr const char* TotalKey = "Total:";
    static constexpr const char* FetchFailedWarning = "[CreatorPulse] fetch failed: ";
    static constexpr const char* UnparseableWarning = "[CreatorPulse] empty/unparseable body";

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> GemDeltaLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> GemTotalLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CoinDeltaLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> CoinTotalLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> LikeDeltaLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> LikeTotalLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PlayDeltaLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PlayTotalLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> WeeklyTitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> WeeklyRevCoinsLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> WeeklyRevGemsLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;

    // Registers Build under "CreatorPulsePopup" in the screen registry.
    static void RegisterBuilder();
    // The fetch generation back at 0.
    static void ResetStatics();

    // Fetches the summary and shows it in a new popup under parent (pushed
    // on the UI manager when there is one). True when a popup was shown.
    // With acknowledge on, a second request with "ack" true follows, unawaited.
    static Platform::Async::Task<bool> FetchAndShowAsync(Platform::UI::Canvas::RectTransform* parent,
                                                         bool acknowledge, bool onlyIfChanged);
    // Active, every figure 0; neither stacked nor animated open.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void ShowWithData(std::int32_t totalGems, std::int32_t totalCoins, std::int32_t totalLikes,
                      std::int32_t totalPlays, std::int32_t deltaGems, std::int32_t deltaCoins,
                      std::int32_t deltaLikes, std::int32_t deltaPlays, std::int32_t weeklyCoins,
                      std::int32_t weeklyGems);
    void ApplyMetrics(const Hobnook::Gameplay::Maps::UgcCreatorPulseParse::Metrics& metrics);
    void SetTotals(std::int32_t gems, std::int32_t coins, std::int32_t likes, std::int32_t plays);
    void SetDeltas(std::int32_t gems, std::int32_t coins, std::int32_t likes, std::int32_t plays);
    void SetWeekly(std::int32_t coins, std::int32_t gems);

    // "0" below 1, else "+" and the value.
    static std::string FormatDelta(std::int32_t value);

    int FetchGeneration() const { return _fetchGeneration; }
    static int StaticFetchGeneration() { return _staticFetchGeneration; }

    void OnDestroy() override;

private:
    void BuildContent();
    static Platform::Async::Task<void> SendAcknowledgementAsync();

    int _fetchGeneration = 0;
    bool _destroyed = false;
    static inline int _staticFetchGeneration = 0;
};

}  // namespace HN::UI::Screens
