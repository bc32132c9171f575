/*
 * Prepares a chat line for its local echo: trims the text, then picks the slot to show it over.
 * Both steps answer with an empty optional when there is nothing to show or nowhere to show it.
 */
#include "ui/screens/lobby/LobbyChatRules.h"

#include <cctype>

namespace HN::UI::Screens {

namespace {
// The cast matters because isspace is undefined for negative values, which bytes of non-ASCII text
// can have where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::optional<std::string> LobbyChatRules::Normalize(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpace(text[first])) {
        ++first;
    }
    while (last > first && IsSpace(text[last - 1])) {
        --last;
    }
    if (first == last) {
        return std::nullopt;
    }
    return text.substr(first, last - first);
}

std::optional<int> LobbyChatRules::ResolveEchoSlot(const std::string& localUid,
                                                   const std::map<std::string, int>& uidToSlot,
                                                   const std::vector<bool>& occupied) {
    const int count = static_cast<int>(occupied.size());
    if (!localUid.empty()) {
        if (const auto found = uidToSlot.find(localUid); found != uidToSlot.end()) {
            const int index = found->second;
            // The map may point past the slot list or at an empty seat; either case falls through
            // to slot 0.
            if (index >= 0 && index < count && occupied[static_cast<std::size_t>(index)]) {
                return index;
            }
        }
    }
    if (count > 0 && occupied[0]) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace HN::UI::Screens
