#include "platform/eos/ProductUserId.h"

#include <cctype>

namespace Platform::Eos {

bool ProductUserId::IsWellFormed(std::string_view text) {
    if (text.size() != TextLength) {
        return false;
    }
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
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
    id._text.reserve(text.size());
    for (const char c : text) {
        id._text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return id;
}

}  // namespace Platform::Eos
