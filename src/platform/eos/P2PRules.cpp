/*
 * Decides whether a socket name and a packet size lie within the P2P limits; a size of zero
 * passes.
 */
#include "platform/eos/P2PRules.h"

#include <cctype>

namespace Platform::Eos {

bool P2PRules::IsValidSocketName(std::string_view name) {
    if (name.empty() || name.size() > MaxSocketNameLength) {
        return false;
    }
    for (const char c : name) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

bool P2PRules::IsValidPacketSize(std::size_t size) {
    return size <= MaxPacketSize;
}

}  // namespace Platform::Eos
