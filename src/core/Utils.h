#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/SafeAreaMath.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Sprite;
class Texture2D;
}  // namespace Platform::Render

namespace Platform::UI::Canvas {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace Hobnook::Core {

class IOverlayPresenter;

class AppLogger;

// What the device reports about itself beyond the engine's application and
// device facts (platform, batch mode, device id and operating system come from
// there). The device layer fills it at start-up; the defaults describe the
// headless build.
struct DeviceProfile {
    std::string processorType;
    std::string speakerMode = "Stereo";
    int screenWidth = 1500;
    int screenHeight = 700;
    SafeRect safeArea{0, 0, 1500, 700};
};

struct ScreenPoint {
    float x = 0;
    float y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// One entry of a weighted list of items.
struct ItemRate {
    std::string item;
    float rate = 0;
};

// A sprite as the canvas images name it: its resource path.
using SpritePath = std::string;

// The shell's shared helpers: the app logger's operations (see AppLogger),
// platform and device queries, random picks, price texts, backend errors,
// image decoding and the label and node conveniences of the screens.
// The pure rules behind them live in their own classes (SafeAreaMath,
// ImageFormatRules, DropRateRules, PriceText, ServerMessageRules,
// ServerConfigReader, GenderBadgeRules). Main thread only.
class Utils {
public:
    // App logger (the shared AppLogger).
    static AppLogger& Logger();
    static void Log(std::string_view message, std::string_view tag = "");
    static void Print(std::string_view message);
    static void GreenLog(std::string_view message, std::string_view tag = "");
    static void PurpleLog(std::string_view message, std::string_view tag = "");
    static void AttentionLog(std::string_view message, std::string_view tag = "");
    static void ErrorLog(std::string_view message, std::string_view tag = "");
    static void ServerErrorLog(std::string_view message, std::string_view tag = "");

    // Platform and device.
    static void SetDeviceProfile(DeviceProfile profile);
    static const DeviceProfile& Device();
    static bool IsAndroid();
    static bool IsIos();
    static bool IsMobile();
    static std::string GetPlatform();  // "android", "ios" or "pc"
    static bool IsDedicatedServer();
    static std::string GetChipName();
    static std::string GetDeviceId();
    static std::string GetAudioOutputDevice();
    static std::string GetMilliTimeSinceEpochAsStringUid();
    static bool IsHeadphoneConnected();
    static PixelMargins GetDisplaySafeAreaMargins();
    static CanvasMargins GetSafeAreaMarginsForCanvas(float canvasScaleFactor);
    // Divided by the canvas's scale factor; by 1 without a canvas.
    static CanvasMargins GetSafeAreaMarginsForCanvas(const Platform::UI::Canvas::Canvas* canvas);
    // Half the screen's width and height, in pixels.
    static ScreenPoint GetScreenCenter();

    // Ends after the given real (unscaled) time on the main dispatcher's clock;
    // a negative or not-a-number time ends at once. The host is not used: the
    // wait outlives it, so callers check AsyncNodeGuard when they resume.
    static Platform::Async::Task<void> DelayRealtimeAsync(const Platform::Engine::Component* host,
                                                          float seconds);

