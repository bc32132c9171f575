#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::Async {
template <typename T>
class Task;
}
namespace Platform::Engine {
class GameObject;
}
namespace Platform::Netcode {
class NetworkManager;
}
namespace Platform::Render {
class Material;
}
namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Gameplay::Kitchen {
class RecipeBook;
}
namespace Hobnook::Gameplay::Player {
class LocalCharacterControl;
}
namespace Hobnook::Net::Session {
class ProductLobbySession;
class SessionOrchestrator;
}  // namespace Hobnook::Net::Session

namespace HN::UI::Screens {

class ChallengeCardRevealOverlay;
class CountdownOverlay;
class EmoteHudWidget;
class GameHudBinder;
class PingIndicator;
class TimeUpOverlay;

// The canvas HUD of a running match: the round clock, the co-op score or
// the two team scores with the versus bar, the order column, the touch
// buttons (interact, chop, throw, dash, swap) with the dash cooldown, the
// voice and settings column with the emote button, the hidden countdown,
// time-up and challenge-card overlays, the hurt vignette and the ping
// read-out. Its binder feeds the values; the screen
// itself polls the local player for the context buttons, turns presses into
// touch actions, runs the voice and settings buttons and flies each
// delivery's points to the score. A scene's HudController with its
// placeholder interface on owns the voice buttons and the flying scores.
class GameHudScreen : public Platform::Engine::Component {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;
    using TeamType = Hobnook::Gameplay::Kitchen::TeamType;
    template <typename T>
    using Ref = Platform::Engine::Handle<T>;

    static constexpr float TimerIconW = 148.0f;
    static constexpr float TimerIconH = 134.0f;
    static constexpr float TimeLabelMinW = 160.0f;
    static constexpr float TimeLabelH = 90.0f;
    static constexpr float TimerPairSpacing = -16.0f;
    static constexpr float ButtonPollSeconds = 0.1f;
    static constexpr float ScoreCountSeconds = 0.35f;
    static constexpr float HurtRiseSeconds = 0.2f;
    static constexpr float HurtFallSeconds = 0.25f;
    static constexpr const char* HurtMaterialName = "HNHurtVignette";
    static constexpr const char* HurtShaderName = "HN/UI/Vignette";
    static constexpr const char* HurtIntensityProperty = "_Intensity";
    static constexpr const char* MicOnIcon = "Textures/LayerLab/Pictoicon_Mic";
    static constexpr const char* MicOffIcon = "Textures/LayerLab/Pictoicon_Mic_Off";
    static constexpr const char* SpeakerOnIcon = "Textures/LayerLab/Pictoicon_Volume_On";
    static constexpr const char* SpeakerOffIcon = "Textures/LayerLab/Pictoicon_Volume_Mute";
    static constexpr const char* SettingPopupKey = "SettingPopup";

    // ---- the elements Build makes ----
    Ref<Platform::UI::Canvas::Text> TimeLabel;
    Ref<Platform::UI::Canvas::Text> ScoreLabel;
    Ref<Platform::UI::Canvas::Text> BlueTeamScoreLabel;
    Ref<Platform::UI::Canvas::Text> RedTeamScoreLabel;
    Ref<Platform::Engine::GameObject> BlueTeamSlot;
    Ref<Platform::Engine::GameObject> RedTeamSlot;
    Ref<Platform::Engine::GameObject> PvpScoreParent;
    Ref<Platform::UI::Canvas::Text> PvpBlueScoreLabel;
    Ref<Platform::UI::Canvas::Text> PvpRedScoreLabel;
    Ref<Platform::UI::Canvas::RectTransform> OrdersContainer;
    Ref<Platform::UI::Canvas::Button> PauseButton;
    Ref<Platform::UI::Canvas::Button> MicButton;
    Ref<Platform::UI::Canvas::Button> SpeakerButton;
    Ref<Platform::UI::Canvas::Button> ChopButton;
    Ref<Platform::UI::Canvas::Button> InteractButton;
    Ref<Platform::UI::Canvas::Button> DashButton;
    Ref<Platform::UI::Canvas::Button> SwitchButton;
    Ref<Platform::UI::Canvas::Button> ThrowButton;
    Ref<Platform::UI::Canvas::Image> DashCooldownFill;
    Ref<Platform::UI::Canvas::Image> HurtVignette;
    Ref<Platform::UI::Canvas::Text> PingLabel;
    Ref<CountdownOverlay> Countdown;
    Ref<TimeUpOverlay> TimeUp;
    Ref<ChallengeCardRevealOverlay> ChallengeCardReveal;

