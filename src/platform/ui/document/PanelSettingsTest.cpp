/*
 * Checks the reading of panel settings from two ends: the packaged asset loaded through the
 * resource store, and short JSON texts that each hold one bad value. A refused value shows up both
 * as a member still at its default and as a captured warning.
 */
#include "platform/ui/document/PanelSettings.h"

#include <gtest/gtest.h>

#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "HobnookBuildPaths.h"

namespace Platform::UI::Document {
namespace {

TEST(PanelSettings, ThePackagedSettingsScaleWithTheScreen) {
    Engine::LogCapture log;
    Engine::ResourceStore store(HOBNOOK_RESOURCE_DIR);
    const std::shared_ptr<const PanelSettings> settings =
        store.LoadData<PanelSettings>("UI/RuntimePanelSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->scaleMode, PanelScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(settings->screenMatchMode, ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(settings->referenceResolution.x, 1500.0f);
    EXPECT_FLOAT_EQ(settings->referenceResolution.y, 700.0f);
    EXPECT_FLOAT_EQ(settings->match, 0.5f);
    // The reference size equals the struct's own default, so the two checks on it would hold even
    // after a refusal; the absence of a warning shows that nothing was refused.
    EXPECT_FALSE(log.Contains("panel settings", Engine::LogLevel::Warning));

    // Each screen changes its own copy.
    PanelSettings copy = *settings;
    copy.sortingOrder = 300;
    // Loading again shows that the 300 written to the copy did not reach the settings the store
    // hands out.
    EXPECT_EQ(store.LoadData<PanelSettings>("UI/RuntimePanelSettings")->sortingOrder, 0);
}

TEST(PanelSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"scaleMode": "Stretchy"})", "scaleMode 'Stretchy'"},
        {R"({"screenMatchMode": "Wider"})", "screenMatchMode 'Wider'"},
        {R"({"scale": 0})", "scale must be above 0"},
        {R"({"scale": -2})", "scale must be above 0"},
        {R"({"referenceResolution": {"x": 0, "y": 700}})", "referenceResolution"},
        {R"({"match": 1.5})", "match must lie in 0..1"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps a warning from an earlier row from satisfying this one.
        Engine::LogCapture log;
        const std::optional<Engine::FieldReader> fields = Engine::FieldReader::Parse(c.json);
        ASSERT_TRUE(fields.has_value()) << c.json;
        PanelSettings settings;
        settings.Read(*fields);
        // Comparing with a fresh struct instead of literals keeps the test valid when a default
        // changes.
        const PanelSettings defaults;
        EXPECT_EQ(settings.scaleMode, defaults.scaleMode) << c.json;
        EXPECT_EQ(settings.screenMatchMode, defaults.screenMatchMode) << c.json;
        EXPECT_FLOAT_EQ(settings.scale, defaults.scale) << c.json;
        EXPECT_FLOAT_EQ(settings.referenceResolution.x, defaults.referenceResolution.x) << c.json;
        EXPECT_FLOAT_EQ(settings.match, defaults.match) << c.json;
        EXPECT_TRUE(log.Contains(c.warning, Engine::LogLevel::Warning)) << c.json;
    }
}

}  // namespace
}  // namespace Platform::UI::Document
