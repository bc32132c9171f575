/*
 * Decides which hosts may serve map files, whether a map text may be used, and how draft metadata
 * is taken out before publishing. Host checks fall from the download list to the upload list to
 * the built-in suffixes, and the first that is set decides alone. Both JSON paths read the text
 * through MapDocument and report a refusal as text instead of throwing it away. The preference
 * store is a static pointer shared by the host checks.
 */
#include "gameplay/maps/UgcMapSecurity.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapValidator.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/PreferenceStore.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

namespace {

// A missing store and a missing key both read as an empty list, which sends the caller on to its
// next source.
std::string ReadList(const char* key) {
    Platform::Engine::IPreferenceStore* store = UgcMapSecurity::PreferenceStore();
    if (store == nullptr || !store->HasKey(key)) {
        return {};
    }
    return store->GetString(key, "");
}

bool EndsWithDotEntry(std::string_view host, std::string_view entry) {
    // Room for the entry and a dot keeps at - 1 within the host. For "eu.maps.example.org" and
    // "maps.example.org", at is 3 and host[2] is the dot.
    if (host.size() < entry.size() + 1) {
        return false;
    }
    const std::size_t at = host.size() - entry.size();
    return host[at - 1] == '.' && AsciiText::EqualsIgnoringCase(host.substr(at), entry);
}

}  // namespace

// The pointer is borrowed: the caller must keep the store alive or set null before destroying it.
void UgcMapSecurity::SetPreferenceStore(Platform::Engine::IPreferenceStore* store) { _store = store; }

Platform::Engine::IPreferenceStore* UgcMapSecurity::PreferenceStore() { return _store; }

bool UgcMapSecurity::HostMatchesList(std::string_view host, std::string_view list) {
    if (host.empty()) {
        return false;
    }
    std::size_t start = 0;
    // With <= a trailing comma yields one last empty entry, which is skipped. For "a,b" start goes
    // 0, 2, 4, and 4 is past the size of 3.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) {
            comma = list.size();
        }
        const std::string_view entry = AsciiText::Trim(list.substr(start, comma - start));
        if (!entry.empty() && (AsciiText::EqualsIgnoringCase(host, entry) || EndsWithDotEntry(host, entry))) {
            return true;
        }
        start = comma + 1;
    }
    return false;
}

bool UgcMapSecurity::IsHostAllowed(std::string_view host) {
    if (host.empty()) {
        return false;
    }
    std::string list = ReadList(DownloadAllowlistPrefsKey);
    // A blank list counts as unset. One made of commas is not blank, so it counts as set and
    // matches no host.
    if (AsciiText::Trim(list).empty()) {
        list = ReadList(UploadAllowlistPrefsKey);
    }
    if (AsciiText::Trim(list).empty()) {
        return IsKnownCdnHost(host);
    }
    return HostMatchesList(host, list);
}

bool UgcMapSecurity::IsKnownCdnHost(std::string_view host) {
    if (host.empty()) {
        return false;
    }
    const std::string lower = AsciiText::ToLower(host);
    for (const std::string_view suffix : {std::string_view(BuiltInStorageSuffix), std::string_view(BuiltInCdnSuffix)}) {
        if (lower == suffix) {
            return true;
        }
        // The size test comes first so that the index of the dot is valid; the dot keeps
        // "evilcloudfront.net" out.
        if (lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            lower[lower.size() - suffix.size() - 1] == '.') {
            return true;
        }
    }
    return false;
}

std::optional<std::string> UgcMapSecurity::PreflightValidateMapJson(std::string_view mapJson,
                                                                    std::optional<std::string>& normalizedJson) {
    // Reset first, so that each refusal below leaves no text from an earlier call.
    normalizedJson.reset();
    if (mapJson.empty()) {
        return std::string("empty mapJson");
    }
    // The limit is in UTF-16 units. Valid UTF-8 has at least as many bytes as units, so a text
    // within the limit in bytes needs no counting.
    if (mapJson.size() > MapDocument::MaxJsonChars && MapText::Utf16Length(mapJson) > MapDocument::MaxJsonChars) {
        return std::string("mapJson exceeds MaxJsonChars");
    }
    MapDocument::ReadResult read = MapDocument::TryFromJson(mapJson, false);
    if (!read.Ok()) {
        return read.error->empty() ? std::string("invalid mapJson") : *read.error;
    }
    const UgcMapValidator::Result verdict =
        UgcMapValidator::Validate(&read.doc, nullptr, nullptr, nullptr, UgcMapValidator::ValidateMode::TestPlay);
    if (!verdict.ok) {
        std::string joined;
        for (std::size_t i = 0; i < verdict.errors.size(); ++i) {
            joined += (i == 0 ? "" : "; ") + verdict.errors[i];
        }
        return "map failed validation: " + (joined.empty() ? std::string("validation failed") : joined);
    }
    // The input goes on byte for byte, not rewritten from the parsed document, so a hash taken
    // over it still fits.
    normalizedJson = std::string(mapJson);
    return std::nullopt;
}

UgcMapSecurity::StripResult UgcMapSecurity::StripDraftMetadataFailClosed(std::string_view json) {
    StripResult result;
    // Without the quoted key the text is returned unparsed, malformed or not.
    if (json.empty() || json.find("\"_draft\"") == std::string_view::npos) {
        result.json = std::string(json);
        return result;
    }
    try {
        // The map reader is lenient (a text that only names "objects" reads
        // as an empty map), so a text carrying draft metadata must also be
        // well-formed JSON before it is rewritten.
        if (!nlohmann::json::accept(json)) {
            result.error = std::string("map with draft metadata does not parse: invalid mapJson");
            return result;
        }
        MapDocument::ReadResult read = MapDocument::TryFromJson(json, false);
        if (!read.Ok()) {
            result.error = "map with draft metadata does not parse: " +
                           (read.error->empty() ? std::string("invalid mapJson") : *read.error);
            return result;
        }
        std::string rewritten = read.doc.ToJson(false, false);
        // The key is looked for again in the output, so a rewrite that still holds it is refused.
        if (rewritten.find("\"_draft\"") != std::string::npos) {
            result.error = std::string("draft metadata survived the rewrite");
            return result;
        }
        // Assigned last, so a refusal at an earlier step leaves json empty.
        result.json = std::move(rewritten);
    } catch (const std::exception& e) {
        result.error = std::string("draft strip failed: ") + e.what();
    }
    return result;
}

}  // namespace Hobnook::Gameplay::Maps
