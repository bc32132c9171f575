#include "telemetry/AnalyticsLimitRules.h"

#include "platform/engine/Utf16Text.h"

namespace Hobnook::Telemetry {

std::size_t AnalyticsLimitRules::Utf16Length(std::string_view utf8) {
    return Platform::Engine::Utf16Text::Length(utf8);
}

std::string AnalyticsLimitRules::CutToUtf16Units(std::string_view utf8, std::size_t maxUnits) {
    return std::string(Platform::Engine::Utf16Text::Prefix(utf8, maxUnits));
}

void AnalyticsLimitRules::Apply(AnalyticsPayload& payload) {
    payload.TruncateTo(MaxKeys);
    for (AnalyticsPayload::Entry& entry : payload.MutableEntries()) {
        std::string* text = std::get_if<std::string>(&entry.value);
        if (text != nullptr && text->size() > MaxTextUnits && Utf16Length(*text) > MaxTextUnits) {
            *text = CutToUtf16Units(*text, MaxTextUnits);
        }
    }
}

}  // namespace Hobnook::Telemetry
