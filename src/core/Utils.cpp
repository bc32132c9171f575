#include "core/Utils.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/AppLogger.h"
#include "core/DropRateRules.h"
#include "core/PriceText.h"
#include "core/ServerMessageRules.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Random.h"

namespace Hobnook::Core {

namespace {

struct PlatformState {
    DeviceProfile device;
    std::function<bool()> headphoneDetector;
    std::function<std::int64_t()> epochClock;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

double UniformDraw() {
    return std::clamp(static_cast<double>(Platform::Engine::Random::Value()), 0.0, 1.0);
}

// "Linux 6.1.0" -> "Linux".
std::string OperatingSystemFamily() {
    const std::string system = Platform::Engine::DeviceInfo::OperatingSystem();
    return system.substr(0, system.find(' '));
}

}  // namespace

AppLogger& Utils::Logger() {
    return AppLogger::Shared();
}
void Utils::Log(std::string_view message, std::string_view tag) {
    Logger().Log(message, tag);
}
void Utils::Print(std::string_view message) {
    Logger().Print(message);
}
void Utils::GreenLog(std::string_view message, std::string_view tag) {
    Logger().GreenLog(message, tag);
}
void Utils::PurpleLog(std::string_view message, std::string_view tag) {
    Logger().PurpleLog(message, tag);
}
void Utils::AttentionLog(std::string_view message, std::string_view tag) {
    Logger().AttentionLog(message, tag);
}
void Utils::ErrorLog(std::string_view message, std::string_view tag) {
    Logger().ErrorLog(message, tag);
}
void Utils::ServerErrorLog(std::string_view message, std::string_view tag) {
    Logger().ServerErrorLog(message, tag);
}

void Utils::SetDeviceProfile(DeviceProfile profile) {
    State().device = std::move(profile);
}

const DeviceProfile& Utils::Device() {
    return State().device;
}

bool Utils::IsAndroid() {
    return Platform::Engine::Application::Platform() == Platform::Engine::RuntimePlatform::Android;
}

bool Utils::IsIos() {
    return Platform::Engine::Application::Platform() == Platform::Engine::RuntimePlatform::IPhone;
}

bool Utils::IsMobile() {
    return IsAndroid() || IsIos();
}

std::string Utils::GetPlatform() {
    if (IsAndroid()) {
        return "android";
    }
    return IsIos() ? "ios" : "pc";
}

bool Utils::IsDedicatedServer() {
    return Platform::Engine::Application::IsBatchMode();
}

std::string Utils::GetChipName() {
    const std::string& processor = Device().processorType;
    if (processor.empty() || processor == "Generic CPU") {
        return OperatingSystemFamily() + " CPU";
    }
    return processor;
}

std::string Utils::GetDeviceId() {
    return Platform::Engine::DeviceInfo::UniqueIdentifier();
}

std::string Utils::GetAudioOutputDevice() {
    return Device().speakerMode;
}

std::string Utils::GetMilliTimeSinceEpochAsStringUid() {
    if (State().epochClock) {
        return std::to_string(State().epochClock());
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool Utils::IsHeadphoneConnected() {
    return State().headphoneDetector ? State().headphoneDetector() : false;
}

PixelMargins Utils::GetDisplaySafeAreaMargins() {
    const DeviceProfile& device = Device();
    return SafeAreaMath::DisplayMargins(IsMobile(), device.screenWidth, device.screenHeight, device.safeArea);
}

CanvasMargins Utils::GetSafeAreaMarginsForCanvas(float canvasScaleFactor) {
    return SafeAreaMath::ForCanvas(GetDisplaySafeAreaMargins(), canvasScaleFactor);
}

ScreenPoint Utils::GetScreenCenter() {
    return ScreenPoint{static_cast<float>(Device().screenWidth) / 2.0f,
                       static_cast<float>(Device().screenHeight) / 2.0f};
}

std::string Utils::GetRandomPlayerName() {
    const int number = std::min(999999, static_cast<int>(UniformDraw() * 1000000.0));
    return "Player " + std::to_string(number);
}

int Utils::GetRandomItemFromDropRate(std::span<const float> rates) {
    return DropRateRules::PickIndex(rates, UniformDraw());
}

std::string Utils::GetRandomItemFromItemRateList(std::span<const ItemRate> items) {
    if (items.empty()) {
        ErrorLog("Input item_rate_list is null or empty.");
        return "";
    }
    std::vector<float> rates;
    rates.reserve(items.size());
    for (const ItemRate& item : items) {
        rates.push_back(item.rate);
    }
    const int index = DropRateRules::PickIndex(rates, UniformDraw());
    if (index < 0) {
        ErrorLog("No valid drop rates found in item_rate_list.");
        return "";
    }
    return items[static_cast<std::size_t>(index)].item;
}

int Utils::GetAmountFromRaw(std::string_view price) {
    return PriceText::Amount(price).value_or(0);
}

std::string Utils::GetAssetTypeFromRaw(std::string_view price) {
    const std::optional<std::string> currency = PriceText::Currency(price);
    if (!currency.has_value()) {
        ErrorLog("Utils: Invalid raw amount format: " + std::string(price));
        return "";
    }
    return *currency;
}

std::string Utils::ExtractServerMessage(std::string_view raw, std::span<const std::string> extraKeys) {
    return ServerMessageRules::ExtractServerMessage(raw, extraKeys);
}

void Utils::SetHeadphoneDetector(std::function<bool()> detector) {
    State().headphoneDetector = std::move(detector);
}

void Utils::SetEpochMillisecondsClock(std::function<std::int64_t()> clock) {
    State().epochClock = std::move(clock);
}

void Utils::ResetPlatformStatics() {
    State() = PlatformState{};
}

}  // namespace Hobnook::Core
