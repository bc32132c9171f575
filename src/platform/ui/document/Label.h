#pragma once

#include "platform/ui/document/TextElement.h"

namespace Platform::UI::Document {

// A text that only shows.
class Label : public TextElement {
public:
    std::string TypeName() const override { return "Label"; }
};

}  // namespace Platform::UI::Document
