/*
 * Shortens, trims and compares text byte by byte; only ShortUid looks at UTF-8 character
 * boundaries. ContainsIgnoreCase slides a window over the text and leaves each comparison to
 * EqualsIgnoreCase.
 */
#include "ui/screens/social/SocialScreenText.h"

#include <cctype>

namespace HN::UI::Screens {

namespace {

char Lower(char c) {
    // std::tolower is undefined for negative values other than EOF, so a byte like 0xC3 must
    // become unsigned first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsContinuationByte(char c) {
    // Continuation bytes have the bits 10xxxxxx: 0xA9 gives 0x80 here, the lead byte 0xC3 gives
    // 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

std::string SocialScreenText::ShortUid(std::string_view uid) {
    if (uid.empty()) {
        return "?";
    }
    int characters = 0;
    for (std::size_t i = 0; i < uid.size(); ++i) {
        if (IsContinuationByte(uid[i])) {
            continue;
        }
        // Reached on the eleventh character's first byte, so i is the byte length of the first
        // ten: 20 for two-byte characters.
        if (characters == ShortUidLength) {
            return std::string(uid.substr(0, i)) + "\xE2\x80\xA6";
        }
        ++characters;
    }
    return std::string(uid);
}

std::string SocialScreenText::Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool SocialScreenText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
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

bool SocialScreenText::ContainsIgnoreCase(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) {
        return false;
    }
    // An empty needle matches at start 0, even in empty text.
    for (std::size_t start = 0; start + needle.size() <= text.size(); ++start) {
        if (EqualsIgnoreCase(text.substr(start, needle.size()), needle)) {
            return true;
        }
    }
    return false;
}

}  // namespace HN::UI::Screens