    // Raised after the matching button's own action.
    Platform::Engine::EngineEvent<> ChopRequested{"[GameHudScreen] ChopRequested: "};
    Platform::Engine::EngineEvent<> InteractRequested{"[GameHudScreen] InteractRequested: "};
    Platform::Engine::EngineEvent<> DashRequested{"[GameHudScreen] DashRequested: "};
    Platform::Engine::EngineEvent<> ChangeCharRequested{"[GameHudScreen] ChangeCharRequested: "};
    Platform::Engine::EngineEvent<> ThrowRequested{"[GameHudScreen] ThrowRequested: "};
    Platform::Engine::EngineEvent<> PauseRequested{"[GameHudScreen] PauseRequested: "};

    // ---- hooks other areas install ----
    // Configures the settings popup for a match (security tab hidden, replay
    // action off, in-game exit) before it is pushed (the settings popup's).
    using SettingsConfigureHook = std::function<void(Platform::Engine::GameObject& popupRoot)>;
    static void SetSettingsConfigureHook(SettingsConfigureHook hook);
    static void ResetStatics();
    // The vignette's and the challenge card aura's shaders, for the material resources to find.
    static void RegisterShaders();

    // The screen-builder rule: the hierarchy every level scene carries.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // Build plus the binder on the root, bound to one peer: what the level
    // scene builder adds to each level scene.
    static GameHudBinder* BuildForLevelScene(Platform::UI::Canvas::RectTransform& parent,
                                             const Platform::Netcode::NetworkManager* network,
                                             const Hobnook::Net::Session::ProductLobbySession* session,
                                             const Hobnook::Net::Session::SessionOrchestrator* orchestrator,
                                             Hobnook::Gameplay::Player::LocalCharacterControl* characters,
                                             const Hobnook::Gameplay::Kitchen::RecipeBook* recipeBook);

    // The same on a new HUD canvas ("HUD Canvas", sort order 10, scaled from
    // 1500 x 700) in the scene being built.
    static constexpr const char* CanvasName = "HUD Canvas";
    static constexpr int CanvasSortOrder = 10;
    static GameHudBinder* AddToLevelScene(const Platform::Netcode::NetworkManager* network,
                                          const Hobnook::Net::Session::ProductLobbySession* session,
                                          const Hobnook::Net::Session::SessionOrchestrator* orchestrator,
                                          Hobnook::Gameplay::Player::LocalCharacterControl* characters,
                                          const Hobnook::Gameplay::Kitchen::RecipeBook* recipeBook);

    // The characters the context buttons read (the game's main registry by default).
    void SetLocalCharacters(Hobnook::Gameplay::Player::LocalCharacterControl* characters);

    // ---- overlays ----
    // The countdown always from 3.
    void ShowCountdown();
    void ShowTimeUp();
    // An empty next text shows the translation of "Next".
    void ShowChallengeCard(const std::string& title, const std::string& description,
                           const std::string& nextText = {});
    EmoteHudWidget* Emote() const;
    PingIndicator* Ping() const;

