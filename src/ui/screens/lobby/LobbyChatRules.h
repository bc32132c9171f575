#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace HN::UI::Screens {

// The lobby's chat line: a local echo above the sender's own slot. The text
// is the player's own and never leaves the device; the slot shows it as
// plain text. Pure.
class LobbyChatRules {
public:
    // The trimmed text, or none for an empty or blank one.
    static std::optional<std::string> Normalize(const std::string& text);
    // The slot the sender's line shows on: the local player's slot when it
    // is known and occupied, else slot 0 when it is occupied, else none.
    static std::optional<int> ResolveEchoSlot(const std::string& localUid, const std::map<std::string, int>& uidToSlot,
                                              const std::vector<bool>& occupied);
};

}  // namespace HN::UI::Screens
