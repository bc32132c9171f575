/*
 * Implements the shell's shared static helpers, most of them thin steps between the screens and
 * the engine, the logger or a rules class. Replaceable behaviour sits in static storage: the
 * device profile with its hooks, the sprite resolvers, and the overlay presenter with its
 * reporters. Setters fill these slots, and the helpers test a slot before use and fall back to a
 * default answer when it is empty. RegisterStartupResets hands the clearing of the logger, hooks,
 * resolvers and reporters to the start-up phases, so anything installed before that phase runs is
 * lost. Nothing here takes a lock.
 */
#include "core/Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppLogger.h"
#include "core/DropRateRules.h"
#include "core/GenderBadgeRules.h"
#include "core/IOverlayPresenter.h"
#include "core/Loc.h"
#include "core/ImageFormatRules.h"
#include "core/PriceText.h"
#include "core/ServerMessageRules.h"
#include "platform/async/Delay.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Random.h"
#include "platform/engine/StartupPhases.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Core {

namespace {

// Kept in one struct so that a reset can assign a fresh value and miss no member; a new hook added
// here is cleared without further code.
struct PlatformState {
    DeviceProfile device;
    std::function<bool()> headphoneDetector;
    std::function<std::int64_t()> epochClock;
};

// Built on the first call, so it can be used while other static objects are still being
// initialised.
PlatformState& State() {
    static PlatformState state;
    return state;
}

// Separate from PlatformState, so that the resolvers and the device hooks can be reset
// independently.
struct UiState {
    std::function<std::optional<SpritePath>(std::string_view)> assetIconResolver;
    std::function<std::optional<SpritePath>(std::string_view)> genderSpriteResolver;
};

UiState& Ui() {
    static UiState state;
    return state;
}

// A century: longer waits are kept finite so that the timer's due time cannot overflow.
constexpr double MaxDelayMilliseconds = 100.0 * 365.0 * 24.0 * 3600.0 * 1000.0;

// Turns seconds into whole milliseconds: 1.5 becomes 1500, and 0.0001 becomes 1 instead of 0. The
// float 0.1 is slightly more than a tenth, so it becomes 101.
std::chrono::milliseconds RealtimeDelay(float seconds) {
    const double milliseconds = static_cast<double>(seconds) * 1000.0;
    // Written as a negated comparison because any comparison with not-a-number is false; this way
    // such a value ends here and never reaches the integer cast. Infinity passes and is cut to the
    // maximum below.
    if (!(milliseconds > 0.0)) {
        return std::chrono::milliseconds(0);
    }
    // Rounded up, so that the wait never ends before the time asked for.
    return std::chrono::milliseconds(
        static_cast<std::int64_t>(std::ceil(std::min(milliseconds, MaxDelayMilliseconds))));
}

Platform::Engine::Color ColorOf(const Tint& tint) {
    return Platform::Engine::Color(tint.r, tint.g, tint.b, tint.a);
}

// The upper end 1 is included, so a caller that scales the draw to an index or a number has to cap
// the result itself.
double UniformDraw() {
    return std::clamp(static_cast<double>(Platform::Engine::Random::Value()), 0.0, 1.0);
}

// "Linux 6.1.0" -> "Linux".
std::string OperatingSystemFamily() {
    const std::string system = Platform::Engine::DeviceInfo::OperatingSystem();
    // Without a space find() returns npos, and substr then keeps the whole name.
    return system.substr(0, system.find(' '));
}

}  // namespace

// The logging functions below and the error reports of the other helpers all go through this one
// instance.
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

// Replaces the whole profile: a member the caller leaves unset takes the struct's default, not the
// previous value.
void Utils::SetDeviceProfile(DeviceProfile profile) {
    State().device = std::move(profile);
}

// The reference stays valid, but what it shows changes with SetDeviceProfile and
// ResetPlatformStatics; copy what must outlast them.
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

