/*
 * Reads and trims stored whole numbers by handing the text to the platform's AsciiText.
 */
#include "save/InvariantInteger.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Save {

bool InvariantInteger::IsWhiteSpace(char c) {
    return Platform::Engine::AsciiText::IsWhiteSpace(c);
}

std::string_view InvariantInteger::Trim(std::string_view text) {
    return Platform::Engine::AsciiText::Trim(text);
}

// Trimming comes first, so " 2 " reads as 2.
std::optional<int> InvariantInteger::TryParse(std::string_view text) {
    return Platform::Engine::AsciiText::ParseInt32(Trim(text));
}

}  // namespace Hobnook::Save
