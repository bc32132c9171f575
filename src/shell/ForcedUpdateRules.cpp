/*
 * Turns one platform's member of the server configuration into a decision to force an update, or
 * into none. Evaluate picks the member by platform, has BundleOf read the required build from it
 * and lets AppDeployVersion compare that with the local build. Only when an update is required
 * does it read the link, which SafeUpdateLink then checks. Nothing is stored between calls.
 */
#include "shell/ForcedUpdateRules.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/engine/AsciiText.h"
#include "save/AppDeployVersion.h"

namespace Hobnook::Core {

namespace {

using Json = nlohmann::ordered_json;
using Platform::Engine::AsciiText;

// A missing or null bundle counts as the local build, so it asks for nothing newer; a present but
// unreadable one gives none.
std::optional<int> BundleOf(const Json& member, int localBundle) {
    const auto found = member.find("bundle");
    if (found == member.end() || found->is_null()) {
        return localBundle;
    }
    if (found->is_number_integer()) {
        // Read as 64 bits first, so that 3000000000 fails the range check instead of being
        // narrowed to a wrong int.
        const std::int64_t value = found->get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        return std::nullopt;
    }
    if (found->is_string()) {
        const std::string text(AsciiText::Trim(found->get_ref<const std::string&>()));
        try {
            std::size_t used = 0;
            const int value = std::stoi(text, &used);
            // std::stoi stops at the first character it can't use: "12a" gives 12 with used 2
            // against size 3, and is refused. Empty or overflowing text throws and also ends as
            // none.
            if (used == text.size()) {
                return value;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ForcedUpdateRules::SafeUpdateLink(std::string_view serverLink, std::string_view fallbackLink) {
    const std::string resolved = Save::AppDeployVersion::ResolveUpdateLink(serverLink, fallbackLink);
    const std::string lowered = AsciiText::ToLower(resolved);
    const std::string_view scheme = "https://";
    // The scheme is matched on the lowered copy, so capitals pass while the link returned keeps
    // its own case; a bare scheme with nothing after it fails the size test.
    const bool https = lowered.size() > scheme.size() && lowered.compare(0, scheme.size(), scheme) == 0 &&
                       resolved.find_first_of(" \t\r\n") == std::string::npos;
    return https ? resolved : std::string(fallbackLink);
}

std::optional<ForcedUpdateRules::Decision> ForcedUpdateRules::Evaluate(const Json* data, StorePlatform platform,
                                                                       int localBundle,
                                                                       std::string_view fallbackLink) {
    if (data == nullptr || !data->is_object() || platform == StorePlatform::Other) {
        return std::nullopt;
    }
    const char* key = platform == StorePlatform::Android ? "android" : "ios";
    const auto member = data->find(key);
    if (member == data->end() || !member->is_object()) {
        return std::nullopt;
    }
    const std::optional<int> serverBundle = BundleOf(*member, localBundle);
    if (!serverBundle || !Save::AppDeployVersion::RequiresForceUpdate(localBundle, *serverBundle)) {
        return std::nullopt;
    }
    std::string serverLink;
    const auto link = member->find("updateLink");
    if (link != member->end() && link->is_string()) {
        serverLink = link->get<std::string>();
    }
    Decision decision;
    decision.platformName = platform == StorePlatform::Android ? "Android" : "iOS";
    decision.localBundle = localBundle;
    decision.serverBundle = *serverBundle;
    decision.updateLink = SafeUpdateLink(serverLink, fallbackLink);
    return decision;
}

}  // namespace Hobnook::Core
