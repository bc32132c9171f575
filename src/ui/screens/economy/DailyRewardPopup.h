#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "save/DailyLoginRewardParser.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Hobnook::Save {
class UserData;
}
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Image;
class Label;
class TemplateLibrary;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// The daily login calendar: the reward days of the cycle, the day reached,
// the split between the day's base reward and the referral bonus, and the
// claim button. It opens on the built-in calendar with the button off, then
// loads the player's status and the reward table (hydration). A claim sends
// the claim action, applies the wallet, marks today claimed and closes.
//
// Results of requests that arrive after the popup closed change nothing on
// screen (a generation check); the wallet of a claim is still applied, but
// only to the profile that was signed in when the claim started.
class DailyRewardPopup : public BasePopupPanel {
public:
    using Json = nlohmann::ordered_json;

    struct DayReward {
        std::string RewardType;  // "coin", "gem" or "mystery"
        int Amount = 0;
        bool operator==(const DayReward&) const = default;
    };
    struct DayCell {
        Platform::UI::Document::Element* Root = nullptr;
    };

    static constexpr const char* TemplatePath = "UI/DailyRewards";
    static constexpr const char* CellTemplatePath = "UI/DayCell";
    static constexpr const char* CoinIconPath = "Textures/LayerLab/Icon_Gold";
    static constexpr const char* GemIconPath = "Textures/LayerLab/Icon_Gem01_Pruple";
    static constexpr const char* UnclaimedFrame = "Textures/LayerLab/Button_Square01_White";
    static constexpr const char* ClaimedFrame = "Textures/LayerLab/ItemFrame01_Single_Brown";
    static constexpr const char* CurrentFrame = "Textures/LayerLab/ItemFrame01_Single_Yellow";
    static constexpr const char* CheckIcon = "Textures/LayerLab/Toggle01_Check_Green";
    static constexpr float ToastSeconds = 3.0f;
    static const std::array<DayReward, 7> DefaultRewards;

    Platform::UI::Document::Label* TitleLabel = nullptr;
    Platform::UI::Document::Label* CurrentDayLabel = nullptr;
    Platform::UI::Document::Label* SubtitleLabel = nullptr;
    Platform::UI::Document::Button* ClaimButton = nullptr;
    Platform::UI::Document::Label* ClaimButtonLabel = nullptr;
    Platform::UI::Document::Button* CloseButton = nullptr;
    Platform::UI::Document::Element* BreakdownCard = nullptr;

    // Builds, shows the default calendar and starts the hydration. Destroyed when hidden.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Templates come from the UI resources unless a test installs its own library.
    static void SetTemplateLibrary(Platform::UI::Document::TemplateLibrary* library);
    // A claim of any instance is running; cleared at start-up.
    static bool GlobalClaimInFlight();
    static void ResetStatics();

    Platform::UI::Document::UIDocument* Document() const { return _document.Get(); }
    const std::vector<DayCell>& DayCells() const { return _dayCells; }
    int CurrentStreak() const { return _currentStreak; }
    bool CanClaimToday() const { return _canClaimToday; }
    bool HasHydrated() const { return _hasHydrated; }
    bool IsClaimButtonEnabled() const;

    void Populate(const std::vector<DayReward>* rewards, int currentStreak, bool canClaimToday);
    void SetClaimButtonActive(bool active);
    void SetBreakdown(int baseCoin, int baseGem, int referralCoin, int referralGem);
    void UpdateClaimButton(int cycleLength, int streak, bool canClaim);
    void StartRefreshFromServer();
    Platform::Async::Task<void> RefreshFromServerAsync();
    void OnClaimPressed();
    Platform::Async::Task<void> ClaimAsync();
    bool IsAlive(int gen) const;

    // The reply's reward rows, found at the top, under "data" or under "body".
    static std::vector<DayReward> ParseDailyLoginConfig(const Json* data);

    // Keeps the document at its popup's place in the stack, so a popup pushed
    // above the calendar also draws and takes input above it.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildContent();
    void BuildDayCell(int dayNumber, const DayReward& reward, Hobnook::Save::DailyLoginDayVisual look);
    using TextProducer = std::function<std::string()>;
    // A label's text and what makes it again after a language change.
    struct BoundText {
        Platform::UI::Document::Label* label = nullptr;
        std::weak_ptr<const bool> life;
        TextProducer producer;
    };
    void SetClaimCaption(TextProducer caption);
    // Shows producer() now and again on every language change while the label lives.
    void BindText(Platform::UI::Document::Label* label, TextProducer producer);
    void RetranslateTexts();
    void ApplyBreakdownRow(const char* rowName, int coin, int gem);
    void RestoreClaimButtonAfterFailure();
    // The failure's report and toast; the state flags when still alive.
    void NoteClaimFailure(int gen, int streakAtStart, const std::string& reason, bool& needRestore,
                          bool& alreadyClaimed);
    // Applies a claim's wallet to the profile captured at its start. Static:
    // it runs also when the popup is gone.
    static void ApplyDailyClaimWallet(const Json* body, int grantCoin, int grantGem, bool animate,
                                      Platform::Engine::Handle<DailyRewardPopup> popup, int gen,
                                      const std::shared_ptr<Hobnook::Save::UserData>& profile);

    Platform::Engine::Handle<Platform::UI::Document::UIDocument> _document;
    std::shared_ptr<Platform::UI::Document::TemplateLibrary> _ownLibrary;
    Platform::UI::Document::TemplateLibrary* _library = nullptr;
    Platform::UI::Document::Element* _grid = nullptr;
    std::vector<DayCell> _dayCells;
    int _currentStreak = 0;
    bool _canClaimToday = false;
    bool _isClaiming = false;
    bool _isHydrating = false;
    bool _hasHydrated = false;
    int _previewBaseCoin = 0;
    int _previewBaseGem = 0;
    int _previewReferralCoin = 0;
    int _previewReferralGem = 0;
    int _opGen = 0;
    std::vector<BoundText> _boundTexts;
    std::optional<int> _localeToken;
};

}  // namespace HN::UI::Screens
