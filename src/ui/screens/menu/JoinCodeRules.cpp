/*
 * Reduces typed text to room-code characters, one at a time.
 */
#include "ui/screens/menu/JoinCodeRules.h"

namespace HN::UI::Screens {

char JoinCodeRules::NormalizeChar(char typed) {
    const char upper = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
    return upper != '\0' && Alphabet.find(upper) != std::string_view::npos ? upper : '\0';
}

// The size test comes before each character, so the rest is ignored once six are kept:
// "ab-1c2defg" loses '-' and '1' and gives "ABC2DE".
std::string JoinCodeRules::Filter(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        if (code.size() >= static_cast<std::size_t>(CodeLength)) {
            break;
        }
        if (const char kept = NormalizeChar(c); kept != '\0') {
            code.push_back(kept);
        }
    }
    return code;
}

}  // namespace HN::UI::Screens