// Any platform that is neither Android nor iOS counts as "pc".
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
    // A missing or generic processor name is replaced by the system's: "Linux 6.1.0" gives "Linux
    // CPU".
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
    // An installed clock is taken at its word; its value is written out without conversion and
    // must already be in milliseconds.
    if (State().epochClock) {
        return std::to_string(State().epochClock());
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool Utils::IsHeadphoneConnected() {
    // The detector is asked on each call and its answer is not kept.
    return State().headphoneDetector ? State().headphoneDetector() : false;
}

PixelMargins Utils::GetDisplaySafeAreaMargins() {
    const DeviceProfile& device = Device();
    // The mobile flag comes from the engine while the sizes come from the profile, so a test of a
    // phone layout has to set up both.
    return SafeAreaMath::DisplayMargins(IsMobile(), device.screenWidth, device.screenHeight, device.safeArea);
}

CanvasMargins Utils::GetSafeAreaMarginsForCanvas(float canvasScaleFactor) {
    return SafeAreaMath::ForCanvas(GetDisplaySafeAreaMargins(), canvasScaleFactor);
}

CanvasMargins Utils::GetSafeAreaMarginsForCanvas(const Platform::UI::Canvas::Canvas* canvas) {
    return GetSafeAreaMarginsForCanvas(canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
}

// Converted to float before halving, so an odd size keeps its half: 1500 by 701 gives 750 and
// 350.5.
ScreenPoint Utils::GetScreenCenter() {
    return ScreenPoint{static_cast<float>(Device().screenWidth) / 2.0f,
                       static_cast<float>(Device().screenHeight) / 2.0f};
}

Platform::Async::Task<void> Utils::DelayRealtimeAsync(const Platform::Engine::Component* host,
                                                      float seconds) {
    (void)host;
    return Platform::Async::Delay(RealtimeDelay(seconds));
}

std::shared_ptr<Platform::Render::Texture2D> Utils::DecodeImageFromBuffer(
    std::span<const std::uint8_t> bytes) {
    // The format is read from the bytes themselves, so no file name or content type is needed.
    const std::string format = ImageFormatRules::DetectImageFormatFromBuffer(bytes);
    if (format.empty()) {
        return nullptr;
    }
    // Recognised on purpose ahead of the decoder, so that the log names the reason and not just a
    // failed picture.
    if (format == "webp") {
        AttentionLog("DecodeImageFromBuffer: WebP is not supported by the platform's image decoder");
        return nullptr;
    }
    // The decoder gives the texture the picture's own size.
    auto texture =
        std::make_shared<Platform::Render::Texture2D>(2, 2, Platform::Render::TextureFormat::RGBA32, false);
    // On failure the placeholder texture is released with its shared pointer and never reaches the
    // caller.
    if (!texture->LoadImage(bytes)) {
        return nullptr;
    }
    return texture;
}

std::shared_ptr<Platform::Render::Sprite> Utils::DecodeSpriteFromBuffer(std::span<const std::uint8_t> bytes) {
    std::shared_ptr<Platform::Render::Texture2D> texture = DecodeImageFromBuffer(bytes);
    if (texture == nullptr) {
        return nullptr;
    }
    // Measured before the texture is moved into the sprite, because the local pointer is empty
    // afterwards.
    const Platform::Engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                       static_cast<float>(texture->Height()));
    return Platform::Render::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, 100.0f);
}

std::string Utils::GetRandomPlayerName() {
    // A draw of 0.5 gives 500000. A draw of exactly 1 would give 1000000, a seventh digit, so it
    // is capped at 999999. Small numbers are not padded: 42 stays "Player 42".
    const int number = std::min(999999, static_cast<int>(UniformDraw() * 1000000.0));
    return "Player " + std::to_string(number);
}

int Utils::GetRandomItemFromDropRate(std::span<const float> rates) {
    return DropRateRules::PickIndex(rates, UniformDraw());
}

// Draws one item by weight. An empty list and a list without a usable rate both log an error and
// return an empty text, so callers have to be ready for no item.
std::string Utils::GetRandomItemFromItemRateList(std::span<const ItemRate> items) {
    if (items.empty()) {
        ErrorLog("Input item_rate_list is null or empty.");
        return "";
    }
    // Copied in list order, one rate per item and none left out, so the picked index is also the
    // item's index.
    std::vector<float> rates;
    rates.reserve(items.size());
    for (const ItemRate& item : items) {
        rates.push_back(item.rate);
    }
    const int index = DropRateRules::PickIndex(rates, UniformDraw());
    // A negative index means that nothing could be picked; it has to be caught before the cast to
    // an unsigned index below.
    if (index < 0) {
        ErrorLog("No valid drop rates found in item_rate_list.");
        return "";
    }
    return items[static_cast<std::size_t>(index)].item;
}

