/*
 * Defines the enumerations and the socket name type used across the interfaces. Several of the
 * enums travel as plain integers in the messages EosWorld builds and reads, so their numbers are
 * part of the wire format: renumbering one changes what the other end understands.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Platform::Eos {

// The small value types and enumerations the interfaces share.

enum class LoginCredentialType : int {
    Password = 0,
    ExchangeCode,
    PersistentAuth,
    DeviceCode,
    Developer,
    RefreshToken,
    AccountPortal,
    ExternalAuth,
};

enum class ExternalCredentialType : int {
    Epic = 0,
    SteamAppTicket,
    PsnIdToken,
    XblXstsToken,
    DiscordAccessToken,
    GogSessionTicket,
    NintendoIdToken,
    NintendoNsaIdToken,
    UplayAccessToken,
    OpenidAccessToken,
    DeviceidAccessToken,
    AppleIdToken,
    GoogleIdToken,
    OculusUseridNonce,
    ItchioJwt,
    ItchioKey,
    EpicIdToken,
    AmazonAccessToken,
};

// One bit each, so flags can be combined: BasicProfile and Presence together are 1 | 4 = 5. As a
// scoped enum, it needs casts for that.
enum class AuthScopeFlags : std::uint32_t {
    NoFlags = 0,
    BasicProfile = 1u << 0,
    FriendsList = 1u << 1,
    Presence = 1u << 2,
    FriendsManagement = 1u << 3,
    Email = 1u << 4,
    Country = 1u << 5,
};

enum class LoginStatus : int { NotLoggedIn = 0, UsingLocalProfile = 1, LoggedIn = 2 };

enum class ConnectionEstablishedType : int { NewConnection = 0, Reconnection = 1 };

enum class ConnectionClosedReason : int {
    Unknown = 0,
    ClosedByLocalUser,
    ClosedByPeer,
    TimedOut,
    TooManyConnections,
    InvalidMessage,
    InvalidData,
    ConnectionFailed,
    ConnectionClosed,
    NegotiationFailed,
    UnexpectedError,
};

enum class NATType : int { Unknown = 0, Open = 1, Moderate = 2, Strict = 3 };

enum class PacketReliability : int { UnreliableUnordered = 0, ReliableUnordered = 1, ReliableOrdered = 2 };

// EosWorld uses InviteOnly as the upper bound when it reads a permission; a level added after it
// is refused until that check changes. Its attribute search lists PublicAdvertised lobbies only.
enum class LobbyPermissionLevel : int { PublicAdvertised = 0, JoinViaPresence = 1, InviteOnly = 2 };

enum class LobbyMemberStatus : int { Joined = 0, Left, Disconnected, Kicked, Promoted, Closed };

// A member may set only Enabled or Disabled through EosWorld's rtc.sending request.
enum class RTCAudioStatus : int {
    Unsupported = 0,
    Enabled = 1,
    Disabled = 2,
    AdminDisabled = 3,
    NotListeningDisabled = 4
};

enum class RTCParticipantStatus : int { Joined = 0, Left = 1 };

// RTC join flag that also opens the room's data channel.
constexpr std::uint32_t RTCJoinRoomFlagEnableDatachannel = 4;

// A named P2P socket; both ends of a connection use the same name.
struct SocketId {
    std::string SocketName;

    bool operator==(const SocketId& other) const = default;
};

}  // namespace Platform::Eos
