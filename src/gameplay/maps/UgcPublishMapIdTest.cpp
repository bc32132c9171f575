/*
 * Checks which session ids reach an upload and that the creator refusal is found in any letter
 * case inside a longer message.
 */
#include "gameplay/maps/UgcPublishMapId.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcPublishMapId, ForUploadOnlyWhenEditingARealMap) {
    struct Case {
        const char* id;
        bool editing;
        const char* upload;
    };
    // " NEW " is trimmed and matched in any case and so drops out, while "news" only begins like
    // it and is kept.
    const Case cases[] = {
        {" NEW ", true, ""}, {"   ", true, ""}, {"map_7", false, ""}, {" map_7 ", true, "map_7"}, {"news", true, "news"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcPublishMapId::ForUpload(c.id, c.editing), c.upload) << "'" << c.id << "' " << c.editing;
    }
}

TEST(UgcPublishMapId, CreatorDeniedIgnoresCase) {
    EXPECT_TRUE(UgcPublishMapId::IsCreatorDenied("Forbidden: Only the Map Creator may update it"));
    EXPECT_FALSE(UgcPublishMapId::IsCreatorDenied("forbidden"));
    EXPECT_FALSE(UgcPublishMapId::IsCreatorDenied(""));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
