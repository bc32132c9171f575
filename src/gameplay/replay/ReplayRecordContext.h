#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"
#include "gameplay/replay/ReplayEligibility.h"

namespace Hobnook::Gameplay::Replay {

// What the host knows when a match starts: the header's facts, the roster
// and the inputs of the eligibility rules.
struct ReplayRecordContext {
    std::string GameType;
    std::string GameMode;
    std::int32_t GameModeValue = 0;
    std::int32_t PlayerCount = 0;
    std::string HostUid;
    std::string HostName;
    std::int32_t HostPeerId = 0;
    std::string LevelId;
    std::string LevelName;
    std::int32_t LevelIndex = -1;
    bool IsCustomMap = false;
    std::string CustomMapId;
    std::string CustomMapName;
    std::string CustomMapJsonUrl;
    std::string CustomMapCreatorName;
    std::string CustomMapJson;
    std::vector<ReplayPlayerRosterEntry> Players;
    bool IsPlayback = false;
    bool IsTutorial = false;
    bool IsTesting = false;
    bool IsMapEditorRuntime = false;
    bool IsKelvo = false;
    bool IsHostOwner = false;

    // Playback counts when either the context or the game says so.
    ReplayEligibility::Context ToEligibility() const;
};

}  // namespace Hobnook::Gameplay::Replay
