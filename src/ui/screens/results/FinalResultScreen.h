#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class FinalResultPlayerStatItem;

// The closing screen of a multi-day run: the win or game-over banner, the day
// reached, the run's coin and gem rewards, the chefs ranked by their rows'
// order, the cards collected and Next. No flow opens it yet: opened by name
// it shows sample content. Next only completes a deferred logout; it takes
// the results leave guard for that and gives it back when done.
class FinalResultScreen : public Platform::Engine::Component {
public:
    static constexpr const char* Dir = "Textures/UI/KELVO Win Game/";
    static constexpr const char* CardArt =
        "Textures/SkillIconV3/115_A_clean_trading_card_with_rounded_corners__designe";
    static constexpr const char* CoinIconArt = "Textures/LayerLab/Play_Roulette_Gold";
    static constexpr const char* GemIconArt = "Textures/LayerLab/Icon_Gem01_Pruple";
    static constexpr int SampleCardCount = 6;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> DayLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> RewardCoinLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> RewardGemLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> RewardCoinIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> RewardGemIcon;
    Platform::Engine::Handle<Platform::Engine::GameObject> RewardGemRow;
    Platform::Engine::Handle<Platform::Engine::GameObject> WinBanner;
    Platform::Engine::Handle<Platform::Engine::GameObject> GameOverBanner;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> CardCollectionContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> PlayerStatContainer;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> NextButtonLabel;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // A row ranked one below the rows so far; none without the stat list.
    FinalResultPlayerStatItem* AddPlayerStat(const std::string& name, int score,
                                             const std::string& characterId);
    void AddCard(const std::shared_ptr<Platform::Render::Sprite>& sprite);
    void SetDay(int currentDay, int maxDay);
    void SetRewards(int coins, int gems);
    void SetRunComplete(bool complete);
    void ClearPlayerStats();
    void ClearCards();
    void SetNextButtonPending(bool pending);
    void OnNextPressed();

    int PlayerStatCount() const;
    int CardCount() const;

private:
    void BuildContent();
    void AddSampleContent();

    std::vector<Platform::Engine::Handle<FinalResultPlayerStatItem>> _statItems;
};

}  // namespace HN::UI::Screens
