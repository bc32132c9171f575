/*
 * Gathers compile-time values that belong to no object, so the header can be included anywhere
 * without a matching source file. The text constants are views of string literals and stay valid
 * for the whole run. Event names are defined one by one and then collected in a single array, so a
 * new type has to be entered in both places.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Hobnook::Gameplay::Replay {

// What the replay side shares: the file's place, its caps, the sampling rate
// and the twenty timeline event types.
struct ReplayConstants {
    // ReplayHeader starts its own SchemaVersion at a literal 1, so the two have to change
    // together.
    static constexpr int SchemaVersion = 1;
    static constexpr std::string_view ReplaysFolderName = "replays";
    static constexpr std::string_view LastMatchFileName = "last_match_replay.json";
    // A tenth of a second means ten samples a second, or about 600 for a minute of play.
    static constexpr float TransformSampleIntervalSec = 0.1f;
    // Leaving a match early keeps its recording, marked aborted.
    static constexpr bool ShortRelay = true;
    static constexpr std::string_view LabelRelayLastMatch = "Relay Last Match";
    static constexpr std::string_view LabelNoReplayYet = "No replay yet";
    // UTF-8 bytes, on write and on load alike.
    static constexpr std::int64_t MaxReplayFileBytes = 8388608;
    // With the byte cap above, 200000 events would leave just under 42 bytes for each, so a long
    // recording can meet either cap first.
    static constexpr int MaxTimelineEvents = 200000;
    static constexpr float PlaybackBootstrapTimeoutSec = 8.0f;

    // Values for the "kind" key of a holder reference, as in {"kind": "counter", "counter_id": 3}.
    static constexpr std::string_view HolderKindCounter = "counter";
    static constexpr std::string_view HolderKindPlayer = "player";
    static constexpr std::string_view HolderKindFree = "free";

    // These spellings are stored as the type of timeline events, so changing one stops it matching
    // files already saved.
    static constexpr std::string_view EventTransforms = "transforms";
    static constexpr std::string_view EventTimer = "timer";
    static constexpr std::string_view EventScore = "score";
    static constexpr std::string_view EventRedScore = "red_score";
    static constexpr std::string_view EventInteract = "interact";
    static constexpr std::string_view EventChop = "chop";
    static constexpr std::string_view EventDash = "dash";
    static constexpr std::string_view EventThrow = "throw";
    static constexpr std::string_view EventKoSpawn = "ko_spawn";
    static constexpr std::string_view EventKoAttach = "ko_attach";
    static constexpr std::string_view EventKoDelete = "ko_delete";
    static constexpr std::string_view EventKoReplace = "ko_replace";
    static constexpr std::string_view EventKoMergeTx = "ko_merge_tx";
    static constexpr std::string_view EventKoThrowStart = "ko_throw_start";
    static constexpr std::string_view EventKoThrowResolve = "ko_throw_resolve";
    static constexpr std::string_view EventKoArcSpawn = "ko_arc_spawn";
    static constexpr std::string_view EventKoFree = "ko_free";
    static constexpr std::string_view EventOrderCreated = "order_created";
    static constexpr std::string_view EventOrderRemoved = "order_removed";
    static constexpr std::string_view EventMatchEnd = "match_end";

    // The size is written out: an extra name fails to compile, but a size larger than the list
    // would add an empty name at the end.
    static constexpr std::array<std::string_view, 20> EventTypes = {
        EventTransforms, EventTimer,        EventScore,          EventRedScore,    EventInteract,
        EventChop,       EventDash,         EventThrow,          EventKoSpawn,     EventKoAttach,
        EventKoDelete,   EventKoReplace,    EventKoMergeTx,      EventKoThrowStart, EventKoThrowResolve,
        EventKoArcSpawn, EventKoFree,       EventOrderCreated,   EventOrderRemoved, EventMatchEnd,
    };
};

}  // namespace Hobnook::Gameplay::Replay
