/*
 * Loads the shared panel settings resource and hands out copies of it.
 */
#include "ui/toolkit/RuntimePanelSettings.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/ResourceStore.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI {

Platform::UI::Document::PanelSettings RuntimePanelSettings::Create() {
    const std::shared_ptr<const Platform::UI::Document::PanelSettings> shared =
        HNUIAssets::Store().LoadData<Platform::UI::Document::PanelSettings>(ResourcePath);
    if (shared == nullptr) {
        throw std::logic_error(std::string("Panel settings resource '") + ResourcePath + "' is missing");
    }
    // Returned by value, so a caller's changes to scale or sort order never reach the shared
    // resource.
    return *shared;
}

}  // namespace HN::UI
