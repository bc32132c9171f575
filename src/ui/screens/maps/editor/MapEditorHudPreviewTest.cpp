// The HUD of a read-only preview run, and of a game packaged without the
// editor's icon atlases.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/TestFolder.h"
#include "platform/ui/document/Image.h"
#include "ui/screens/maps/editor/IMapEditorPreviewRun.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::MapEditor::MapEditorController;
using Hobnook::Gameplay::MapEditor::MapEditorHost;
using Platform::UI::UiLayer;

// The HUD owns the preview run through a unique_ptr, so the counts live in a shared block of their
// own that the test can still read once the HUD and its recorder are gone.
struct PreviewRunCalls {
    int made = 0;
    int pressed = 0;
    int ticks = 0;
    int stops = 0;
};

class RecordingPreviewRun : public IMapEditorPreviewRun {
public:
    explicit RecordingPreviewRun(std::shared_ptr<PreviewRunCalls> calls) : _calls(std::move(calls)) {}
    void OnAnimationPressed() override { ++_calls->pressed; }
    void Tick() override { ++_calls->ticks; }
    void Stop() override { ++_calls->stops; }

private:
    std::shared_ptr<PreviewRunCalls> _calls;
};

class MapEditorHudPreviewTest : public Testing::MapEditorHudScene {};

TEST_F(MapEditorHudPreviewTest, APreviewRunShowsOnlyAnimationAndBackAndAlwaysAsksBeforeLeaving) {
    auto calls = std::make_shared<PreviewRunCalls>();
    // The factory is set before Attach because the HUD calls it while it is being attached or soon
    // after. Each call adds to made, so the later check for exactly 1 also catches a HUD that
    // builds its preview run twice.
    MapEditorHud::SetPreviewRunFactory([calls](MapEditorHud& made) -> std::unique_ptr<IMapEditorPreviewRun> {
        ++calls->made;
        // The run may rely on the HUD's buttons, so the "Animation" button must already exist when
        // the factory is called.
        EXPECT_NE(made.PreviewAnimationButton(), nullptr);
        return std::make_unique<RecordingPreviewRun>(calls);
    });
    Hobnook::Gameplay::Maps::MapDocument map;
    map.objects.push_back({});
    map.objects.back().objectType = "Base";
    map.objects.back().type = 1;
    // This run needs read-only options, so the test launches the host itself and fills in the
    // fixture's controller and hud, which the helpers and later checks use.
    MapEditorHost* host =
        MapEditorHost::Launch(MapEditorHost::LaunchOptions::ReadOnlyPreview("m-1", map.ToJson(false, false), "Theirs"));
    controller = host->Controller();
    hud = MapEditorHud::Attach(*host);
    Frame(3);

    EXPECT_TRUE(Shown("animation"));
    EXPECT_TRUE(Shown("back"));
    for (const char* absent : {"setup-order", "test", "publish", "save", "check", "palette", "mode-hud", "expand"}) {
        // A null result is stricter than "not shown": the editing controls are missing from the
        // element tree, not merely hidden in it.
        EXPECT_EQ(Find(absent), nullptr) << absent;
    }
    EXPECT_TRUE(controller->IsReadOnly());
    EXPECT_EQ(controller->CurrentMode(), MapEditorController::EditorMode::FreeMove);
    EXPECT_EQ(calls->made, 1);
    // Only "more than none" is asked, so the check does not depend on which of the three frames
    // delivers the first tick.
    EXPECT_GT(calls->ticks, 0);

    ASSERT_EQ(Press("animation"), UiLayer::Document);
    EXPECT_EQ(calls->pressed, 1);
    ASSERT_EQ(Press("back"), UiLayer::Document);
    // Nothing was edited here, yet Back asks. An editing run with no unsaved changes leaves at
    // once instead.
    EXPECT_TRUE(Shown("dialog"));
    EXPECT_EQ(TextOf("dialog-title"), "Leave preview?");
    EXPECT_EQ(TextOf("leave"), "Leave");
    EXPECT_EQ(Find("discard"), nullptr);
    ASSERT_EQ(Press("leave"), UiLayer::Document);
    EXPECT_EQ(catalogReturns, 1);
    Frame();
    // The count must be exactly 1: no Stop would leave the animation running, and teardown steps
    // that each called it would give 2.
    EXPECT_EQ(calls->stops, 1) << "the build animation stops with the HUD";
}

TEST_F(MapEditorHudPreviewTest, TheDockedTabsAndModeButtonsShowIconsCutFromTheirAtlases) {
    ASSERT_NE(AttachNewMap(), nullptr);
    EXPECT_EQ(TextOf("Tab_Floor"), "");
    const auto* floorIcon = Find("Tab_Floor")->Q<Platform::UI::Document::Image>({}, "tab-icon");
    ASSERT_NE(floorIcon, nullptr);
    EXPECT_EQ(floorIcon->Source(), MapEditorPaletteRules::TabAtlas);
    // A width strictly between 0 and 1 means that the icon shows a slice of the atlas. The whole
    // texture would give 1, an empty cut 0.
    EXPECT_GT(floorIcon->UvRect().width, 0.0f);
    EXPECT_LT(floorIcon->UvRect().width, 1.0f);
    // With an icon in place of the text, the tooltip is what still names the tab.
    EXPECT_EQ(Find("Tab_Floor")->Tooltip(), "Floor");
    EXPECT_EQ(TextOf("Mode_Edit"), "");
    EXPECT_EQ(Find("Mode_Edit")->Tooltip(), "Edit");
}

TEST_F(MapEditorHudPreviewTest, WithoutTheAtlasesTheTabsAndModesKeepTheirTexts) {
    // A packaged game with the editor's templates but none of its icons.
    Platform::Engine::TestFolder bare;
    // The templates, the style and the panel settings are enough to build the HUD. No texture is
    // copied, so looking up an atlas in this store finds nothing.
    for (const char* file : {"UI/MapEditor/MapEditorHud.txt", "UI/MapEditor/MapEditorModal.txt",
                             "UI/MapEditor/MapEditor.style.txt", "UI/RuntimePanelSettings.json"}) {
        const std::filesystem::path target = bare.File(file);
        // copy_file does not create folders, so the target's parent folders have to exist first.
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::string(HOBNOOK_RESOURCE_DIR) + "/" + file, target);
    }
    Platform::Engine::ResourceStore bareStore(bare.Path());
    // The store is handed over as a pointer to a local object, so it must be replaced before this
    // test's scope ends.
    HNUIAssets::SetStore(&bareStore);
    ToolkitTemplates::Reset();
    ASSERT_NE(AttachNewMap(), nullptr);
    for (const char* tab : {"Floor", "Counter", "Movable", "Decor"}) {
        EXPECT_EQ(TextOf(std::string("Tab_") + tab), tab);
    }
    EXPECT_EQ(TextOf("Mode_FreeMove"), "FreeMove");
    EXPECT_EQ(TextOf("Mode_Edit"), "Edit");
    EXPECT_EQ(TextOf("Mode_Delete"), "Delete");
    // The HUD goes first, at once and while the bare store still exists; only then is the shared
    // store put back for later tests.
    Platform::Engine::Object::DestroyImmediate(&hud->GetGameObject());
    HNUIAssets::SetStore(&uiStore);
}

}  // namespace
}  // namespace HN::UI::Screens
