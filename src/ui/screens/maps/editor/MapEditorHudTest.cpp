#include "ui/screens/maps/editor/MapEditorHud.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "gameplay/maps/MapDraftFiles.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/editor/IMapEditorPublishDialog.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"
#include "ui/screens/maps/editor/MapEditorToolkitPopup.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"
#include "ui/screens/maps/editor/MapEditorValidationPopup.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::MapEditor::MapEditorController;
using Hobnook::Gameplay::Maps::MapObjectCatalog;
using Platform::Engine::GameObject;
using Platform::UI::UiLayer;
using EditorMode = MapEditorController::EditorMode;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// A publish dialog that stays open until told to answer.
class OpenPublishDialog : public Platform::Engine::Component, public IMapEditorPublishDialog {
public:
    void ConfigurePublishPayload(const std::string&, const std::string&, const std::string&,
                                 const std::string&) override {}
    void SetPreviewTexture(std::shared_ptr<Platform::Render::Texture2D>) override {}
    // Keeps the HUD's callback so that the test decides when publishing ends. Until it calls
    // finished, the flow counts as still publishing.
    void SubscribePublishFinished(std::function<void(bool)> handler) override { finished = std::move(handler); }
    void SetDestroyWhenHidden(bool) override {}
    GameObject& DialogObject() override { return GetGameObject(); }
    std::function<void(bool)> finished;
};

// Every draft write fails, as on a full disk.
class FullDisk : public Hobnook::Gameplay::Maps::MapDraftFiles {
public:
    // The exception's text matters: the failing-save test expects "disk full" at the end of both
    // of its notifications.
    void WriteText(const std::string&, const std::string&) override { throw std::runtime_error("disk full"); }
};

class MapEditorHudTest : public Testing::MapEditorHudScene {
protected:
    // The game's catalog with Base unlimited, so both count forms show.
    void UseCatalogWithUnlimitedBase() {
        // Works on a copy, so the loaded catalog itself is not changed by the edit below.
        auto catalog = std::make_shared<MapObjectCatalog>(*MapObjectCatalog::Load());
        for (MapObjectCatalog::Entry& entry : catalog->entries) {
            if (entry.objectType == "Base") {
                // A limit of 0 means unlimited, which the palette shows as an infinity sign after
                // the slash instead of a number.
                entry.maxCount = 0;
            }
        }
        customCatalog = catalog;
    }
    // Can be called again within a test once the earlier run has ended, since it launches a new
    // map each time. The result is null if the HUD did not survive its first frame.
    MapEditorHud* Attach() {
        LaunchNewMap();
        if (customCatalog) {
            // Done between launch and HUD creation, so that the first palette built already uses
            // these limits.
            controller->Catalog = customCatalog;
        }
        hud = MapEditorHud::Attach(*Hobnook::Gameplay::MapEditor::MapEditorHost::Current());
        Frame();
        return hud.Get();
    }
    // Reads the first matching cell among those now shown. An item on another tab yields "<no
    // cell>", so a wrong tab fails with a readable text rather than a null access.
    std::string CountOf(const std::string& objectType) const {
        for (const MapEditorHud::Cell& cell : hud->Cells()) {
            if (cell.entry.objectType == objectType) {
                return cell.count->Text();
            }
        }
        return "<no cell>";
    }
    // A missing element also gives false, so a negative check alone does not prove that the
    // element exists.
    bool Selected(const std::string& name) const {
        const Platform::UI::Document::Element* element = Find(name);
        return element != nullptr && element->ClassListContains("selected");
    }
    // Places one Base at the origin and reports the controller's own dirty flag, so callers can
    // assert that the setup worked before they test Back.
    bool MakeDirty() {
        PlaceWithPalette("Base", 1, Vector3(0.0f, 0.0f, 0.0f));
        return controller->IsDirty();
    }

    // Null leaves the controller with the catalog it was launched with.
    std::shared_ptr<const MapObjectCatalog> customCatalog;
};

