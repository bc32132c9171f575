/*
 * Pins down the replay JSON from both sides: what the codec writes and which texts it takes back.
 * FullDocument gives the round-trip, dump and clone tests a filled-in document by value, so each
 * may change its own copy. A text that lacks parts is accepted and filled with defaults, while one
 * with a wrong type is refused as a whole. Schema support is a separate question, asked of a
 * document that has already been read.
 */
#include "gameplay/replay/ReplayCodec.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Replay {
namespace {

ReplayDocument FullDocument() {
    ReplayDocument document;
    document.Header.RecordedAtUnix = 1798531200;
    document.Header.RecordedAtIso = "2026-12-29T12:00:00.0000000Z";
    document.Header.GameMode = "TwoPlayers";
    document.Header.GameModeValue = 1;
    document.Header.PlayerCount = 2;
    document.Header.HostName = "Åsa";
    document.Header.LevelId = "level_1_1_1";
    document.Header.LevelIndex = 1;
    document.Header.TimelineEventCount = 1;
    document.Players.push_back({0, "puid-host", "Åsa", "duck.default", "Male", 0, 0, true});
    document.Players.push_back({1, "puid-guest", "Bo", "cat.red", "Female", 1, 0, false});
    // 1.5, -2.25 and 90 are exact in binary, so the round trip by text cannot fail here through
    // rounding.
    document.InitialSnapshots.Players.push_back({1, {1.5f, 0.0f, -2.25f}, 90.0f});
    ReplayKitchenSnapshotEntry item;
    item.ObjectId = "7";
    item.ObjectType = "tomato";
    item.Ingredients = {"tomato", "plate"};
    // A holder reference is free-form JSON, so its keys are looked up by name after reading and
    // have no struct field of their own.
    item.HolderRef = ReplayJson{{"kind", "counter"}, {"counter_id", 3}};
    document.InitialSnapshots.Kitchen.push_back(item);
    document.Timeline.push_back({"dash", 120, 0, ReplayJson{{"peer_id", 1}}});
    return document;
}

TEST(ReplayCodecTest, ADocumentReadsBackToTheSameTextAndAnAbsentResultWritesNoKey) {
    const ReplayDocument document = FullDocument();
    const std::string text = ReplayCodec::ToJson(&document, true);
    // The key has to be missing altogether; a "result" written as null would still count as 1.
    EXPECT_EQ(ReplayJson::parse(text)["header"].count("result"), 0u);
    const std::optional<ReplayDocument> back = ReplayCodec::FromJson(text);
    ASSERT_TRUE(back.has_value());
    // ReplayDocument has no equality operator, so two documents are compared through their texts.
    // The roster below can be compared directly, because its entries define one.
    EXPECT_EQ(ReplayCodec::ToJson(&*back, true), text);
    EXPECT_EQ(back->Players, document.Players);
    EXPECT_EQ(back->InitialSnapshots.Kitchen[0].HolderRef["counter_id"], 3);
    EXPECT_EQ(back->Timeline[0].Payload["peer_id"], 1);

    ReplayDocument finished = document;
    finished.Header.Result = ReplayResultPayload{"win", 61000, false, "timeout"};
    const ReplayJson written = ReplayJson::parse(ReplayCodec::ToJson(&finished, false));
    // Objects of the ordered JSON type compare as sequences of pairs, so this fixes the order of
    // the four keys as well as their values.
    EXPECT_EQ(written["header"]["result"], (ReplayJson{{"result", "win"}, {"duration_ms", 61000},
                                                       {"discard", false}, {"reason", "timeout"}}));
}

TEST(ReplayCodecTest, TheTextIsTheDocumentTreesOwnDumpPrettyOrCompact) {
    ReplayDocument full = FullDocument();
    full.Header.Result = ReplayResultPayload{"aborted", 3, false, "scene_exit_short_relay"};
    // An event without a payload holds a null value, and the text must show it just as the tree
    // does.
    full.Timeline.push_back({"timer", 1000, 1, ReplayJson()});
    // The payload gathers what a hand-written writer could easily print differently from the
    // library: an empty object and an empty array (which stay on one line even when pretty), a
    // fraction, a non-ASCII letter and quotes that need escaping.
    full.Timeline.push_back({"ko_attach", 1100, 2,
                             ReplayJson::parse(R"({"object_id":3,"to_ref":{},"ingredients":[],"yaw":0.5,
                                                   "name":"\u00c5sa \"q\"","from_ref":{"kind":"free"}})")});
    // Three documents cover the defaults alone, a usual recording without a result, and one with a
    // result and the awkward payloads.
    for (const ReplayDocument& document : {ReplayDocument{}, FullDocument(), full}) {
        const ReplayJson tree = ReplayCodec::ToJsonValue(document);
        EXPECT_EQ(ReplayCodec::ToJson(&document, true), tree.dump(2));
        EXPECT_EQ(ReplayCodec::ToJson(&document, false), tree.dump());
    }
}

TEST(ReplayCodecTest, MissingPartsTakeTheirDefaultsAndASchemaLessHeaderIsSupported) {
    for (const char* text : {R"({})", R"({"header":{}})", R"({"header":{"level_id":"x"},"unknown":[1,2]})"}) {
        const std::optional<ReplayDocument> document = ReplayCodec::FromJson(text);
        // Stops the test here when nothing was read, since the lines below dereference the
        // optional.
        ASSERT_TRUE(document.has_value()) << text;
        // No version in the text leaves the header's default of 1, which is the supported one.
        EXPECT_TRUE(ReplayCodec::IsSupportedSchema(&*document)) << text;
        EXPECT_EQ(document->Header.GameType, "story");
        EXPECT_EQ(document->Header.LevelIndex, -1);
        EXPECT_TRUE(document->Timeline.empty());
    }
    EXPECT_FALSE(ReplayCodec::IsSupportedSchema(nullptr));
    // Version 2 is still read without complaint. A caller therefore has to ask IsSupportedSchema
    // after FromJson, as a present document does not mean a supported one.
    const std::optional<ReplayDocument> other = ReplayCodec::FromJson(R"({"header":{"schema_version":2}})");
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(ReplayCodec::IsSupportedSchema(&*other));
}

TEST(ReplayCodecTest, TextsThatAreNotADocumentOrHoldTheWrongTypesGiveAbsent) {
    // Each text breaks one thing: no content, a root that is not an object, broken syntax, then
    // wrong types level by level. 4294967296 is 2^32 and does not fit the 32-bit version field;
    // 1e39 is a valid double but lies beyond the largest float, about 3.4e38. A payload of "abc"
    // is refused here, although ToPayloadObject would wrap the same string.
    const char* refused[] = {
        "",
        "  \n\t ",
        "null",
        "[]",
        "{\"header\":",
        R"({"header":[]})",
        R"({"header":{"schema_version":"1"}})",
        R"({"header":{"schema_version":1.5}})",
        R"({"header":{"schema_version":4294967296}})",
        R"({"header":{"level_name":7}})",
        R"({"header":{"is_custom_map":1}})",
        R"({"header":{"result":"win"}})",
        R"({"players":{}})",
        R"({"players":[3]})",
        R"({"initial_snapshots":{"players":[{"position":[1,2,3]}]}})",
        R"({"initial_snapshots":{"kitchen":[{"ingredients":[1]}]}})",
        R"({"timeline":[{"type":5}]})",
        R"({"timeline":[{"payload":"abc"}]})",
        R"({"timeline":[[]]})",
        R"({"initial_snapshots":{"players":[{"yaw":1e39}]}})",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ReplayCodec::FromJson(text).has_value()) << text;
    }
    // So many open brackets must give an absent result too, and must not use up the stack on the
    // way.
    EXPECT_FALSE(ReplayCodec::FromJson(std::string(100000, '[')).has_value());
}

TEST(ReplayCodecTest, OnlyTheTwentyEventTypesAreAllowedExactly) {
    EXPECT_TRUE(ReplayCodec::IsAllowedEventType("ko_attach"));
    EXPECT_TRUE(ReplayCodec::IsAllowedEventType("match_end"));
    // The match is exact: case counts, a trailing space is not trimmed, and "transform" is one
    // letter short of the real "transforms".
    for (const char* other : {"", "emote", "KO_ATTACH", "ko_attach ", "transform"}) {
        EXPECT_FALSE(ReplayCodec::IsAllowedEventType(other)) << other;
    }
}

TEST(ReplayCodecTest, PayloadsBecomeObjects) {
    EXPECT_EQ(ReplayCodec::ToPayloadObject(ReplayJson()), ReplayJson::object());
    // A plain string that is not JSON gets wrapped under "value".
    EXPECT_EQ(ReplayCodec::ToPayloadObject(ReplayJson("abc")), (ReplayJson{{"value", "abc"}}));
    EXPECT_EQ(ReplayCodec::ToPayloadObject(ReplayJson(R"({"a":1})")), (ReplayJson{{"a", 1}}));
    // "[1]" is valid JSON but no object, so the original string is wrapped, not the parsed array.
    EXPECT_EQ(ReplayCodec::ToPayloadObject(ReplayJson("[1]")), (ReplayJson{{"value", "[1]"}}));
    const ReplayJson object{{"peer_id", 2}};
    EXPECT_EQ(ReplayCodec::ToPayloadObject(object), object);
    // Comparing the dump fixes the key order and shows that an empty reason is still written.
    EXPECT_EQ(ReplayCodec::ToPayloadObject(ReplayResultPayload{"unknown", 5, false, ""}).dump(),
              R"({"result":"unknown","duration_ms":5,"discard":false,"reason":""})");
}

TEST(ReplayCodecTest, AbsentDocumentIsAnEmptyObjectAndCloneCopies) {
    EXPECT_EQ(ReplayCodec::ToJson(nullptr, true), "{}");
    const ReplayDocument document = FullDocument();
    ReplayDocument copy = document.CloneShallow();
    // Changing the copy must leave the original's roster alone, whatever the word shallow in the
    // method's name suggests.
    copy.Players[0].Username = "changed";
    EXPECT_EQ(document.Players[0].Username, "Åsa");
    EXPECT_EQ(copy.Timeline.size(), 1u);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