// An unreadable amount silently becomes 0, so the result cannot tell a price of zero from a bad
// one; PriceText::Amount can.
int Utils::GetAmountFromRaw(std::string_view price) {
    return PriceText::Amount(price).value_or(0);
}

std::string Utils::GetAssetTypeFromRaw(std::string_view price) {
    const std::optional<std::string> currency = PriceText::Currency(price);
    // Unlike the amount, a missing currency is logged, together with the raw text.
    if (!currency.has_value()) {
        ErrorLog("Utils: Invalid raw amount format: " + std::string(price));
        return "";
    }
    return *currency;
}

std::string Utils::ExtractServerMessage(std::string_view raw, std::span<const std::string> extraKeys) {
    return ServerMessageRules::ExtractServerMessage(raw, extraKeys);
}

std::optional<SpritePath> Utils::GetAssetIcon(std::string_view assetType) {
    if (!Ui().assetIconResolver) {
        return std::nullopt;
    }
    return Ui().assetIconResolver(assetType);
}

// Label and image are handled independently. The currency is read even when there is no image, so
// a malformed price is logged either way.
void Utils::SetPrice(std::string_view price, Platform::UI::Canvas::Text* label,
                     Platform::UI::Canvas::Image* image) {
    if (label != nullptr) {
        label->text = std::to_string(GetAmountFromRaw(price));
    }
    const std::optional<SpritePath> icon = GetAssetIcon(GetAssetTypeFromRaw(price));
    // Without a resolved icon the image keeps the sprite it already had.
    if (image != nullptr && icon.has_value()) {
        image->sprite = *icon;
    }
}

void Utils::SetAmountAndAssetIcon(int amount, std::string_view assetType, Platform::UI::Canvas::Text* label,
                                  Platform::Engine::Transform* iconContainer) {
    if (label != nullptr) {
        label->text = std::to_string(amount);
    }
    const std::optional<SpritePath> icon = GetAssetIcon(assetType);
    // The image has to sit on the first child itself; a missing container, child or image just
    // leaves the icon unset.
    const Platform::Engine::Transform* firstChild =
        iconContainer != nullptr ? iconContainer->GetChild(0) : nullptr;
    auto* image = firstChild != nullptr ? firstChild->GetComponent<Platform::UI::Canvas::Image>() : nullptr;
    if (image != nullptr && icon.has_value()) {
        image->sprite = *icon;
    }
}

void Utils::SetActiveButton(Platform::UI::Canvas::Button* button, bool active) {
    if (button == nullptr) {
        return;
    }
    button->interactable = active;
    SetActiveButtonParentAlpha(button, active);
}

void Utils::SetActiveButtonParentAlpha(Platform::UI::Canvas::Button* button, bool active) {
    const Platform::Engine::Transform* parent = button != nullptr ? button->GetTransform().Parent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    Platform::Engine::GameObject& parentObject = parent->GetGameObject();
    // A group added by an earlier call is found again here, so repeated toggling does not stack up
    // groups.
    auto* group = parentObject.GetComponent<Platform::UI::Canvas::CanvasGroup>();
    if (group == nullptr) {
        group = parentObject.AddComponent<Platform::UI::Canvas::CanvasGroup>();
    }
    group->SetAlpha(active ? 1.0f : 0.5f);
}

