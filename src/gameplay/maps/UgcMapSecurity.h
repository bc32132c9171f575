#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {
class IPreferenceStore;
}

namespace Hobnook::Gameplay::Maps {

// The static rules every user-map transfer passes before its bytes are
// trusted: which hosts may serve or receive map files, the check
// of a downloaded map JSON, and the removal of draft metadata before publish.
class UgcMapSecurity {
public:
    static constexpr const char* DownloadAllowlistPrefsKey = "HN_MapDownloadHostAllowlist";
    static constexpr const char* UploadAllowlistPrefsKey = "HN_MapUploadHostAllowlist";
    // The production storage domains, used when neither preference list is set:
    // the object store and the content-delivery network in front of it.
    static constexpr const char* BuiltInStorageSuffix = "s3.ap-southeast-1.amazonaws.com";
    static constexpr const char* BuiltInCdnSuffix = "cloudfront.net";
    // The empty map document a draft strip falls back to.
    static constexpr const char* EmptyMapDocument = "{\"objects\":[],\"deliver_rule\":{\"rules\":[]}}";

    // The preference store the host lists are read from (read only; nothing
    // here writes it). Null: no lists, only the built-in suffixes.
    static void SetPreferenceStore(Platform::Engine::IPreferenceStore* store);
    static Platform::Engine::IPreferenceStore* PreferenceStore();

    static bool IsHostAllowed(std::string_view host);
    static bool IsKnownCdnHost(std::string_view host);
    // The list rule alone: comma-separated entries, trimmed, empty ones
    // skipped; the host equals an entry or ends with "." + entry, ignoring case.
    static bool HostMatchesList(std::string_view host, std::string_view list);

    // Null when the JSON may be used, then normalizedJson is the input itself;
    // else an error text and normalizedJson is null.
    static std::optional<std::string> PreflightValidateMapJson(std::string_view mapJson,
                                                               std::optional<std::string>& normalizedJson);

    struct StripResult {
        // The JSON to publish; empty when refused.
        std::string json;
        // Set when the text cannot be published (it holds "_draft" but does
        // not parse, or the rewrite still carries the key): the publish stops.
        std::optional<std::string> error;
        bool Ok() const { return !error.has_value(); }
    };
    // A text holding the quoted key "_draft" is rewritten without its draft
    // block. Fail closed: one that does not parse is refused with a reason,
    // never turned into an empty map over the creator's map.
    static StripResult StripDraftMetadataFailClosed(std::string_view json);

private:
    static inline Platform::Engine::IPreferenceStore* _store = nullptr;
};

}  // namespace Hobnook::Gameplay::Maps
