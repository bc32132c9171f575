#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/screens/hud/IHudEmoteSource.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Gameplay::Player {
class LocalCharacterControl;
}

namespace HN::UI::Screens {

class GameHudScreen;

// The emote button of the match HUD and the 3-column picker it opens. A tap
// on an emote asks the local character to play it; an accepted emote puts
// the button on a 0.8 s cooldown shown as a grey radial wipe, a refused one
// only closes the picker. While the picker is closed the button now and then
// plays a random emote's animation. Everything runs on unscaled time; the
// picker and its catcher live under the HUD root. Main thread only.
class EmoteHudWidget : public Platform::Engine::Component {
public:
    static constexpr const char* ButtonName = "Emote";
    static constexpr const char* PickerName = "EmotePicker";
    static constexpr const char* CatcherName = "EmotePickerCatcher";
    static constexpr float ButtonSize = 70.0f;
    static constexpr float ColumnSpacing = 8.0f;
    static constexpr float CellSize = 84.0f;
    static constexpr float CellGap = 10.0f;
    static constexpr float PickerPadding = 12.0f;
    static constexpr int Columns = 3;
    static constexpr float PreviewFps = 10.0f;
    static constexpr float ButtonPreviewFps = 12.0f;
    static constexpr float IdlePreviewEvery = 4.5f;
    static constexpr float FirstIdlePreviewAfter = 2.25f;
    static constexpr float SendCooldown = 0.8f;
    static constexpr const char* RestingEmoteKey = "laugh";
    static constexpr const char* KnobSprite = "Textures/InGameSkin/joystick_knob";

    // The widget under the HUD screen (inactive ones too), else a new one in
    // the given column or, without one, in a column of its own. None without a HUD.
    static EmoteHudWidget* Ensure(GameHudScreen* screen, Platform::UI::Canvas::RectTransform* column);

    // The emotes offered; none: the game's emote catalogue. Must outlive its use.
    static void SetEmoteSource(const IHudEmoteSource* source);
    static const IHudEmoteSource& EmoteSource();
    // Draws an id in 0 .. count - 1 for the idle preview (uniform by default).
    static void SetRandomPick(std::function<int(int count)> pick);
    static void ResetStatics();
    // The frame shown elapsed seconds into an animation of frameCount frames at fps.
    static int FrameAt(float elapsedSeconds, float fps, int frameCount);

    // The characters whose active one plays the emote (the game's main registry by default).
    void SetLocalCharacters(Hobnook::Gameplay::Player::LocalCharacterControl* characters);

    void Open();
    void Close();
    void Toggle();
    void Pick(int emoteId);
    bool IsOpen() const { return _open; }

    // ---- what tests read ----
    Platform::UI::Canvas::Button* GetButton() const { return _button.Get(); }
    Platform::UI::Canvas::Image* ButtonIcon() const { return _buttonIcon.Get(); }
    Platform::UI::Canvas::Image* CooldownFill() const { return _cooldownFill.Get(); }
    Platform::UI::Canvas::RectTransform* Picker() const { return _picker.Get(); }
    Platform::Engine::GameObject* Catcher() const { return _catcher.Get(); }
    int CellCount() const { return static_cast<int>(_cells.size()); }
    int IconEmote() const { return _iconEmote; }
    bool IdlePreviewRunning() const { return _idlePreviewStart >= 0.0f; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Frames = IHudEmoteSource::Frames;

    void BuildPicker(Platform::UI::Canvas::RectTransform& hudRoot);
    void SetIconEmote(int emoteId);
    void ShowIconFrame(int frame);
    void KillPickerTweens();
    void UpdateCooldown(float now);
    void UpdateIdlePreview(float now);
    void UpdateCells();

    Platform::Engine::Handle<Platform::UI::Canvas::Button> _button;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _buttonIcon;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _cooldownFill;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _picker;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _pickerGroup;
    Platform::Engine::Handle<Platform::Engine::GameObject> _catcher;
    std::vector<Platform::Engine::Handle<Platform::UI::Canvas::Image>> _cellIcons;
    std::vector<Frames> _cellFrames;
    std::vector<int> _cellShownFrame;
    std::vector<Platform::Engine::Handle<Platform::UI::Canvas::RectTransform>> _cells;
    bool _open = false;
    float _cooldownUntil = 0.0f;
    float _previewClock = 0.0f;
    int _iconEmote = 0;
    Frames _iconFrames;
    float _nextIdlePreview = 0.0f;
    float _idlePreviewStart = -1.0f;
    Hobnook::Gameplay::Player::LocalCharacterControl* _characters = nullptr;
    bool _charactersSet = false;
};

}  // namespace HN::UI::Screens
