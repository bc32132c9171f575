#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Hobnook::Gameplay::Kitchen {

// What the match asks of the services around it: the online room and the
// session (who is committed to this match, who is connected and loaded, the
// match-exit route), the custom-map flow, the save's taught recipes, the
// tutorial's producibility rule and the ads funnel. The default is a game
// with no online room: nothing to wait for, every recipe already taught.
// The session layer installs its own.
class MatchSessionHooks {
public:
    virtual ~MatchSessionHooks() = default;

    // The installed hooks, or the default.
    static MatchSessionHooks& Current();
    // nullptr restores the default. The caller keeps ownership.
    static void Install(MatchSessionHooks* hooks);

    // ---- room session ----
    // A room session exists and is in a room.
    virtual bool IsInLobby() const;
    virtual std::string LobbyId() const;
    // The room's "match_epoch"; 0 when missing, not a number, or without an epoch coordinator.
    virtual int CurrentMatchEpoch() const;
    // The member ids pinned for the current match; none when they cannot be pinned.
    virtual std::optional<std::vector<std::string>> TryPinCommittedMatchRoster();
    // Changes whenever the session takes a new roster snapshot.
    virtual int RosterSnapshotVersion() const;
    // The room's member ids in ordinal order; none when a member id is
    // empty, blank or repeated (such a roster is not an observation).
    virtual std::optional<std::vector<std::string>> ResolveMemberIds() const;
    // The product user id behind a networking client id; none when unknown.
    virtual std::optional<std::string> TryGetClientPuid(int clientId) const;
    virtual bool HasClientLoadedCurrentMatch(int clientId) const;
    // The match-exit route: armed for (lobby, epoch) before the start
    // barrier waits, then asked once to tear the match down.
    virtual void ArmMatchExit(const std::string& lobbyId, int epoch);
    virtual void RequestMatchExit(const std::string& reason);
    // The connect intent's solo flag, or its mode label naming single play.
    virtual bool ResolveIsSingleplay() const;

    // ---- custom-map flow ----
    virtual bool IsCustomMapContext() const;
    virtual bool HasSourceJson() const;
    virtual bool RequiresUgcLayoutGate() const;

    // ---- save and tutorial ----
    virtual bool IsRecipeTaught(const std::string& dishId) const;
    // False for an empty, seeded or already recorded id.
    virtual bool MarkRecipeTaught(const std::string& dishId);
    // Whether this kitchen offers every step of the dish (crates, plates,
    // stations, a delivery counter).
    virtual bool CanProduceIntroDish(const std::string& dishId) const;

    // ---- ads funnel ----
    virtual bool AfterInterstitial() const;
    virtual std::string AdSessionId() const;
};

}  // namespace Hobnook::Gameplay::Kitchen
