/*
 * Remembers in process memory when the pass for each map expires, for one bound uid at a time.
 * Binding a different uid clears the passes, and Record refuses a result meant for another uid, so
 * passes do not carry over between users. Lookups trim and lower-case the map id just as Record
 * does.
 */
#include "gameplay/maps/UgcMapAdPassMemory.h"

#include <unordered_map>

#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapAdPassPolicy.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

namespace {

struct Memory {
    std::string uid;
    std::unordered_map<std::string, std::int64_t> passes;  // by lower-case trimmed map id
};

Memory& State() {
    static Memory memory;
    return memory;
}

std::string Key(std::string_view mapId) {
    return Platform::Engine::AsciiText::ToLower(MapText::Trim(mapId));
}

}  // namespace

void UgcMapAdPassMemory::BindUid(std::string_view uid) {
    const std::string_view trimmed = MapText::Trim(uid);
    // Binding the same uid again must keep the passes already recorded.
    if (trimmed == State().uid) {
        return;
    }
    State().passes.clear();
    State().uid = std::string(trimmed);
}

const std::string& UgcMapAdPassMemory::BoundUid() {
    return State().uid;
}

bool UgcMapAdPassMemory::Record(std::string_view expectedUid, std::string_view mapId,
                                std::int64_t expiresAtUtc) {
    if (MapText::Trim(expectedUid) != State().uid || MapText::IsBlank(mapId) || expiresAtUtc <= 0) {
        return false;
    }
    State().passes[Key(mapId)] = expiresAtUtc;
    return true;
}

bool UgcMapAdPassMemory::HasActivePass(std::string_view mapId, std::int64_t nowUtc) {
    if (MapText::IsBlank(mapId)) {
        return false;
    }
    // An expired entry is not erased here, so PassCount still includes it.
    const auto found = State().passes.find(Key(mapId));
    return found != State().passes.end() && UgcMapAdPassPolicy::IsActive(found->second, nowUtc);
}

bool UgcMapAdPassMemory::HasActivePassFor(std::string_view uid, std::string_view mapId, std::int64_t nowUtc) {
    // Asking is not read-only: a different uid is bound first, which drops the passes of the
    // previous one.
    BindUid(uid);
    return HasActivePass(mapId, nowUtc);
}

int UgcMapAdPassMemory::PassCount() {
    return static_cast<int>(State().passes.size());
}

void UgcMapAdPassMemory::ResetStatics() {
    State().passes.clear();
    State().uid.clear();
}

}  // namespace Hobnook::Gameplay::Maps
