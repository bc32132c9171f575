/*
 * Compares, trims and lowercases text one byte at a time with the standard C character functions,
 * keeping no state.
 */
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace Hobnook::Net::Session {

// Small text helpers the session rules share; ASCII only, as the ids,
// labels and error codes they read are.
class SessionText {
public:
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) {
                return false;
            }
        }
        return true;
    }

    // Narrows a view from both ends and copies nothing, so the result must not outlive the
    // caller's text. For all white space begin reaches end, and the view is empty.
    static std::string_view Trim(std::string_view text) {
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
            ++begin;
        }
        while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
            --end;
        }
        return text.substr(begin, end - begin);
    }

    static bool IsBlank(std::string_view text) { return Trim(text).empty(); }

    static std::string ToLower(std::string_view text) {
        std::string lowered(text);
        for (char& c : lowered) {
            c = Lower(c);
        }
        return lowered;
    }

private:
    // The cast comes first because std::tolower is undefined for a negative char other than EOF.
    static char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
};

}  // namespace Hobnook::Net::Session
