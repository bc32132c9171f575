#pragma once

#include "platform/ui/document/PanelSettings.h"

namespace HN::UI {

// The panel settings every document screen and popup starts from; each gets
// its own copy to change its scale and sort order.
class RuntimePanelSettings {
public:
    static constexpr const char* ResourcePath = "UI/RuntimePanelSettings";

    // A new copy; throws std::logic_error naming the resource when it is missing.
    static Platform::UI::Document::PanelSettings Create();
};

}  // namespace HN::UI
