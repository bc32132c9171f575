/*
 * Works out an id and the counter's next value from the counter alone and stores nothing.
 */
#include "net/transports/eos_p2p/ConnectionIdRules.h"

#include <limits>

namespace Hobnook::Net::Transports {

std::optional<ConnectionIdRules::Taken> ConnectionIdRules::Take(std::int64_t latestId) {
    std::int64_t id = latestId < FirstId ? FirstId : latestId;
    if (id == ClientHostId) {
        ++id;
    }
    // Compared in 64 bits, before the cast to int could lose anything.
    if (id > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return Taken{static_cast<int>(id), id + 1};
}

}  // namespace Hobnook::Net::Transports
