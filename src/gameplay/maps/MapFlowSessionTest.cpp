/*
 * Drives the map flow record through whole flows and checks what each step keeps, replaces or
 * drops. The record is static, so the fixture resets it around every test and collects released
 * pictures in a list. The tests cover session numbering, custom runs with their layout gate, the
 * trip from editor to test play and back, JSON handling, picture ownership and agreement with the
 * room.
 */
#include "gameplay/maps/MapFlowSession.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/maps/UgcPeerMapAgreement.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Intent = MapFlowSession::Intent;

class MapFlowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MapFlowSession::SetTextureReleaser(
            [this](const MapFlowSession::PreviewTextureHandle& texture) { released.push_back(texture); });
        // Resetting may release a picture left by earlier code, which would land in the list;
        // clearing the list afterwards lets each test count from zero.
        MapFlowSession::ResetStatics();
        released.clear();
    }
    void TearDown() override {
        // The reset has to come before the releaser is removed, and the releaser has to go before
        // the fixture does, because the lambda holds a pointer to this object.
        MapFlowSession::ResetStatics();
        MapFlowSession::SetTextureReleaser({});
    }

    std::vector<MapFlowSession::PreviewTextureHandle> released;
};

TEST_F(MapFlowSessionTest, StartsEmptyAndCountsSessionsAcrossClears) {
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::None);
    EXPECT_EQ(MapFlowSession::SessionId(), 0);
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
    EXPECT_EQ(MapFlowSession::GetIntentName(), "NONE");
    EXPECT_EQ(MapFlowSession::GetSnapshot(),
              "session=0 intent=NONE mapId= draftId= hasJson=False name= hash= reqHash= ugcReady=True "
              "returnEdit=None");

    MapFlowSession::BeginEditorCreateNew();
    EXPECT_EQ(MapFlowSession::SessionId(), 1);
    EXPECT_EQ(MapFlowSession::GetIntentName(), "EDITOR_CREATE_NEW");
    MapFlowSession::ClearAll();
    // Clearing keeps the count, so the run that follows gets 2. After ResetStatics the next flow
    // is 1 again.
    EXPECT_EQ(MapFlowSession::SessionId(), 1);
    MapFlowSession::PrepareCustomMapRun("m", "", "", "");
    EXPECT_EQ(MapFlowSession::SessionId(), 2);
    MapFlowSession::ResetStatics();
    MapFlowSession::BeginEditorPreviewExisting("m", "{}", "n");
    EXPECT_EQ(MapFlowSession::SessionId(), 1);
    EXPECT_EQ(MapFlowSession::GetIntentName(), "EDITOR_PREVIEW_EXISTING");
}

TEST_F(MapFlowSessionTest, CustomMapRunTrimsIdsAndClosesTheGate) {
    // Set before the start on purpose: starting the run has to drop a requirement left from
    // another room.
    MapFlowSession::SetPeerAgreementRequirement("room", "hash");
    MapFlowSession::PrepareCustomMapRun("  map_7 ", " https://x/y.json ", " Name ", " Creator ");
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::CustomMapRun);
    EXPECT_EQ(MapFlowSession::MapId(), "map_7");
    EXPECT_EQ(MapFlowSession::JsonUrl(), "https://x/y.json");
    // Ids and URLs are trimmed, but names keep their spaces because they are stored as given.
    EXPECT_EQ(MapFlowSession::MapName(), " Name ");
    EXPECT_EQ(MapFlowSession::CreatorName(), " Creator ");
    EXPECT_FALSE(MapFlowSession::UgcLayoutReady());
    EXPECT_TRUE(MapFlowSession::RequiresUgcLayoutGate());
    EXPECT_FALSE(MapFlowSession::HasPeerAgreementRequirement());
    EXPECT_FALSE(MapFlowSession::HasSourceJson());

    MapFlowSession::SetCustomMapSourceJson("{\"objects\": []}");
    EXPECT_EQ(MapFlowSession::ContentHash(), UgcPeerMapAgreement::ComputeContentHash("{\"objects\": []}"));
    MapFlowSession::MarkUgcLayoutReady();
    EXPECT_FALSE(MapFlowSession::RequiresUgcLayoutGate());
    MapFlowSession::BeginUgcLayoutGate();
    EXPECT_TRUE(MapFlowSession::RequiresUgcLayoutGate());
    MapFlowSession::ClearCustomMapState();  // no editor to return to
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::None);
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
    MapFlowSession::BeginUgcLayoutGate();  // outside a run: nothing
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
}

