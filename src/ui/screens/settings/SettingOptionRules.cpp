/*
 * Turns stored settings into positions in the option lists, and positions back into the text or
 * number to show or save. Lookups that find nothing return -1 inside, which the setting-specific
 * functions replace by a fallback, so their callers get an index they can use directly. Graphics
 * and camera mode ignore ASCII letter case, locales must match exactly, and zoom is matched by
 * numeric distance. The functions keep no state between calls.
 */
#include "ui/screens/settings/SettingOptionRules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "save/UserSetting.h"

namespace HN::UI::Screens {

namespace {

// Works on A to Z alone and does not depend on the process locale; the bytes of multi-byte UTF-8
// characters pass unchanged.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int SettingOptionRules::IndexOfIgnoreCase(std::span<const char* const> options, std::string_view value) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Nothing is trimmed before the comparison, so " high" does not match "High".
        if (EqualsIgnoreCase(options[i], value)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SettingOptionRules::IndexOf(std::span<const char* const> options, std::string_view value) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (std::string_view(options[i]) == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SettingOptionRules::GraphicIndex(std::string_view storedQuality) {
    const int found = IndexOfIgnoreCase(GraphicOptions, storedQuality);
    return found >= 0 ? found : FallbackGraphicIndex;
}

int SettingOptionRules::LanguageIndex(std::string_view storedLocale) {
    const int found = IndexOf(Hobnook::Save::UserSetting::SUPPORTED_LOCALES, storedLocale);
    return found >= 0 ? found : FallbackLanguageIndex;
}

int SettingOptionRules::NearestZoomIndex(float storedZoom) {
    int best = 0;
    // Distances are taken in double. For a stored 1.25 both options are 0.25 away, and the strict
    // comparison below keeps the earlier one, index 0.
    double bestDistance = std::abs(static_cast<double>(ParseZoom(CameraZoomOptions[0])) - storedZoom);
    for (int i = 1; i < CameraZoomCount; ++i) {
        const double distance = std::abs(static_cast<double>(ParseZoom(CameraZoomOptions[i])) - storedZoom);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int SettingOptionRules::ModeIndex(std::string_view storedMode) {
    const int found = IndexOfIgnoreCase(CameraModeOptions, storedMode);
    return found >= 0 ? found : FallbackModeIndex;
}

float SettingOptionRules::ParseZoom(std::string_view option) {
    // The suffix goes before the blanks: " 1.5 x" becomes " 1.5 " and then "1.5". Repeated letters
    // go too, so "2XX" reads as 2.
    while (!option.empty() && (option.back() == 'x' || option.back() == 'X')) {
        option.remove_suffix(1);
    }
    option = TrimSpaces(option);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!option.empty() && option.front() == '+') {
        option.remove_prefix(1);
    }
    float value = 1.0f;
    const char* end = option.data() + option.size();
    const auto [stop, error] = std::from_chars(option.data(), end, value, std::chars_format::fixed);
    // The whole text must be used up: "1,5" stops at the comma and gives 1. The finite check is
    // needed because from_chars also reads "inf" and "nan".
    if (option.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return 1.0f;
    }
    return value;
}

int SettingOptionRules::Next(int index, int count) {
    if (count <= 0) {
        return 0;
    }
    const int next = index + 1;
    // With a count of 3, index 2 steps to 3 and wraps to 0. An index below -1 also lands on 0.
    return next >= count || next < 0 ? 0 : next;
}

std::string SettingOptionRules::LanguageLabel(std::string_view locale) {
    struct Entry {
        const char* locale;
        const char* label;
    };
    static constexpr Entry Labels[] = {
        {"de", "Sprache: Deutsch"},     {"es", "Idioma: Español"},
        {"fr", "Langue : Français"},    {"id", "Bahasa: Indonesia"},
        {"ja", "言語：日本語"},         {"ko", "언어: 한국어"},
        {"ru", "Язык: Русский"},        {"th", "ภาษา: ไทย"},
        {"tr", "Dil: Türkçe"},          {"vi", "Ngôn ngữ: Tiếng Việt"},
        {"pt_BR", "Idioma: Português"}, {"zh_CN", "语言：简体中文"},
        {"zh_TW", "語言：繁體中文"},
    };
    // English has no row: "en" and unknown locales both fall through to the last return. A newly
    // supported locale needs a row here, or its button reads as English.
    for (const Entry& entry : Labels) {
        if (locale == entry.locale) {
            return entry.label;
        }
    }
    return "Language: English";
}

std::string SettingOptionRules::FormatValue(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc()) {
        return "0";
    }
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, end);
}

std::string SettingOptionRules::StoredMode(int modeIndex) {
    // An index outside the list is saved as the fallback mode, "orthogonal".
    const int index = modeIndex >= 0 && modeIndex < CameraModeCount ? modeIndex : FallbackModeIndex;
    std::string mode = CameraModeOptions[index];
    for (char& c : mode) {
        c = LowerAscii(c);
    }
    return mode;
}

}  // namespace HN::UI::Screens
