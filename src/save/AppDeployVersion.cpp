/*
 * Compares build numbers and picks the update link from the arguments alone, with no stored state.
 */
#include "save/AppDeployVersion.h"

#include "save/TextRules.h"

namespace Hobnook::Save {

bool AppDeployVersion::RequiresForceUpdate(int localBundle, int serverBundle) {
    return localBundle < serverBundle;
}

std::string AppDeployVersion::ResolveUpdateLink(std::string_view serverUpdateLink,
                                                std::string_view platformFallback) {
    const std::string_view link = TextRules::Trim(serverUpdateLink);
    if (!link.empty()) {
        // Copied because `link` is just a view, and the result may outlive the caller's text.
        return std::string(link);
    }
    return std::string(platformFallback);
}

}  // namespace Hobnook::Save
