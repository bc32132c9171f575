/*
 * Answers the match's questions about its surroundings through one installed object, or through a
 * default that describes a game with no room. The default's answers are constants, except the two
 * ads values, which are read from the telemetry funnel context. An override replaces one answer at
 * a time, and the rest keep these fallbacks.
 */
#include "gameplay/kitchen/MatchSessionHooks.h"

#include "telemetry/AdsFunnelContext.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

MatchSessionHooks*& Installed() {
    static MatchSessionHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

MatchSessionHooks& MatchSessionHooks::Current() {
    static MatchSessionHooks defaults;
    return Installed() != nullptr ? *Installed() : defaults;
}

// Only the pointer is stored, so the object must outlive its installation.
void MatchSessionHooks::Install(MatchSessionHooks* hooks) {
    Installed() = hooks;
}

bool MatchSessionHooks::IsInLobby() const { return false; }
std::string MatchSessionHooks::LobbyId() const { return {}; }
int MatchSessionHooks::CurrentMatchEpoch() const { return 0; }
// No value means the roster cannot be pinned, which a caller can tell apart from a pinned but
// empty list.
std::optional<std::vector<std::string>> MatchSessionHooks::TryPinCommittedMatchRoster() { return std::nullopt; }
int MatchSessionHooks::RosterSnapshotVersion() const { return 0; }
std::optional<std::vector<std::string>> MatchSessionHooks::ResolveMemberIds() const { return std::nullopt; }
std::optional<std::string> MatchSessionHooks::TryGetClientPuid(int clientId) const {
    (void)clientId;
    return std::nullopt;
}
bool MatchSessionHooks::HasClientLoadedCurrentMatch(int clientId) const {
    (void)clientId;
    return false;
}
void MatchSessionHooks::ArmMatchExit(const std::string& lobbyId, int epoch) {
    (void)lobbyId;
    (void)epoch;
}
void MatchSessionHooks::RequestMatchExit(const std::string& reason) { (void)reason; }
bool MatchSessionHooks::ResolveIsSingleplay() const { return false; }
bool MatchSessionHooks::IsCustomMapContext() const { return false; }
bool MatchSessionHooks::HasSourceJson() const { return false; }
bool MatchSessionHooks::RequiresUgcLayoutGate() const { return false; }
bool MatchSessionHooks::IsRecipeTaught(const std::string& dishId) const {
    (void)dishId;
    // True makes every dish count as known, so a selection that keeps untaught dishes comes out
    // empty.
    return true;
}
bool MatchSessionHooks::MarkRecipeTaught(const std::string& dishId) {
    (void)dishId;
    // False tells the caller that nothing new was recorded, in keeping with every recipe already
    // counting as taught.
    return false;
}
bool MatchSessionHooks::CanProduceIntroDish(const std::string& dishId) const {
    (void)dishId;
    return true;
}
// These two read live telemetry state, so their answers can change between calls even with no
// hooks installed.
bool MatchSessionHooks::AfterInterstitial() const { return Hobnook::Telemetry::AdsFunnelContext::AfterInterstitial(); }
std::string MatchSessionHooks::AdSessionId() const { return Hobnook::Telemetry::AdsFunnelContext::AdSessionId(); }

}  // namespace Hobnook::Gameplay::Kitchen
