/*
 * Builds and takes apart the small JSON objects that say where a kitchen item rests. A builder
 * writes the "kind" text plus the one field that kind needs. The id readers compare the kind
 * before they look at the field, so a player's number can't be taken for a counter's.
 */
#include "gameplay/replay/ReplayHolderRef.h"

#include <limits>

#include "gameplay/replay/ReplayConstants.h"

namespace Hobnook::Gameplay::Replay {
namespace {

bool TryGetInt(const ReplayJson& reference, std::string_view kind, const char* key, int& out) {
    // Set before the checks, so each early return leaves -1 instead of the caller's old value.
    out = -1;
    if (ReplayHolderRef::KindOf(reference) != kind) {
        return false;
    }
    const auto found = reference.find(key);
    if (found == reference.end() || !found->is_number_integer()) {
        return false;
    }
    // Read as 64 bits first: 2147483648 is refused by the range check instead of turning negative
    // in the cast.
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

ReplayJson ReplayHolderRef::Counter(int counterId) {
    ReplayJson out = ReplayJson::object();
    out["kind"] = ReplayConstants::HolderKindCounter;
    out["counter_id"] = counterId;
    return out;
}

ReplayJson ReplayHolderRef::Player(int peerId) {
    ReplayJson out = ReplayJson::object();
    out["kind"] = ReplayConstants::HolderKindPlayer;
    out["peer_id"] = peerId;
    return out;
}

ReplayJson ReplayHolderRef::Free(const ReplayVec3& position) {
    ReplayJson out = ReplayJson::object();
    out["kind"] = ReplayConstants::HolderKindFree;
    out["position"] = ReplayJson{{"x", position.X}, {"y", position.Y}, {"z", position.Z}};
    return out;
}

std::string ReplayHolderRef::KindOf(const ReplayJson& reference) {
    if (!reference.is_object()) {
        return {};
    }
    const auto found = reference.find("kind");
    // The type is tested first because get<std::string>() throws on a number or null.
    return found != reference.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool ReplayHolderRef::TryGetCounterId(const ReplayJson& reference, int& counterId) {
    return TryGetInt(reference, ReplayConstants::HolderKindCounter, "counter_id", counterId);
}

bool ReplayHolderRef::TryGetPeerId(const ReplayJson& reference, int& peerId) {
    return TryGetInt(reference, ReplayConstants::HolderKindPlayer, "peer_id", peerId);
}

}  // namespace Hobnook::Gameplay::Replay
