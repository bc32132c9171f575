/*
 * Turns <color=...> markup in console text into ANSI escape codes, or strips the tags when ansi is
 * off. Render walks the text once and keeps a stack of start codes, which AnsiStart produces from
 * a colour name or a hexadecimal value.
 */
#include "platform/engine/ConsoleMarkup.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace Platform::Engine {

namespace {

constexpr std::string_view OpenPrefix = "<color=";
constexpr std::string_view CloseTag = "</color>";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// The colour names the logger and the rich-text markup use, on the terminal's own palette.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> NamedColours{{
    {"black", "30"},
    {"red", "31"},
    {"green", "32"},
    {"yellow", "33"},
    {"blue", "34"},
    {"magenta", "35"},
    {"purple", "35"},
    {"cyan", "36"},
    {"white", "37"},
    {"grey", "90"},
    {"gray", "90"},
    {"orange", "38;5;208"},
}};

}  // namespace

std::optional<std::string> ConsoleMarkup::AnsiStart(std::string_view colour) {
    std::string_view name = colour;
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    if (name.size() == 7 && name.front() == '#') {
        std::array<int, 3> rgb{};
        for (std::size_t i = 0; i < 3; ++i) {
            // Digit pairs start after the '#': for i = 1 these are characters 3 and 4.
            const int high = HexDigit(name[1 + 2 * i]);
            const int low = HexDigit(name[2 + 2 * i]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            rgb[i] = high * 16 + low;
        }
        // The 24-bit form: "#FF8000" gives 38;2;255;128;0.
        return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
               std::to_string(rgb[2]) + "m";
    }
    const std::string lower = Lower(name);
    for (const auto& [known, code] : NamedColours) {
        if (lower == known) {
            return "\x1b[" + std::string(code) + "m";
        }
    }
    return std::nullopt;
}

std::string ConsoleMarkup::Render(std::string_view text, bool ansi) {
    // Without an opening tag nothing can be paired, so the text is returned as it is, stray
    // closing tags included.
    if (text.find(OpenPrefix) == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    // The colours still open, so a closing tag restores the one around it.
    std::vector<std::string> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, OpenPrefix.size(), OpenPrefix) == 0) {
            const std::size_t end = text.find('>', i + OpenPrefix.size());
            // An opening tag counts only if a closing tag follows somewhere later; otherwise it is
            // printed literally.
            const bool closed =
                end != std::string_view::npos && text.find(CloseTag, end + 1) != std::string_view::npos;
            if (closed) {
                const std::string_view colour =
                    text.substr(i + OpenPrefix.size(), end - i - OpenPrefix.size());
                const std::string start = AnsiStart(colour).value_or(std::string());
                // An unknown colour is pushed as an empty string, so its closing tag is still
                // removed and does not close the colour around it.
                open.push_back(start);
                if (ansi && !start.empty()) {
                    out += start;
                }
                i = end + 1;
                continue;
            }
        } else if (!open.empty() && text.compare(i, CloseTag.size(), CloseTag) == 0) {
            const bool coloured = !open.back().empty();
            open.pop_back();
            if (ansi && coloured) {
                // The reset also ends the surrounding colour, so that one must be sent again:
                // after blue closes inside red, the output is the reset followed by the code for
                // red.
                out += Reset;
                if (!open.empty() && !open.back().empty()) {
                    out += open.back();
                }
            }
            i += CloseTag.size();
            continue;
        }
        // Ordinary characters land here, and so do tags that did not qualify, one character at a
        // time from their '<'.
        out += text[i];
        ++i;
    }
    return out;
}

}  // namespace Platform::Engine
