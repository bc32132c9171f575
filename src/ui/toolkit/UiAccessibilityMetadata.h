#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace HN::UI {

// What a control is for, for assistive tools; nothing in the game reads it yet.
class UiAccessibilityMetadata : public Platform::Engine::Component {
public:
    std::string Role = "button";
    std::string Label;
    std::string Hint;
    bool Disabled = false;

    // Role stays as it is.
    void Configure(std::string_view label, std::string_view hint = {}, bool disabled = false) {
        Label = std::string(label);
        Hint = std::string(hint);
        Disabled = disabled;
    }
};

}  // namespace HN::UI
