/*
 * Decides whether the owner's client may begin the match, and explains each refusal to an owner.
 * Evaluate runs a chain of early returns: ownership, terminal failure, work in flight, player
 * count, roster policy, then the level. The order decides which log text or status the caller sees
 * when several blocks hold at once. A passing result carries the sorted roster ids, and
 * LobbyGateLogOnce keeps the caller from logging the same state text twice in a row.
 */
#include "ui/screens/lobby/LobbyBeginGate.h"

#include <algorithm>
#include <optional>

#include "net/session/AuthenticatedLobbyRoster.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/PvpMatchStartPolicy.h"

namespace HN::UI::Screens {

using Hobnook::Net::Lobby::RosterMember;
using Hobnook::Net::Session::AuthenticatedLobbyRoster;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Net::Session::PvpMatchStartPolicy;

namespace {

// Any value that changes here makes a new text, and so a new log entry through LobbyGateLogOnce; a
// value that varied on every poll would defeat that filter.
std::string DescribeGate(bool begin, int live, const std::vector<RosterMember>& roster, int expected,
                         const LobbyBeginGate::Input& input) {
    std::string state = std::string("begin=") + LobbyBeginGate::Flag(begin) + " live=" + std::to_string(live) +
                        " roster=" + std::to_string(roster.size()) + " expected=" + std::to_string(expected) +
                        " maxCfg=" + std::to_string(input.configuredMaxMembers) +
                        " solo=" + LobbyBeginGate::Flag(input.singleplay) + " members=";
    for (const RosterMember& member : roster) {
        state += "[" + ProductLobbySession::ShortId(member.Uid) + " ready=" + (member.IsReady ? "1" : "0") + "]";
    }
    return state;
}

}  // namespace

LobbyBeginGate::Result LobbyBeginGate::Evaluate(const Input& input) {
    Result result;
    // A non-owner gets an empty result, with neither log state nor status.
    if (!input.owner) {
        return result;
    }
    if (input.terminalFailure) {
        result.logState = "blocked terminal match-start recovery: " + input.terminalReason;
        result.status = RecoveryStatus;
        return result;
    }
    if (input.matchLoadInFlight || input.hostBeginInFlight || input.convertingToSolo) {
        result.logState = std::string("blocked in-flight (load=") + Flag(input.matchLoadInFlight) +
                          " begin=" + Flag(input.hostBeginInFlight) + " convert=" + Flag(input.convertingToSolo) +
                          ")";
        return result;
    }

    const int live = static_cast<int>(input.members.size());
    const std::vector<RosterMember>& roster = input.committedRoster;
    // A failed resolve becomes an empty id list instead of a return, so the policy still decides
    // and the state is still logged.
    const std::vector<std::string> ids =
        AuthenticatedLobbyRoster::TryResolve(input.members, false).value_or(std::vector<std::string>());
    const int expected = LobbyMatchPolicy::ResolveExpectedMemberCount(live, static_cast<int>(roster.size()),
                                                                      input.configuredMaxMembers);

    if (!PvpMatchStartPolicy::HasRequiredPlayers(input.twoVsTwo, live)) {
        result.logState = PvpNeedsFour;
        return result;
    }
    const bool begin = LobbyMatchPolicy::ShouldHostBeginCoLoad(true, roster.empty() ? nullptr : &roster, expected,
                                                               ids, input.singleplay);
    // Set before the refusal below, so both outcomes are logged. The flag is the policy's answer:
    // a locked level still logs begin=True.
    result.logState = DescribeGate(begin, live, roster, expected, input);
    if (!begin) {
        return result;
    }
    if (!input.roomHasCustomMap && !input.levelPublishable) {
        result.status = LevelLockedStatus;
        return result;
    }
    // The ids come from the committed roster, not from the live member list.
    for (const RosterMember& member : roster) {
        result.gatedIds.push_back(member.Uid);
    }
    std::sort(result.gatedIds.begin(), result.gatedIds.end());
    result.mapAgreementRequired = input.roomHasCustomMap;
    result.begin = true;
    return result;
}

// The remembered text starts empty, so an empty state on a fresh object counts as unchanged.
bool LobbyGateLogOnce::Changed(const std::string& state) {
    if (state == _last) {
        return false;
    }
    _last = state;
    return true;
}

}  // namespace HN::UI::Screens
