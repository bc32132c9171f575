/*
 * Gives UI code static access to translations. The lookups forward to the shared
 * LocalizationManager and return a finished text. The bindings instead store a key, arguments or a
 * builder in the label's LocalizedText, which BindingOf finds or adds. BindButton and BindPrefix
 * add no binding kind of their own: they go through Bind and BindDynamic.
 */
#include "core/Loc.h"

#include "core/LocalizationManager.h"
#include "core/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Core {

std::string Loc::Tr(std::string_view key) {
    return LocalizationManager::Shared().Tr(key);
}

std::string Loc::Tr(std::string_view key, std::span<const FormatArg> args) {
    return LocalizationManager::Shared().Tr(key, args);
}

std::string Loc::Tr(std::string_view key, std::initializer_list<FormatArg> args) {
    return LocalizationManager::Shared().Tr(key, args);
}

std::string Loc::TrSample(std::string_view sampleKey, std::span<const int> values) {
    return LocalizationManager::Shared().TrSample(sampleKey, values);
}

// The span only points into the list, which lives until the caller's full expression ends, so it
// is valid during the call but must not be kept.
std::string Loc::TrSample(std::string_view sampleKey, std::initializer_list<int> values) {
    return LocalizationManager::Shared().TrSample(sampleKey,
                                                  std::span<const int>(values.begin(), values.size()));
}

std::string Loc::Locale() {
    return LocalizationManager::Shared().CurrentLocale();
}

void Loc::SetLocale(std::string_view localeCode) {
    LocalizationManager::Shared().SetLocale(localeCode);
}

namespace {

// Reuses the component a label already has, so binding the same label again changes its one
// LocalizedText instead of adding a second that would compete for the text.
LocalizedText& BindingOf(Platform::UI::Canvas::Text& label) {
    if (LocalizedText* existing = label.GetComponent<LocalizedText>()) {
        return *existing;
    }
    return *label.GetGameObject().AddComponent<LocalizedText>();
}

}  // namespace

// A null label passes straight through, so the call can wrap a lookup that may find nothing.
Platform::UI::Canvas::Text* Loc::Bind(Platform::UI::Canvas::Text* label, std::string_view key) {
    if (label != nullptr) {
        BindingOf(*label).SetKey(key);
    }
    return label;
}

Platform::UI::Canvas::Text* Loc::BindFormat(Platform::UI::Canvas::Text* label, std::string_view key,
                                            std::vector<FormatArg> args) {
    if (label != nullptr) {
        BindingOf(*label).SetFormat(key, std::move(args));
    }
    return label;
}

Platform::UI::Canvas::Text* Loc::BindSample(Platform::UI::Canvas::Text* label, std::string_view sampleKey,
                                            std::vector<int> values) {
    if (label != nullptr) {
        BindingOf(*label).SetSample(sampleKey, std::move(values));
    }
    return label;
}

// The builder may run again on a language change, long after this call, so whatever it captures
// must still be valid then.
Platform::UI::Canvas::Text* Loc::BindDynamic(Platform::UI::Canvas::Text* label,
                                             std::function<std::string()> builder) {
    if (label != nullptr) {
        BindingOf(*label).SetDynamic(std::move(builder));
    }
    return label;
}

void Loc::BindButton(Platform::Engine::Component* buttonRoot, std::string_view key) {
    if (buttonRoot == nullptr) {
        return;
    }
    // The true includes inactive objects, so a hidden button can be bound before it is shown. A
    // root without a label is left as it is.
    if (auto* label = buttonRoot->GetComponentInChildren<Platform::UI::Canvas::Text>(true)) {
        Bind(label, key);
    }
}

Platform::UI::Canvas::Text* Loc::BindPrefix(Platform::UI::Canvas::Text* label, std::string_view prefixKey,
                                            std::string_view suffix) {
    // The lambda owns copies of both texts, because the views may be gone when it runs again. Tr
    // is called inside it, so each run translates the prefix in the locale of that moment.
    return BindDynamic(label, [prefix = std::string(prefixKey), tail = std::string(suffix)] {
        return Tr(prefix) + tail;
    });
}

}  // namespace Hobnook::Core