TEST_F(MapFlowSessionTest, TestPlayRemembersTheEditorAndRestoresIt) {
    MapFlowSession::BeginEditorEditExisting(" m1 ", "{old}", " d1 ", "My Map");
    EXPECT_TRUE(MapFlowSession::IsEditorEditSession());
    EXPECT_EQ(MapFlowSession::ContentHash(), "");
    // The empty arguments make the test play take the draft, map id and name from the edit flow,
    // already trimmed there to "d1" and "m1".
    MapFlowSession::PrepareTestPlayFromEditor("{json}", "", "", "");
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::CustomMapRun);
    EXPECT_EQ(MapFlowSession::ReturnEditorIntent(), Intent::EditorEditExisting);
    EXPECT_EQ(MapFlowSession::DraftId(), "d1");
    EXPECT_EQ(MapFlowSession::MapId(), "m1");
    EXPECT_EQ(MapFlowSession::MapName(), "My Map");
    EXPECT_EQ(MapFlowSession::CreatorName(), "local");
    EXPECT_EQ(MapFlowSession::SourceJson(), "{json}");
    EXPECT_FALSE(MapFlowSession::UgcLayoutReady());
    const std::int32_t testPlaySession = MapFlowSession::SessionId();

    MapFlowSession::ClearCustomMapState();
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::EditorEditExisting);
    // Returning is a flow start of its own: editing was 1, the test play 2, and the restored
    // editor is 3.
    EXPECT_EQ(MapFlowSession::SessionId(), testPlaySession + 1);
    EXPECT_EQ(MapFlowSession::DraftId(), "d1");
    EXPECT_EQ(MapFlowSession::MapId(), "m1");
    // The editor gets back the text that was played, not the "{old}" it was opened with.
    EXPECT_EQ(MapFlowSession::SourceJson(), "{json}");
    EXPECT_EQ(MapFlowSession::ContentHash(), UgcPeerMapAgreement::ComputeContentHash("{json}"));
    EXPECT_EQ(MapFlowSession::CreatorName(), "");
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
    EXPECT_FALSE(MapFlowSession::HasReturnEditorSession());

    MapFlowSession::ClearAll();
    MapFlowSession::PrepareTestPlayFromEditor("{json}", "d2", "", "");
    EXPECT_EQ(MapFlowSession::ReturnEditorIntent(), Intent::EditorEditExisting);  // from no flow at all
    EXPECT_EQ(MapFlowSession::DraftId(), "d2");
    MapFlowSession::RestoreEditorAfterTestPlay();
    MapFlowSession::RestoreEditorAfterTestPlay();  // no memory left: nothing
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::EditorEditExisting);
    MapFlowSession::ClearEditorSession();
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::None);
}

TEST_F(MapFlowSessionTest, JsonPeekConsumeAndInFlowChanges) {
    // Three spaces show the two tests apart: HasSourceJson sees blank text, while the snapshot
    // sees a string that is not empty.
    MapFlowSession::BeginEditorEditExisting("m", "   ", "", "");
    EXPECT_FALSE(MapFlowSession::HasSourceJson());
    EXPECT_NE(MapFlowSession::GetSnapshot().find("hasJson=True"), std::string::npos);
    MapFlowSession::SetCustomMapSourceJson("{a}");
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::EditorEditExisting);
    EXPECT_EQ(MapFlowSession::PeekSourceJson(), "{a}");
    EXPECT_EQ(MapFlowSession::ConsumeSourceJson(), "{a}");
    EXPECT_EQ(MapFlowSession::ConsumeSourceJson(), "");
    // Consuming takes the text but leaves its hash.
    EXPECT_EQ(MapFlowSession::ContentHash(), UgcPeerMapAgreement::ComputeContentHash("{a}"));
    MapFlowSession::ClearCustomMapState();  // not a run: nothing
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::EditorEditExisting);
    MapFlowSession::ClearAll();
    // SetSourceJson leaves the intent at None, whereas SetCustomMapSourceJson turns None into a
    // run.
    MapFlowSession::SetSourceJson("{b}");
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::None);
    MapFlowSession::SetCustomMapSourceJson("{b}");
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::CustomMapRun);
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady()) << "the gate stays as it was";
}

TEST_F(MapFlowSessionTest, PreviewPictureIsOwnedAndReleasedOnce) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    MapFlowSession::SetCustomMapPreview(first);
    EXPECT_EQ(MapFlowSession::CurrentIntent(), Intent::CustomMapRun);
    // The same handle again is no replacement, so nothing may be released.
    MapFlowSession::SetCustomMapPreview(first);
    EXPECT_TRUE(released.empty());
    MapFlowSession::SetCustomMapPreview(second);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], first);
    MapFlowSession::ClearAll();
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[1], second);
    EXPECT_EQ(MapFlowSession::PreviewTexture(), nullptr);
    // The picture went with ClearAll, so a further release must not reach the releaser.
    MapFlowSession::ReleasePreviewTexture();
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(MapFlowSessionTest, PeerAgreementFollowsTheRoomRequirement) {
    MapFlowSession::PrepareCustomMapRun("", "", "", "");
    EXPECT_TRUE(MapFlowSession::PeerAgreementSatisfied());
    MapFlowSession::SetCustomMapSourceJson("{map}");
    const std::string hash = MapFlowSession::ContentHash();
    std::string upper = hash;
    for (char& c : upper) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The blank map id trims to nothing, leaving the hash as the sole requirement. It is stored in
    // capitals and still agrees with the local hash, so the comparison ignores case.
    MapFlowSession::SetPeerAgreementRequirement("  ", " " + upper + " ");
    EXPECT_TRUE(MapFlowSession::HasPeerAgreementRequirement());
    EXPECT_EQ(MapFlowSession::RequiredContentHash(), upper);
    EXPECT_TRUE(MapFlowSession::PeerAgreementSatisfied());
    MapFlowSession::SetPeerAgreementRequirement("room_map", upper);
    EXPECT_FALSE(MapFlowSession::PeerAgreementSatisfied()) << "the local map id is empty";
    MapFlowSession::SetSourceJson("");
    MapFlowSession::SetPeerAgreementRequirement("", upper);
    EXPECT_FALSE(MapFlowSession::PeerAgreementSatisfied()) << "an empty local hash never agrees";
    MapFlowSession::ClearPeerAgreementRequirement();
    EXPECT_FALSE(MapFlowSession::HasPeerAgreementRequirement());
    EXPECT_TRUE(MapFlowSession::PeerAgreementSatisfied());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
