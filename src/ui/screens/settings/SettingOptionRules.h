#pragma once

#include <span>
#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The choices the settings popup cycles through, and how a stored setting
// picks the one shown when the popup opens. Pure.
class SettingOptionRules {
public:
    // Option texts as the buttons show them (and, for graphics, as they are saved).
    static constexpr const char* GraphicOptions[] = {"Low", "Medium", "High"};
    static constexpr const char* CameraZoomOptions[] = {"1x", "1.5x"};
    static constexpr const char* CameraModeOptions[] = {"Orthogonal", "Perspective"};
    static constexpr int GraphicCount = 3;
    static constexpr int CameraZoomCount = 2;
    static constexpr int CameraModeCount = 2;
    // Where an unknown stored value lands.
    static constexpr int FallbackGraphicIndex = 1;
    static constexpr int FallbackLanguageIndex = 0;
    static constexpr int FallbackModeIndex = 0;

    // Position of value among options, ignoring ASCII letter case; -1 when absent.
    static int IndexOfIgnoreCase(std::span<const char* const> options, std::string_view value);
    // Exact position of value among options; -1 when absent.
    static int IndexOf(std::span<const char* const> options, std::string_view value);

    static int GraphicIndex(std::string_view storedQuality);
    static int LanguageIndex(std::string_view storedLocale);
    // The zoom option nearest to the stored multiplier; on a tie the earlier one.
    static int NearestZoomIndex(float storedZoom);
    static int ModeIndex(std::string_view storedMode);

    // "1.5x" -> 1.5: trailing x or X dropped, the rest read as a plain
    // decimal (white space around it allowed); what does not read gives 1.
    static float ParseZoom(std::string_view option);
    // The next index, wrapping after the last; a count of 0 gives 0.
    static int Next(int index, int count);
    // The language button's text, written in the language itself.
    static std::string LanguageLabel(std::string_view locale);
    // The shortest text that reads back as the same float ("0.5", "1", "0.25").
    static std::string FormatValue(float value);
    // What the mode button saves: the option lower-cased.
    static std::string StoredMode(int modeIndex);
};

}  // namespace HN::UI::Screens