// Sets up the badge completely before showing it. A hidden badge returns early and keeps its old
// sprite and tint, which the next visible gender overwrites as far as it has values for them.
void Utils::ApplyGender(std::string_view gender, Platform::UI::Canvas::Image* image) {
    if (image == nullptr) {
        return;
    }
    const GenderBadge badge = GenderBadgeRules::Resolve(gender);
    if (!badge.visible) {
        image->GetGameObject().SetActive(false);
        return;
    }
    // The tint is applied even when no sprite is found; the image then keeps its current sprite.
    if (Ui().genderSpriteResolver) {
        if (const std::optional<SpritePath> sprite = Ui().genderSpriteResolver(gender)) {
            image->sprite = *sprite;
        }
    }
    image->color = ColorOf(badge.tint);
    // Needed even for an image that was never hidden by the caller, since an earlier gender may
    // have switched the object off.
    image->GetGameObject().SetActive(true);
}

void Utils::SetNodeCenter(Platform::UI::Canvas::RectTransform* node) {
    if (node == nullptr) {
        return;
    }
    const Platform::Engine::Vector2 middle(0.5f, 0.5f);
    node->SetPivot(middle);
    node->SetAnchors(middle, middle);
    // Cleared last, after the pivot and the anchors are in place.
    node->SetAnchoredPosition({0.0f, 0.0f});
}

// The index counts all of the parent's children, the node included, so the node's own index
// returns the node itself.
Platform::Engine::Transform* Utils::GetSiblingByIndex(const Platform::Engine::Transform* node, int index) {
    const Platform::Engine::Transform* parent = node != nullptr ? node->Parent() : nullptr;
    return parent != nullptr ? parent->GetChild(index) : nullptr;
}

// Shared by the name search and the component search. It stops at the first match: with children A
// and C, and B below A, the order is A, B, C, so a match in B hides one in C. The recursion goes
// as deep as the node tree.
Platform::Engine::Transform* Utils::FindDescendant(
    const Platform::Engine::Transform* node,
    const std::function<bool(const Platform::Engine::Transform&)>& matches) {
    if (node == nullptr) {
        return nullptr;
    }
    for (Platform::Engine::Transform* child : node->Children()) {
        if (matches(*child)) {
            return child;
        }
        if (Platform::Engine::Transform* found = FindDescendant(child, matches)) {
            return found;
        }
    }
    return nullptr;
}

Platform::Engine::Transform* Utils::FindNodeByNameRecursive(const Platform::Engine::Transform* node,
                                                            std::string_view name) {
    // The view is captured without a copy, which holds because the search finishes before this
    // call returns.
    return FindDescendant(node,
                          [name](const Platform::Engine::Transform& child) { return child.Name() == name; });
}

void Utils::SetPositionObject(Platform::Engine::Transform* node, const Platform::Engine::Vector3& position,
                              bool global) {
    if (node == nullptr) {
        return;
    }
    if (global) {
        node->SetPosition(position);
    } else {
        node->SetLocalPosition(position);
    }
}

std::vector<std::string> Utils::ConvertToStringList(const nlohmann::json& sequence) {
    std::vector<std::string> texts;
    if (!sequence.is_array()) {
        return texts;
    }
    texts.reserve(sequence.size());
    for (const nlohmann::json& element : sequence) {
        // Strings are taken directly because dump() would wrap them in quotes. An array of "a", 1
        // and null gives the texts a, 1 and null.
        texts.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    }
    return texts;
}

// An empty function removes the detector again.
void Utils::SetHeadphoneDetector(std::function<bool()> detector) {
    State().headphoneDetector = std::move(detector);
}

// Affects only the epoch text above; delays do not read this clock.
void Utils::SetEpochMillisecondsClock(std::function<std::int64_t()> clock) {
    State().epochClock = std::move(clock);
}

void Utils::ResetPlatformStatics() {
    State() = PlatformState{};
}

void Utils::SetAssetIconResolver(
    std::function<std::optional<SpritePath>(std::string_view assetType)> resolver) {
    Ui().assetIconResolver = std::move(resolver);
}

void Utils::SetGenderSpriteResolver(
    std::function<std::optional<SpritePath>(std::string_view gender)> resolver) {
    Ui().genderSpriteResolver = std::move(resolver);
}

void Utils::ResetUiStatics() {
    Ui() = UiState{};
}