    // Pictures downloaded as bytes. None for no bytes, a format other than PNG
    // or JPEG (WebP is reported as unsupported) or bytes that do not decode.
    // The texture has no mipmaps; the sprite covers it whole, pivot at the
    // centre, 100 pixels per unit.
    static std::shared_ptr<Platform::Render::Texture2D> DecodeImageFromBuffer(
        std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Platform::Render::Sprite> DecodeSpriteFromBuffer(
        std::span<const std::uint8_t> bytes);

    // Random picks, from the engine's uniform draw in [0, 1].
    static std::string GetRandomPlayerName();
    static int GetRandomItemFromDropRate(std::span<const float> rates);
    static std::string GetRandomItemFromItemRateList(std::span<const ItemRate> items);

    // Price texts ("100:g") and backend errors.
    static int GetAmountFromRaw(std::string_view price);
    static std::string GetAssetTypeFromRaw(std::string_view price);
    static std::string ExtractServerMessage(std::string_view raw,
                                            std::span<const std::string> extraKeys = {});

    // Labels and icons. Any of the label, image or node may be absent; what is
    // there is still set.
    static std::optional<SpritePath> GetAssetIcon(std::string_view assetType);
    // The label shows the price's amount, the image its currency's icon.
    static void SetPrice(std::string_view price, Platform::UI::Canvas::Text* label,
                         Platform::UI::Canvas::Image* image);
    // The label shows the amount, the image on the container's first child the asset's icon.
    static void SetAmountAndAssetIcon(int amount, std::string_view assetType,
                                      Platform::UI::Canvas::Text* label,
                                      Platform::Engine::Transform* iconContainer);
    // Whether the button reacts; its parent fades to half when it does not.
    static void SetActiveButton(Platform::UI::Canvas::Button* button, bool active);
    // The button's parent gets a canvas group (added when missing) at full
    // opacity when active and half when not. Nothing for a button without a parent.
    static void SetActiveButtonParentAlpha(Platform::UI::Canvas::Button* button, bool active);
    // The badge beside a player's name: hidden for a gender that is not shown,
    // else tinted (and given the resolved sprite) and shown.
    static void ApplyGender(std::string_view gender, Platform::UI::Canvas::Image* image);

    // Nodes.
    // Pivot and both anchors at the middle, no offset.
    static void SetNodeCenter(Platform::UI::Canvas::RectTransform* node);
    // The parent's child at index; none without a node, a parent or such a child.
    static Platform::Engine::Transform* GetSiblingByIndex(const Platform::Engine::Transform* node, int index);
    // Depth-first below node (never node itself): each child is tested before
    // its own subtree, children in sibling order. None without a node.
    static Platform::Engine::Transform* FindNodeByNameRecursive(const Platform::Engine::Transform* node,
                                                                std::string_view name);
    template <typename T>
    static T* FindComponentRecursive(const Platform::Engine::Transform* node);
    static void SetPositionObject(Platform::Engine::Transform* node,
                                  const Platform::Engine::Vector3& position, bool global);

    // Each element's text (strings as they are, other values as JSON, "null"
    // for null); a value that is not an array gives an empty list.
    static std::vector<std::string> ConvertToStringList(const nlohmann::json& sequence);

    // Toasts and the loading overlay, served by the installed presenter. The
    // message is translated when queued. With no presenter a toast is logged
    // as "[Toast] <text>" (never dropped) and there is no overlay.
    static constexpr const char* ToastLogPrefix = "[Toast] ";
    static void SpawnNotification(std::string_view message, float seconds);
    // The same for a text that came from outside (a server's error, a
    // player's name): shown as it is, never looked up as a key.
    static void SpawnLiteralNotification(std::string_view message, float seconds);
    static Platform::Engine::GameObject* SpawnLoadingScene();
    static void DestroyLoadingScene();
    static void DestroyLoadingSceneOnNextSceneChange();
    static Platform::Engine::GameObject* CurrentLoadingScene();
    // Not owned; none uninstalls. A presenter uninstalls itself when it goes.
    static void SetOverlayPresenter(IOverlayPresenter* presenter);
    static IOverlayPresenter* OverlayPresenter();
    // Called when the overlay is shown and removed; nothing sets them in the game.
    static void SetLoadingScreenReporters(std::function<void()> shown, std::function<void()> dismissed);
    static void ReportLoadingScreenShown();
    static void ReportLoadingScreenDismissed();
    // Clears both reporters; at subsystem registration.
    static void ResetLoadingReporterStatics();

    // Hooks. Nothing in the game installs a headphone detector: the answer is
    // then "no headphones". The clock is for tests; random draws come from the
    // engine's injectable random source.
    static void SetHeadphoneDetector(std::function<bool()> detector);
    static void SetEpochMillisecondsClock(std::function<std::int64_t()> clock);
    // Clears the hooks and restores the default device profile.
    static void ResetPlatformStatics();
    // Icons and gender badges have no sprites unless a resolver answers.
    static void SetAssetIconResolver(
        std::function<std::optional<SpritePath>(std::string_view assetType)> resolver);
    static void SetGenderSpriteResolver(
        std::function<std::optional<SpritePath>(std::string_view gender)> resolver);
    // Clears the icon and gender resolvers.
    static void ResetUiStatics();
    // Registers the logger, platform and UI resets in the first start-up phase,
    // so that nothing from an earlier run survives into the next boot.
    static void RegisterStartupResets();

private:
    static Platform::Engine::Transform* FindDescendant(
        const Platform::Engine::Transform* node,
        const std::function<bool(const Platform::Engine::Transform&)>& matches);
};

template <typename T>
T* Utils::FindComponentRecursive(const Platform::Engine::Transform* node) {
    const Platform::Engine::Transform* found = FindDescendant(
        node, [](const Platform::Engine::Transform& child) { return child.GetComponent<T>() != nullptr; });
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

}  // namespace Hobnook::Core
