#include "gameplay/maps/UgcPeerMapAgreement.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcPeerMapAgreement, ContentHashIsFirstEightBytesOfSha256InLowerHex) {
    struct Case {
        std::string text;
        std::string hash;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "ba7816bf8f01cfea"},
        // UTF-8 bytes are hashed, not UTF-16 units: "é" is c3 a9.
        {"\xC3\xA9", "4a99557e4033c353"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcPeerMapAgreement::ComputeContentHash(c.text), c.hash) << "text '" << c.text << "'";
    }
}

TEST(UgcPeerMapAgreement, SpawnReleasedOnlyWhenLayoutReadyAndBothPairsAgree) {
    struct Case {
        bool layoutReady;
        const char* localMap;
        const char* localHash;
        const char* roomMap;
        const char* roomHash;
        bool released;
    };
    const Case cases[] = {
        {true, "", "", "", "", true},                // the room asks for nothing
        {false, "m1", "ab", "m1", "ab", false},      // layout not built yet
        {true, "m1", "ABCD", " m1 ", "abcd", true},  // trimmed, letter case ignored
        {true, "m1", "", "m1", "abcd", false},       // an empty local hash never agrees
        {true, "", "abcd", "   ", "abcd", true},     // a blank room id asks for nothing
        {true, "m2", "abcd", "m1", "abcd", false},   // another map
        {true, "m1", "abce", "m1", "abcd", false},   // another revision of the map
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcPeerMapAgreement::CanReleaseSpawn(c.layoutReady, c.localMap, c.localHash, c.roomMap,
                                                       c.roomHash),
                  c.released)
            << "local " << c.localMap << "/" << c.localHash << " room " << c.roomMap << "/" << c.roomHash;
    }
}

TEST(UgcPeerMapAgreement, ContentHashTakesTheTextExactly) {
    const std::string map = R"({"objects": []})";
    EXPECT_NE(UgcPeerMapAgreement::ComputeContentHash(map), UgcPeerMapAgreement::ComputeContentHash(map + " "));
    EXPECT_NE(UgcPeerMapAgreement::ComputeContentHash(map), UgcPeerMapAgreement::ComputeContentHash(map + "\n"));
    EXPECT_EQ(UgcPeerMapAgreement::ComputeContentHash(map).size(), 16u);
}

TEST(UgcPeerMapAgreement, EmptyRoomValueAgreesEmptyLocalValueDoesNot) {
    struct Case {
        const char* local;
        const char* room;
        bool agree;
    };
    const Case cases[] = {
        {"", "ab12", false},         // this peer has no map the room asks for
        {"ab12", "", true},          // the room asks for nothing (yet)
        {" AB12 ", "ab12\t", true},  // blanks and letter case do not count
        {"ab12", "ab13", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcPeerMapAgreement::ContentHashesAgree(c.local, c.room), c.agree) << c.local << "|" << c.room;
        EXPECT_EQ(UgcPeerMapAgreement::MapIdsAgree(c.local, c.room), c.agree) << c.local << "|" << c.room;
    }
}

TEST(UgcPeerMapAgreement, MismatchReasonNamesTheIdBeforeTheHash) {
    EXPECT_EQ(UgcPeerMapAgreement::MismatchReason("m1", "ABCD", " M1", "abcd"), std::nullopt);
    EXPECT_EQ(UgcPeerMapAgreement::MismatchReason(" m1", "abcd", "m2", "ffff"),
              "map id mismatch local=' m1' room='m2'");
    EXPECT_EQ(UgcPeerMapAgreement::MismatchReason("m1", "", "m1", "ffff"), "map hash mismatch local='' room='ffff'");
    EXPECT_EQ(UgcPeerMapAgreement::MismatchReason("", "", "", ""), std::nullopt);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