TEST_F(MapEditorHudTest, TheEditingHudOpensOnTheFloorTabWithItsDialogsHiddenAndHooksOnTheEditor) {
    ASSERT_NE(Attach(), nullptr);
    for (const char* name : {"setup-order", "test", "publish", "back", "save", "check", "Tab_Floor", "Mode_Edit",
                             "joystick", "expand-button"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    EXPECT_FALSE(Shown("animation"));
    EXPECT_FALSE(Shown("dialog"));
    EXPECT_FALSE(Shown("expand"));
    EXPECT_FALSE(Shown("notification"));
    EXPECT_EQ(hud->PaletteTab(), 0);
    EXPECT_TRUE(Selected("Tab_Floor"));
    EXPECT_FALSE(Selected("Tab_Counter"));
    // Without this check the loop below would pass on an empty palette.
    ASSERT_FALSE(hud->Cells().empty());
    for (const MapEditorHud::Cell& cell : hud->Cells()) {
        EXPECT_EQ(MapEditorPaletteRules::TabForEntry(&cell.entry), 0) << cell.entry.objectType;
    }
    EXPECT_TRUE(Selected("Mode_Edit")) << "a new map starts in Edit mode";
    EXPECT_EQ(TextOf("instruction"), "Tap to place an item");
    EXPECT_TRUE(static_cast<bool>(controller->UiHitTest));
    EXPECT_TRUE(static_cast<bool>(controller->UiInputBlocked));

    // Immediate destruction runs the teardown inside this call, so the hooks can be checked
    // without a frame. A hook left behind would call into a HUD that no longer exists.
    Platform::Engine::Object::DestroyImmediate(&hud->GetGameObject());
    EXPECT_FALSE(static_cast<bool>(controller->UiHitTest)) << "the hooks go with the HUD";
    EXPECT_FALSE(static_cast<bool>(controller->UiInputBlocked));
}

TEST_F(MapEditorHudTest, ThePaletteAndThePointerPlaceAndTheCountsFollowPlaceDeleteAndUndo) {
    UseCatalogWithUnlimitedBase();
    ASSERT_NE(Attach(), nullptr);
    ASSERT_EQ(Press("Tab_Movable"), UiLayer::Document);
    EXPECT_TRUE(Selected("Tab_Movable"));
    for (const char* movable : {"Deliver", "Conveyer", "spawn_flag"}) {
        EXPECT_NE(Find(std::string("Item_") + movable), nullptr) << movable << " is listed under Movable";
    }
    // The docked palette holds cells for the current tab only, so Base, a Floor item, has none
    // while Movable is open.
    EXPECT_EQ(Find("Item_Base"), nullptr);

    const Vector3 spots[] = {Vector3(-4.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f)};
    ASSERT_EQ(Press("Item_spawn_flag"), UiLayer::Document);
    EXPECT_EQ(controller->SelectedEntry()->objectType, "spawn_flag");
    EXPECT_TRUE(Selected("Item_spawn_flag"));
    for (const Vector3& spot : spots) {
        ClickAt(spot);
    }
    // Three flags stay below the limit of 4, so no tap is refused and the label reads "3/4".
    EXPECT_EQ(controller->CountPlacedOfType("spawn_flag"), 3);
    EXPECT_EQ(CountOf("spawn_flag"), "3/4");

    // These spots lie on the row z = 4, clear of the flags on z = 0. Placing Base also brings its
    // tab back, without which CountOf would find no cell.
    PlaceWithPalette("Base", 1, Vector3(0.0f, 0.0f, 4.0f));
    PlaceWithPalette("Base", 1, Vector3(4.0f, 0.0f, 4.0f));
    PlaceWithPalette("Base", 1, Vector3(-4.0f, 0.0f, 4.0f));
    EXPECT_EQ(CountOf("Base"), "3/\u221E");

    ASSERT_EQ(Press("Mode_Delete"), UiLayer::Document);
    EXPECT_EQ(controller->CurrentMode(), EditorMode::Delete);
    EXPECT_EQ(TextOf("instruction"), "Tap an item to delete");
    ClickAt(Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(CountOf("Base"), "2/\u221E");
    // The undo goes straight to the controller, past the HUD. The label must still follow, going
    // from 2 back to 3.
    ASSERT_TRUE(controller->TryUndo());
    Frame();
    EXPECT_EQ(CountOf("Base"), "3/\u221E") << "an undone delete counts again";
}

TEST_F(MapEditorHudTest, APlacementFlashesTheInstructionLineFor200Milliseconds) {
    ASSERT_NE(Attach(), nullptr);
    auto* instruction = static_cast<Platform::UI::Document::Label*>(Find("instruction"));
    ASSERT_NE(instruction, nullptr);
    PlaceWithPalette("Base", 1, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(controller->PlacedCount(), 1);
    EXPECT_EQ(instruction->GetStyle().color, Platform::Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    // Six frames are 100 ms, inside the 200 ms flash. The 12 after them bring the total to 300 ms,
    // when the line must be white again.
    Frame(6);
    EXPECT_EQ(instruction->GetStyle().color, Platform::Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    Frame(12);
    EXPECT_EQ(instruction->GetStyle().color, Platform::Engine::Color::White());
}

TEST_F(MapEditorHudTest, BackLeavesAtOnceWhenCleanAndAsksWithThreeChoicesWhenDirty) {
    ASSERT_NE(Attach(), nullptr);
    ASSERT_EQ(Press("back"), UiLayer::Document);
    EXPECT_EQ(catalogReturns, 1) << "nothing unsaved: straight back to the catalog";
    // The return to the catalog happens during the press, but the HUD and the host are gone only
    // after a frame.
    Frame();
    EXPECT_EQ(hud.Get(), nullptr);
    EXPECT_EQ(Hobnook::Gameplay::MapEditor::MapEditorHost::Current(), nullptr);

    ASSERT_NE(Attach(), nullptr);
    ASSERT_TRUE(MakeDirty());
    ASSERT_EQ(Press("back"), UiLayer::Document);
    EXPECT_EQ(catalogReturns, 1);
    EXPECT_TRUE(Shown("dialog"));
    EXPECT_EQ(TextOf("dialog-title"), "Unsaved changes");
    EXPECT_EQ(TextOf("dialog-message"), "Save draft before leaving?");
    EXPECT_EQ(TextOf("leave"), "Save & Leave");
    EXPECT_TRUE(Shown("stay"));
    EXPECT_TRUE(Shown("discard"));
    EXPECT_TRUE(hud->ModalOpen());

    ASSERT_EQ(Press("stay"), UiLayer::Document);
    EXPECT_FALSE(Shown("dialog"));
    EXPECT_EQ(catalogReturns, 1);
    ASSERT_EQ(Press("back"), UiLayer::Document);
    // Counted just before leaving, so drafts that already exist do not affect the result; only the
    // growth by one is checked.
    const std::size_t draftsBefore = Hobnook::Gameplay::Maps::MapDraftStore::ListDrafts().size();
    ASSERT_EQ(Press("leave"), UiLayer::Document);
    // The first return came from the clean run above, so this one makes two.
    EXPECT_EQ(catalogReturns, 2);
    // The editor is gone by now; what it left behind is the saved draft.
    EXPECT_EQ(Hobnook::Gameplay::Maps::MapDraftStore::ListDrafts().size(), draftsBefore + 1)
        << "Save & Leave saved the draft first";
}

TEST_F(MapEditorHudTest, EscapeClosesTheDialogThenThePaletteElseActsAsBack) {
    ASSERT_NE(Attach(), nullptr);
    ASSERT_TRUE(MakeDirty());
    ASSERT_EQ(Press("expand-button"), UiLayer::Document);
    ASSERT_TRUE(Shown("expand"));
    EXPECT_TRUE(hud->ModalOpen());
    EXPECT_TRUE(hud->InputBlocked());

    PressEscape();
    EXPECT_FALSE(Shown("expand")) << "first the expanded palette";
    EXPECT_FALSE(Shown("dialog"));
    // Moves on to a new frame, so that the next Escape is a separate press and not part of the one
    // that closed the palette.
    Frame();
    PressEscape();
    EXPECT_TRUE(Shown("dialog")) << "then Escape is Back, which asks";
    Frame();
    PressEscape();
    EXPECT_FALSE(Shown("dialog")) << "and closes the dialog it opened";
    EXPECT_EQ(catalogReturns, 0);
}

TEST_F(MapEditorHudTest, TheExpandedPaletteListsEveryEntryTwiceAndCountsBothAlike) {
    ASSERT_NE(Attach(), nullptr);
    PlaceWithPalette("Base", 1, Vector3(0.0f, 0.0f, 0.0f));
    // Taken on the same tab before expanding. The expanded view adds a second cell for each entry
    // and keeps the docked one, hence exactly twice as many.
    const std::size_t docked = hud->Cells().size();
    ASSERT_EQ(Press("expand-button"), UiLayer::Document);
    ASSERT_EQ(hud->Cells().size(), docked * 2);
    int baseCells = 0;
    for (const MapEditorHud::Cell& cell : hud->Cells()) {
        if (cell.entry.objectType == "Base") {
            ++baseCells;
            // One placed out of the 50 that the standard catalog allows, as this test sets no
            // catalog of its own. Both cells must be refreshed, not just the first match.
            EXPECT_EQ(cell.count->Text(), "1/50");
            EXPECT_TRUE(cell.button->ClassListContains("selected"));
        }
    }
    EXPECT_EQ(baseCells, 2);
}

TEST_F(MapEditorHudTest, ATapThatClosesTheDialogPlacesNothingUntilEveryPointerIsUpAndAFramePassed) {
    ASSERT_NE(Attach(), nullptr);
    ASSERT_TRUE(MakeDirty());
    const int placed = controller->PlacedCount();
    ASSERT_EQ(Press("back"), UiLayer::Document);
    ASSERT_TRUE(Shown("dialog"));

    // The finger that pressed Stay stays down over the kitchen.
    PointAt(Vector3(4.0f, 0.0f, 0.0f));
    // The held left button stands for the finger. It is still down when Stay closes the dialog,
    // and that is what keeps the pointer gate armed.
    input.GetMouse().LeftButton().Press();
    Frame();
    ASSERT_EQ(Press("stay"), UiLayer::Document);
    EXPECT_TRUE(hud->WaitingForPointerRelease());
    PointAt(Vector3(-4.0f, 0.0f, 0.0f));
    Frame(3);
    // This bare spot is normally no hit, so a hit here comes from the gate and not from anything
    // under the pointer.
    EXPECT_TRUE(hud->HitTest(ScreenOf(Vector3(-4.0f, 0.0f, 0.0f))));
    input.GetMouse().LeftButton().Release();
    Frame();
    EXPECT_FALSE(hud->WaitingForPointerRelease());
    EXPECT_TRUE(hud->InputBlocked()) << "the frame the release is noticed stays blocked";
    Frame();
    // The block ends one frame after the release was noticed, so the release itself cannot be
    // taken as a tap on the kitchen.
    EXPECT_FALSE(hud->InputBlocked());
    EXPECT_EQ(controller->PlacedCount(), placed);
}

TEST_F(MapEditorHudTest, AFailedCheckOpensThePopupWhoseMissingObjectLeadsToItInEditMode) {
    ASSERT_NE(Attach(), nullptr);
    // A new map starts in Edit mode, so the test leaves it first. Otherwise the later check for
    // Edit would not show that the jump switches modes.
    controller->SetMode(EditorMode::FreeMove);
    ASSERT_EQ(Press("check"), UiLayer::Document);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(hud->ToastText().rfind("Validation FAIL: ", 0), 0u) << hud->ToastText();
    EXPECT_NE(hud->ToastText().find("no objects placed; "), std::string::npos) << "errors joined by '; '";
    ASSERT_NE(hud->Modal(), nullptr);
    EXPECT_TRUE(Shown("modal-panel"));
    EXPECT_TRUE(hud->HitTest(ScreenOf(Vector3(0.0f, 0.0f, 0.0f)))) << "nothing under a popup reaches the kitchen";
    EXPECT_FALSE(hud->Root()->EnabledSelf());
    // The popup is on the Document layer too, so the returned layer cannot tell who took the
    // press. The leave dialog staying closed shows that Back did not.
    EXPECT_EQ(Press("back"), UiLayer::Document) << "the popup covers the HUD";
    EXPECT_FALSE(Shown("dialog"));

    ASSERT_EQ(Press("Missing_spawn_flag"), UiLayer::Document);
    EXPECT_EQ(hud->Modal(), nullptr) << "the popup closed before the jump";
    EXPECT_TRUE(hud->Root()->EnabledSelf());
    ASSERT_NE(controller->SelectedEntry(), nullptr);
    EXPECT_EQ(controller->SelectedEntry()->objectType, "spawn_flag");
    EXPECT_EQ(controller->CurrentMode(), EditorMode::Edit);
    // Tab 2 is Movable, where spawn_flag is listed; the HUD opened on tab 0, so the jump changed
    // tabs as well.
    EXPECT_EQ(hud->PaletteTab(), 2);
    EXPECT_TRUE(Selected("Item_spawn_flag"));
    EXPECT_EQ(hud->ToastText().rfind("Selected: ", 0), 0u);
    Frame();
    EXPECT_EQ(GameObject::Find(MapEditorValidationPopup::ObjectName), nullptr);
}

TEST_F(MapEditorHudTest, APopupsOwnEscapeClosesItWithoutAlsoOpeningTheLeaveDialog) {
    ASSERT_NE(Attach(), nullptr);
    // Unsaved changes make Back open the dialog, so an Escape that also acted as Back would be
    // visible below.
    ASSERT_TRUE(MakeDirty());
    hud->RunValidation(MapEditorHud::ValidateMode::Publish, false);
    ASSERT_NE(hud->Modal(), nullptr);
    PressEscape();
    EXPECT_EQ(hud->Modal(), nullptr);
    EXPECT_FALSE(Shown("dialog")) << "the cancel frame keeps the same Escape from acting as Back";
    EXPECT_FALSE(hud->LeaveDialogOpen());
}

TEST_F(MapEditorHudTest, HidingAPopupTwiceActsOnceAndAnotherPopupsClearIsIgnored) {
    ASSERT_NE(Attach(), nullptr);
    auto* first = MapEditorToolkitPopup::Create<MapEditorValidationPopup>(hud->GetTransform(), "First");
    // Keeps the first popup alive after hiding, so that it can be hidden and cleared again once
    // the second is registered.
    first->DestroyWhenHidden = false;
    first->Hide();
    EXPECT_EQ(hud->Modal(), nullptr);
    auto* second = MapEditorToolkitPopup::Create<MapEditorValidationPopup>(hud->GetTransform(), "Second");
    EXPECT_EQ(hud->Modal(), second);
    first->Hide();
    hud->ClearModal(first);
    EXPECT_EQ(hud->Modal(), second) << "only the registered popup clears the modal state";
    second->Hide();
    EXPECT_EQ(hud->Modal(), nullptr);
    Frame();
}

TEST_F(MapEditorHudTest, AToastStaysTwoAndAHalfSecondsAndANewerOneReplacesItAndRestarts) {
    ASSERT_NE(Attach(), nullptr);
    hud->ShowToast("first");
    Frame(60);  // 1 s
    hud->ShowToast("second");
    EXPECT_EQ(hud->ToastText(), "second");
    Frame(120);  // 2 s
    EXPECT_TRUE(hud->ToastShown()) << "the newer message got its full 2.5 s";
    // 120 + 35 = 155 frames, about 2.58 s, just past the 2.5 s limit. The check before it came 3 s
    // after "first", when that message's own time would have been over.
    Frame(35);
    EXPECT_FALSE(hud->ToastShown());
}

TEST_F(MapEditorHudTest, WhilePublishingBackIsOffAndEscapeOpensNoDialog) {
    Platform::Engine::Handle<OpenPublishDialog> dialog;
    MapEditorHud::SetPublishDialogFactory([&dialog](Platform::Engine::Transform& parent) {
        dialog = GameObject::Create("PublishMapPopup", &parent)->AddComponent<OpenPublishDialog>();
        return dialog.Get();
    });
    ASSERT_NE(Attach(), nullptr);
    PlacePublishableKitchen();
    Place("Base", Vector3(0.0f, 0.0f, 8.0f));
    ASSERT_EQ(Press("publish"), UiLayer::Document);
    ASSERT_NE(dialog.Get(), nullptr);
    ASSERT_TRUE(hud->Flow()->IsPublishing());
    EXPECT_FALSE(hud->BackButton()->EnabledSelf());
    Place("Base", Vector3(4.0f, 0.0f, 8.0f));  // unsaved again
    // Called directly because the button is disabled: the method has to refuse by itself while
    // publishing, and so does the Escape path below.
    hud->OnBackPressed();
    PressEscape();
    EXPECT_FALSE(Shown("dialog"));
    EXPECT_EQ(catalogReturns, 0);

    // Answers that nothing was published. The Base placed meanwhile is still unsaved, so the next
    // Escape asks before leaving.
    dialog->finished(false);
    EXPECT_TRUE(hud->BackButton()->EnabledSelf()) << "a closed dialog gives Back back";
    PressEscape();
    EXPECT_TRUE(Shown("dialog"));
}

TEST_F(MapEditorHudTest, AFailingSaveIsShownAndSaveAndLeaveStaysInTheEditor) {
    ASSERT_NE(Attach(), nullptr);
    ASSERT_TRUE(MakeDirty());
    // Swapped in only now, after the map became dirty, so that the Save press is the first step
    // expected to fail.
    Hobnook::Gameplay::Maps::MapDraftStore::SetFiles(std::make_shared<FullDisk>());
    ASSERT_EQ(Press("save"), UiLayer::Document);
    EXPECT_EQ(hud->ToastText(), "Save failed: disk full");
    EXPECT_TRUE(controller->IsDirty());

    ASSERT_EQ(Press("back"), UiLayer::Document);
    ASSERT_EQ(Press("leave"), UiLayer::Document);
    EXPECT_EQ(hud->ToastText(), "Save failed \u2014 staying in editor: disk full");
    // The leave dialog closes even though leaving failed, so the user is back in the editor with
    // the changes still there.
    EXPECT_FALSE(Shown("dialog"));
    EXPECT_EQ(catalogReturns, 0);
    EXPECT_NE(hud.Get(), nullptr);
}

TEST_F(MapEditorHudTest, SetupOrderOpensTheOrderEditorOrSaysItIsNotThere) {
    ASSERT_NE(Attach(), nullptr);
    ASSERT_EQ(Press("setup-order"), UiLayer::Document);
    EXPECT_EQ(hud->ToastText(), MapEditorHud::OrdersUnavailableText);

    Platform::Engine::Object::DestroyImmediate(&hud->GetGameObject());
    // Ends the first run completely, so that the second Attach starts a new one with the opener in
    // place.
    Hobnook::Gameplay::MapEditor::MapEditorHost::Close();
    int opened = 0;
    MapEditorHud::SetOrderRuleEditorOpener([&opened](MapEditorHud& over) {
        ++opened;
        EXPECT_NE(over.Controller(), nullptr);
    });
    ASSERT_NE(Attach(), nullptr);
    ASSERT_EQ(Press("setup-order"), UiLayer::Document);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(Press("expand-button"), UiLayer::Document);
    // Calls the handler itself rather than pressing the button beneath the expanded palette, so
    // its own check for an open modal is what keeps the count at 1.
    hud->OnOrdersPressed();
    EXPECT_EQ(opened, 1) << "not while the expanded palette is open";
}

TEST_F(MapEditorHudTest, TheValidationOkTextCountsWarnings) {
    EXPECT_EQ(MapEditorHud::ValidationOkText(0), "Validation OK");
    EXPECT_EQ(MapEditorHud::ValidationOkText(2), "Validation OK (2 warnings)");
}

TEST_F(MapEditorHudTest, ATransparentPartOfTheHudIsNoHitAndAButtonIs) {
    ASSERT_NE(Attach(), nullptr);
    Frame(2);
    // The HUD lies over the kitchen, but its empty areas must let taps through or nothing could be
    // placed.
    EXPECT_FALSE(hud->HitTest(ScreenOf(Vector3(0.0f, 0.0f, 0.0f))));
    const std::optional<Vector2> back = Platform::UI::UiDriver::ScreenCentre("back");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(hud->HitTest(*back));
}

TEST_F(MapEditorHudTest, TheSafeAreaKeeps24UnitsClearOfTheNotchAndFollowsAResize) {
    ASSERT_NE(Attach(), nullptr);
    Platform::UI::Canvas::Screen::SetSafeArea(Platform::Engine::Rect(100.0f, 0.0f, 900.0f, 1000.0f));
    Frame(2);
    Platform::UI::Document::Element* safe = hud->View()->Safe();
    ASSERT_NE(safe, nullptr);
    // Insets are in the panel's units, not screen pixels, so the expected values scale the root's
    // resolved size by the unsafe share of the screen.
    const float width = hud->Root()->ResolvedWidth();
    // The safe area starts at 100 of 1000 pixels, so a root 1000 units wide would give 100 + 24 =
    // 124. It reaches the right edge, which leaves just the 24 there.
    EXPECT_NEAR(safe->GetStyle().left.value, width * 100.0f / 1000.0f + 24.0f, 0.01f);
    EXPECT_NEAR(safe->GetStyle().right.value, 24.0f, 0.01f);

    Platform::UI::Canvas::Screen::Set(1000.0f, 500.0f);
    Platform::UI::Canvas::Screen::SetSafeArea(Platform::Engine::Rect(0.0f, 50.0f, 1000.0f, 450.0f));
    Frame(2);
    const float height = hud->Root()->ResolvedHeight();
    // Now 50 of 500 pixels are cut off at the bottom, a tenth of the height plus 24. The left
    // inset falls back to 24, so the old notch is not kept after the resize.
    EXPECT_NEAR(safe->GetStyle().bottom.value, height * 50.0f / 500.0f + 24.0f, 0.01f);
    EXPECT_NEAR(safe->GetStyle().left.value, 24.0f, 0.01f);
}

}  // namespace
}  // namespace HN::UI::Screens
