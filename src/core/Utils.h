#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/SafeAreaMath.h"

namespace Hobnook::Core {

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

// The shell's shared helpers: the app logger's operations (see AppLogger),
// platform and device queries, random picks, price texts and backend errors.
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
    // Half the screen's width and height, in pixels.
    static ScreenPoint GetScreenCenter();

    // Random picks, from the engine's uniform draw in [0, 1].
    static std::string GetRandomPlayerName();
    static int GetRandomItemFromDropRate(std::span<const float> rates);
    static std::string GetRandomItemFromItemRateList(std::span<const ItemRate> items);

    // Price texts ("100:g") and backend errors.
    static int GetAmountFromRaw(std::string_view price);
    static std::string GetAssetTypeFromRaw(std::string_view price);
    static std::string ExtractServerMessage(std::string_view raw,
                                            std::span<const std::string> extraKeys = {});

    // Hooks. Nothing in the game installs a headphone detector: the answer is
    // then "no headphones". The clock is for tests; random draws come from the
    // engine's injectable random source.
    static void SetHeadphoneDetector(std::function<bool()> detector);
    static void SetEpochMillisecondsClock(std::function<std::int64_t()> clock);
    // Clears the hooks and restores the default device profile.
    static void ResetPlatformStatics();
};

}  // namespace Hobnook::Core
