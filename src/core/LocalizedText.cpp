/*
 * Rebuilds one label's text from a recorded binding. Each Set method replaces the previous inputs
 * and mode, subscribes to locale changes and applies at once; after that the locale handler and
 * OnEnable call Apply again, which picks its input by mode. Inputs and mode therefore have to
 * change together. Subscribe and Unsubscribe share _localeToken, where a value below 0 means that
 * no handler is registered.
 */
#include "core/LocalizedText.h"

#include <memory>
#include <utility>

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Core {

LocalizedText::~LocalizedText() {
    // A component destroyed before it ever woke (an inactive object) gets no
    // OnDestroy, so the handler is dropped here as well.
    Unsubscribe();
}

// Looks the component up again as long as the handle is empty, so a Text added later is still
// found; null when the object has none.
Platform::UI::Canvas::Text* LocalizedText::Label() {
    if (!_label) {
        _label = GetComponent<Platform::UI::Canvas::Text>();
    }
    return _label.Get();
}

// Leaves mode and localizationKey alone, so each caller sets both right after.
void LocalizedText::ClearInputs() {
    _formatArgs.clear();
    _sampleValues.clear();
    _builder = nullptr;
}

void LocalizedText::SetKey(std::string_view key) {
    ClearInputs();
    mode = BindMode::Key;
    localizationKey = std::string(key);
    Label();
    Subscribe();
    Apply();
}

void LocalizedText::SetFormat(std::string_view key, std::vector<FormatArg> args) {
    ClearInputs();
    mode = BindMode::Format;
    localizationKey = std::string(key);
    _formatArgs = std::move(args);
    Label();
    Subscribe();
    Apply();
}

void LocalizedText::SetSample(std::string_view sampleKey, std::vector<int> values) {
    ClearInputs();
    mode = BindMode::Sample;
    localizationKey = std::string(sampleKey);
    _sampleValues = std::move(values);
    Label();
    Subscribe();
    Apply();
}

void LocalizedText::SetDynamic(Builder builder) {
    ClearInputs();
    mode = BindMode::Dynamic;
    localizationKey.clear();
    // With an empty function Apply would return early and the earlier binding's text would stay;
    // the substitute blanks the label instead.
    _builder = builder ? std::move(builder) : Builder([] { return std::string(); });
    Label();
    Subscribe();
    Apply();
}

void LocalizedText::Apply() {
    Platform::UI::Canvas::Text* label = Label();
    if (label == nullptr) {
        return;
    }
    switch (mode) {
        case BindMode::Format:
            if (localizationKey.empty()) {
                return;
            }
            label->text = Loc::Tr(localizationKey, std::span<const FormatArg>(_formatArgs));
            return;
        case BindMode::Sample:
            if (localizationKey.empty()) {
                return;
            }
            label->text = Loc::TrSample(localizationKey, std::span<const int>(_sampleValues));
            return;
        case BindMode::Dynamic:
            if (!_builder) {
                return;
            }
            label->text = _builder();
            return;
        case BindMode::Key:
        // The mode field is public, so a value outside the enum is treated as a plain key.
        default:
            if (localizationKey.empty()) {
                return;
            }
            label->text = Loc::Tr(localizationKey);
            return;
    }
}

void LocalizedText::Subscribe() {
    // Rebinding and re-enabling both come through here; the check keeps it to one handler per
    // component.
    if (_localeToken >= 0) {
        return;
    }
    // The handler checks the component's life: the manager outlives every scene.
    std::weak_ptr<Platform::Engine::ObjectLife> life = Life();
    _localeToken = LocalizationManager::Shared().AddLocaleChangedHandler([this, life](const std::string&) {
        const std::shared_ptr<Platform::Engine::ObjectLife> alive = life.lock();
        if (alive != nullptr && alive->alive) {
            Apply();
        }
    });
}

void LocalizedText::Unsubscribe() {
    if (_localeToken < 0) {
        return;
    }
    LocalizationManager::Shared().RemoveLocaleChangedHandler(_localeToken);
    // Resetting the token makes a repeated call harmless, as when the destructor follows
    // OnDestroy, and lets the next OnEnable subscribe afresh.
    _localeToken = -1;
}

void LocalizedText::Awake() {
    Label();
}

void LocalizedText::OnEnable() {
    // A label hidden during a language change shows the new language once shown.
    Subscribe();
    Apply();
}

void LocalizedText::OnDisable() {
    Unsubscribe();
}

void LocalizedText::OnDestroy() {
    Unsubscribe();
}

}  // namespace Hobnook::Core
