#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormatArg.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Text;
}

namespace Hobnook::Core {

// Sits on a text label's object and remembers how the label's text is made, so
// that the label re-translates on every locale change without its screen doing
// anything. One per label: a later binding replaces the earlier one.
class LocalizedText : public Platform::Engine::Component {
public:
    enum class BindMode : int { Key = 0, Format = 1, Sample = 2, Dynamic = 3 };
    using Builder = std::function<std::string()>;

    // May be preset on a label built without code; shown when the component is enabled.
    std::string localizationKey;
    BindMode mode = BindMode::Key;

    ~LocalizedText() override;

    const std::string& LocalizationKey() const { return localizationKey; }
    BindMode Mode() const { return mode; }

    void SetKey(std::string_view key);
    void SetFormat(std::string_view key, std::vector<FormatArg> args);
    void SetSample(std::string_view sampleKey, std::vector<int> values);
    // An absent builder counts as one that returns the empty string.
    void SetDynamic(Builder builder);
    // Makes the text now; a binding without what it needs leaves the label as it is.
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::UI::Canvas::Text* Label();
    void ClearInputs();
    void Subscribe();
    void Unsubscribe();

    Platform::Engine::Handle<Platform::UI::Canvas::Text> _label;
    std::vector<FormatArg> _formatArgs;
    std::vector<int> _sampleValues;
    Builder _builder;
    int _localeToken = -1;
};

}  // namespace Hobnook::Core
