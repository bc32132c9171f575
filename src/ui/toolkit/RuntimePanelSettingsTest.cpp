/*
 * Checks that a missing settings resource is reported by name and that callers do not share one
 * settings object.
 */
#include "ui/toolkit/RuntimePanelSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using PanelSettingsTest = ToolkitTestScene;

TEST_F(PanelSettingsTest, EachScreenGetsItsOwnCopyAndAMissingResourceIsNamed) {
    EXPECT_THROW(
        {
            try {
                RuntimePanelSettings::Create();
            } catch (const std::logic_error& error) {
                // The message is checked here and the error thrown on, so the outer check still
                // sees its type.
                EXPECT_NE(std::string(error.what()).find("UI/RuntimePanelSettings"), std::string::npos);
                throw;
            }
        },
        std::logic_error);
    HNUIAssets::SetStore(nullptr);  // the shipped resources
    Platform::UI::Document::PanelSettings first = RuntimePanelSettings::Create();
    EXPECT_EQ(first.screenMatchMode, Platform::UI::Document::ScreenMatchMode::Expand);
    first.sortingOrder = 300;
    // The first copy was set to 300, so a 0 here proves the change stayed in it.
    EXPECT_EQ(RuntimePanelSettings::Create().sortingOrder, 0);
}

}  // namespace
}  // namespace HN::UI
