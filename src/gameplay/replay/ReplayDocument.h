#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/replay/ReplayVec3.h"

namespace Hobnook::Gameplay::Replay {

// Payloads and holder references keep their keys in the order they were
// written, as the file shows them. A null value means "absent".
using ReplayJson = nlohmann::ordered_json;

// How a recorded match ended.
struct ReplayResultPayload {
    std::string Result;  // "win", "lose", "aborted" or "unknown"
    std::int32_t DurationMs = 0;
    bool Discard = false;
    std::string Reason;

    ReplayResultPayload Clone() const { return *this; }
    bool operator==(const ReplayResultPayload&) const = default;
};

// What was played and by whom.
struct ReplayHeader {
    std::int32_t SchemaVersion = 1;
    std::int64_t RecordedAtUnix = 0;
    std::string RecordedAtIso;
    std::string GameType = "story";
    std::string GameMode = "Multiplay";
    std::int32_t GameModeValue = 0;
    std::int32_t PlayerCount = 0;
    std::string HostUid;
    std::string HostName;
    std::int32_t HostPeerId = 0;
    std::string LevelId;
    std::int32_t LevelIndex = -1;
    std::string LevelName;
    bool IsCustomMap = false;
    std::string CustomMapId;
    std::string CustomMapName;
    std::string CustomMapJsonUrl;
    std::string CustomMapCreatorName;
    std::string CustomMapJson;
    std::int32_t TimelineEventCount = 0;
    std::optional<ReplayResultPayload> Result;

    ReplayHeader Clone() const { return *this; }
};

struct ReplayPlayerRosterEntry {
    std::int32_t PeerId = 0;
    std::string Uid;
    std::string Username;
    std::string CharacterId;
    std::string Gender;
    std::int32_t JoinOrder = 0;
    std::int32_t Team = 0;
    bool IsHost = false;

    bool operator==(const ReplayPlayerRosterEntry&) const = default;
};

struct ReplayPlayerSnapshot {
    std::int32_t PeerId = 0;
    ReplayVec3 Position;
    float Yaw = 0.0f;
};

struct ReplayKitchenSnapshotEntry {
    std::string ObjectId;  // the replay id in decimal digits
    std::string ObjectType;
    std::vector<std::string> Ingredients;
    ReplayJson HolderRef;  // null when the item had no holder
};

struct ReplayInitialSnapshots {
    std::vector<ReplayPlayerSnapshot> Players;
    std::vector<ReplayKitchenSnapshotEntry> Kitchen;
};

struct ReplayTimelineEvent {
    std::string Type;
    std::int32_t TimestampMs = 0;
    std::int32_t EventOrder = 0;
    ReplayJson Payload;  // null when the event carries none
};

// One recorded match.
struct ReplayDocument {
    ReplayHeader Header;
    std::vector<ReplayPlayerRosterEntry> Players;
    ReplayInitialSnapshots InitialSnapshots;
    std::vector<ReplayTimelineEvent> Timeline;

    // A copy through the compact text and back; an empty document when that fails.
    ReplayDocument CloneShallow() const;
};

}  // namespace Hobnook::Gameplay::Replay