    // ---- values ----
    void SetTimeLeft(float seconds);
    void SetScore(int score);
    void SetDayScore(int day, int maxDay, int score);
    void SetBlueTeamScore(int score);
    void SetRedTeamScore(int score);
    void SetPvpMode(bool isVersus);
    void SetDashCooldown(float progress, bool onCooldown);
    void PlayHurtFlash();
    void SpawnFlyingScore(int score, Vector2 start, bool perfect = false, TeamType team = TeamType::Blue);
    void SetChopButtonVisible(bool visible);
    void SetThrowButtonVisible(bool visible);

    // ---- voice ----
    void RefreshVoiceChromeOwnership();
    bool OwnsVoiceButtons() const { return _shellVoiceActive; }
    bool HudMicMuted() const { return _hudMicMuted; }
    bool HudVolumeMuted() const { return _hudVolumeMuted; }
    Platform::Async::Task<void> ToggleMicAsync();
    Platform::Async::Task<void> ToggleSpeakerAsync();
    static Platform::Async::Task<bool> ConfirmHeadphoneAsync();
    void OpenInMatchSettings();

    // Whether the scene has a HudController that draws its own placeholder HUD.
    static bool LegacyHudOwnsChrome();

    // ---- what tests read ----
    Platform::Render::Material* HurtMaterial() const { return _hurtMat.get(); }
    int HurtFlashCount() const { return _hurtFlashCount; }
    bool ScoreCountRunning() const { return _scoreAnim.sequence != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Formatter = std::function<std::string(int)>;
    struct ScoreAnim {
        std::shared_ptr<Platform::Tween::Sequence> sequence;
        std::function<void()> settle;
    };

    void RepairOnCreate();
    void WireButtons();
    void RepairTimerLayout();
    static void EnsureTimerLayoutSystem(Platform::UI::Canvas::RectTransform* group,
                                        Platform::UI::Canvas::RectTransform* timerIcon,
                                        Platform::UI::Canvas::Text* timeLabel,
                                        Platform::UI::Canvas::Text* scoreLabel);

    void PollContextButtons();
    static void SetButtonShown(Platform::UI::Canvas::Button* button, bool shown);

    void SetMainScore(int score, Formatter formatter);
    void SetTeamScore(int score, int& previous, bool& initialised, ScoreAnim& anim,
                      Platform::UI::Canvas::Text* slotLabel, Platform::UI::Canvas::Text* barLabel);
    ScoreAnim AnimateScore(std::vector<Ref<Platform::UI::Canvas::Text>> labels, int from, int to,
                           Formatter formatter, bool flash, Platform::Engine::Color flashColor,
                           std::function<void()> onComplete);
    static void StopAnim(ScoreAnim& anim);
    void StopAllScoreAnims();

    void OnDeliveryScore(int delta, Vector3 worldPosition, bool perfect, TeamType team);

    void SyncVoiceButtons();
    void SetVoiceIcon(Platform::UI::Canvas::Button* button, const char* iconPath);
    void UnhookVoiceEvents();
    void SetHurtIntensity(float value);

    bool _shellVoiceActive = false;
    bool _voiceEventsHooked = false;
    bool _wired = false;
    bool _repaired = false;
    std::uint64_t _activeChangedSubscription = 0;
    std::uint64_t _deliverySubscription = 0;
    std::shared_ptr<Platform::Render::Material> _hurtMat;
    std::shared_ptr<Platform::Tween::Sequence> _hurtFlash;
    int _hurtFlashCount = 0;
    float _nextButtonPoll = 0.0f;
    bool _hudMicMuted = true;
    bool _hudVolumeMuted = false;
    Hobnook::Gameplay::Player::LocalCharacterControl* _characters = nullptr;
    bool _charactersSet = false;

    int _prevScore = 0;
    int _prevBlue = 0;
    int _prevRed = 0;
    bool _scoreInit = false;
    bool _blueInit = false;
    bool _redInit = false;
    ScoreAnim _scoreAnim;
    ScoreAnim _blueAnim;
    ScoreAnim _redAnim;
    bool _dayScoreFormat = false;
    int _scoreDay = 0;
    int _scoreMaxDay = 0;
};

}  // namespace HN::UI::Screens
