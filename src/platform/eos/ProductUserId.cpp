#include "platform/eos/ProductUserId.h"

#include "platform/engine/AsciiText.h"

namespace Platform::Eos {

bool ProductUserId::IsWellFormed(std::string_view text) {
    if (text.size() != TextLength) {
        return false;
    }
    for (const char c : text) {
        if (!Engine::AsciiText::HexDigitValue(c).has_value()) {
            return false;
        }
    }
    return true;
}

ProductUserId ProductUserId::FromString(std::string_view text) {
    ProductUserId id;
    if (!IsWellFormed(text)) {
        return id;
    }
    id._text = Engine::AsciiText::ToLower(text);
    return id;
}

}  // namespace Platform::Eos
