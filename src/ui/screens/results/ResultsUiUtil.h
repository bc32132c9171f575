#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/engine/Color.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::Tween {
class Sequence;
class Tween;
}  // namespace Platform::Tween
namespace Platform::UI::Canvas {
class Button;
class Graphic;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The room's state stayed undecided through every observation of a party check.
class ResultsPartyCheckTimeout : public std::runtime_error {
public:
    ResultsPartyCheckTimeout() : std::runtime_error(Message) {}
    static constexpr const char* Message = "Room status unavailable; stay on Results and retry Next";
};

// Helpers shared by the results screens.
// The scene router would not take the player on (a load already running, or
// the scene not in the build); the player stays on the results to press Next again.
class ResultsSceneLoadRefused : public std::runtime_error {
public:
    explicit ResultsSceneLoadRefused(const std::string& scene)
        : std::runtime_error("The scene router refused to load " + scene +
                             "; stay on Results and retry Next") {}
};

class ResultsUiUtil {
public:
    static constexpr int PartyCheckObservations = 6;
    static constexpr int PartyCheckIntervalMs = 1000;
    static constexpr const char* SupersededMessage = "Results party check superseded";

    // After a match: watches the room (up to six observations, 1 s apart)
    // and, when the party is gone, leaves the room and goes to the main
    // menu. True when the party was judged lost (the player has been or is
    // being taken away), false when another member is still there. Fails
    // with a CanceledError when the caller, the guard generation or the room
    // session moved on, with ResultsPartyCheckTimeout when the room never
    // answered usefully, and with ResultsSceneLoadRefused when the router
    // refused the main menu after the room was left.
    static Platform::Async::Task<bool> TryLeaveDeadPartyToMainMenuAsync(std::int32_t leaveGeneration,
                                                                        std::function<bool()> alive);

    // ---- the code-built results screens (round summary, final result) ----
    static constexpr float TitleOutlineWidth = 0.35f;
    static constexpr float StarPopInSeconds = 0.4f;
    static constexpr const char* PendingLabel = "Loading";
    static constexpr const char* ReadyLabel = "Next";
    static constexpr const char* BackdropFirstArt = "Textures/Background/0_2-1";
    static constexpr const char* BackdropSecondArt = "Textures/Background/food_background";

    static std::shared_ptr<Platform::Render::Sprite> CharacterIcon(std::string_view characterId);
    // An outlined text with shadow in the kit's default colours; a text that
    // is a localisation key is translated.
    static Platform::UI::Canvas::Text* CreateTitleText(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& text,
        float size,
        Platform::UI::Canvas::TextAlignment alignment = Platform::UI::Canvas::TextAlignment::Center);
    // "Background": the sprite stretched over the parent (aspect not kept),
    // reaching past the safe area to the screen edges.
    static Platform::UI::Canvas::Image* CreateFullscreenBackground(
        Platform::UI::Canvas::RectTransform* parent, const std::string& spritePath);
    static void CreateResultsBackdrop(Platform::UI::Canvas::RectTransform* parent);
    // The sprite as a sliced white image with a button, the press-scale
    // feedback and a centred outlined "Label".
    static Platform::UI::Canvas::Button* CreateTexturedButton(const std::string& name,
                                                              Platform::UI::Canvas::RectTransform* parent,
                                                              const std::string& spritePath,
                                                              const std::string& label, float fontSize,
                                                              std::function<void()> onPress = nullptr);
    // Interactable exactly when not pending; "Loading" while pending, else "Next".
    static void SetNextButtonPending(Platform::UI::Canvas::Button* button, Platform::UI::Canvas::Text* label,
                                     bool pending);
    static void ApplyOutline(Platform::UI::Canvas::Text* text, float width, bool shadow);
    static void Sliced(Platform::UI::Canvas::Image* image);
    // Scales the star from 0 to 1 (0.4 s, overshooting) on real time; the
    // playing tween, or none without a star.
    static std::shared_ptr<Platform::Tween::Tween> StarPopIn(Platform::UI::Canvas::Image* star);
    // Counts 0..endValue linearly over duration, writing the sample text of
    // each value (and passing it to onValue) with a small pulse; ends on the
    // final value, bound to the sample so it follows language changes.
    static std::shared_ptr<Platform::Tween::Sequence> CountUpSample(
        Platform::UI::Canvas::Text* text, const std::string& sampleKey, int endValue, float duration,
        std::function<void(int)> onValue = nullptr);
    // A springy scale, a wiggle and, with a tint, a brief glow; everything is
    // back where it started when it completes.
    static std::shared_ptr<Platform::Tween::Sequence> StarCelebrate(
        Platform::UI::Canvas::Image* star, Platform::UI::Canvas::Graphic* tint = nullptr);
};

}  // namespace HN::UI::Screens