// Only registers the resets; they run when the phase does. The installed overlay presenter is not
// among them and stays until SetOverlayPresenter replaces it.
void Utils::RegisterStartupResets() {
    using Platform::Engine::StartupPhase;
    using Platform::Engine::StartupPhases;
    // The logger is looked up when the reset runs, not at registration.
    StartupPhases::Register(StartupPhase::SubsystemRegistration, "Utils.ResetLoggingStatics",
                            [] { Logger().ResetLoggingStatics(); });
    StartupPhases::Register(StartupPhase::SubsystemRegistration, "Utils.ResetPlatformStatics",
                            [] { ResetPlatformStatics(); });
    StartupPhases::Register(StartupPhase::SubsystemRegistration, "Utils.ResetUiStatics",
                            [] { ResetUiStatics(); });
    StartupPhases::Register(StartupPhase::SubsystemRegistration, "Utils.ResetLoadingReporterStatics",
                            [] { ResetLoadingReporterStatics(); });
}

namespace {

// A plain pointer checked before each use; whoever installs the presenter has to keep it alive
// until it is uninstalled.
IOverlayPresenter* g_overlayPresenter = nullptr;
std::function<void()> g_loadingShownReporter;
std::function<void()> g_loadingDismissedReporter;

}  // namespace

void Utils::SpawnNotification(std::string_view message, float seconds) {
    // Translated before the presenter is checked, so the log fallback shows the same text as the
    // toast would.
    const std::string text = Loc::Tr(message);
    if (g_overlayPresenter == nullptr) {
        Log(std::string(ToastLogPrefix) + text);
        return;
    }
    g_overlayPresenter->EnqueueNotification(text, seconds);
}

void Utils::SpawnLiteralNotification(std::string_view message, float seconds) {
    // Skips Loc::Tr, so outside text that happens to equal a translation key is not replaced.
    const std::string text(message);
    if (g_overlayPresenter == nullptr) {
        Log(std::string(ToastLogPrefix) + text);
        return;
    }
    g_overlayPresenter->EnqueueNotification(text, seconds);
}

// Returns null without a presenter, so callers must check the result before using the scene.
Platform::Engine::GameObject* Utils::SpawnLoadingScene() {
    if (g_overlayPresenter == nullptr) {
        AttentionLog("No overlay presenter installed; no loading scene shown");
        return nullptr;
    }
    return g_overlayPresenter->SpawnLoadingScene();
}

void Utils::DestroyLoadingScene() {
    if (g_overlayPresenter == nullptr) {
        AttentionLog("No loading scene to destroy");
        return;
    }
    g_overlayPresenter->DestroyLoadingScene();
}

void Utils::DestroyLoadingSceneOnNextSceneChange() {
    if (g_overlayPresenter == nullptr) {
        AttentionLog("No loading scene to destroy after scene change");
        return;
    }
    g_overlayPresenter->DestroyLoadingSceneOnNextSceneChange();
}

// A plain query: unlike the spawn and destroy calls, it logs nothing when no presenter is
// installed.
Platform::Engine::GameObject* Utils::CurrentLoadingScene() {
    return g_overlayPresenter != nullptr ? g_overlayPresenter->CurrentLoadingScene() : nullptr;
}

void Utils::SetOverlayPresenter(IOverlayPresenter* presenter) { g_overlayPresenter = presenter; }

IOverlayPresenter* Utils::OverlayPresenter() { return g_overlayPresenter; }

// Replaces both reporters at once; an empty function switches that one off.
void Utils::SetLoadingScreenReporters(std::function<void()> shown, std::function<void()> dismissed) {
    g_loadingShownReporter = std::move(shown);
    g_loadingDismissedReporter = std::move(dismissed);
}

// The loading scene functions above do not call this themselves; reporting is a separate step for
// whoever shows the overlay.
void Utils::ReportLoadingScreenShown() {
    if (g_loadingShownReporter) {
        g_loadingShownReporter();
    }
}

void Utils::ReportLoadingScreenDismissed() {
    if (g_loadingDismissedReporter) {
        g_loadingDismissedReporter();
    }
}

void Utils::ResetLoadingReporterStatics() {
    g_loadingShownReporter = nullptr;
    g_loadingDismissedReporter = nullptr;
}

}  // namespace Hobnook::Core
