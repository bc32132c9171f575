// Publishing a map as a player does it, in the whole game against a fresh
// hobnook-devserver process: from the main menu's catalog into a new map,
// a kitchen the publish check accepts, the HUD's Publish, the dialog's
// name, coins and "Publish"; the game then goes back through the main menu
// to the catalog, whose New list shows the map and whose drafts show the
// draft as published.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MapEditorDeviceFixture.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/ui/document/TextElement.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/maps/editor/PublishMapPopup.h"

namespace Hobnook::App {
namespace {

using Gameplay::MapEditor::MapEditorHost;
using HN::UI::Screens::PublishMapPopup;
using Platform::Engine::Vector3;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

class GameMapPublishEndToEnd : public Testing::MapEditorDeviceFixture {
protected:
    void Press(const std::string& name) {
        ASSERT_NE(UiDriver::Click(name), UiLayer::None) << name;
        Frames(2);
    }
    static void Place(const std::string& type, const Vector3& at) {
        const auto catalog = Gameplay::Maps::MapObjectCatalog::Load();
        const auto* entry = catalog->FindByObjectType(type);
        ASSERT_NE(entry, nullptr) << type;
        Editor()->SelectEntry(entry);
        ASSERT_TRUE(Editor()->PlaceAt(at, 0.0f)) << type;
    }
    // What publishing the two default burger orders needs.
    static void PlacePublishableKitchen() {
        float x = -12.0f;
        for (const char* station : {"Deliver", "plate", "Stove", "Cutting", "bread", "meat_uncook", "cheese"}) {
            Place(station, Vector3(x, 0.0f, 0.0f));
            x += 4.0f;
        }
        for (int i = 0; i < 4; ++i) {
            Place("spawn_flag", Vector3(-6.0f + 4.0f * static_cast<float>(i), 0.0f, 4.0f));
        }
    }
};

TEST_F(GameMapPublishEndToEnd, APublishedMapShowsInTheCatalogAndItsDraftReadsPublished) {
    StartGame();
    ASSERT_FALSE(SaveNewAccount("Publisher").empty());
    ASSERT_NO_FATAL_FAILURE(BootToMainMenu());
    ASSERT_NO_FATAL_FAILURE(CreateMapFromMenu());
    ASSERT_TRUE(RunUntil([] { return Hud() != nullptr && Editor() != nullptr && UiDriver::IsShown("publish"); }));
    PlacePublishableKitchen();

    Press("publish");
    auto* popup = dynamic_cast<PublishMapPopup*>(Hud()->Modal());
    ASSERT_NE(popup, nullptr) << "the publish dialog opened: " << Hud()->ToastText();
    const std::string draftId = Editor()->DraftId();
    popup->TitleInput->SetValueWithoutNotify("");
    ASSERT_TRUE(UiDriver::Type("map-name", "Corner Diner"));
    Press("coin");
    popup->PriceInput->SetValueWithoutNotify("");
    ASSERT_TRUE(UiDriver::Type("price", "30"));
    Press("publish-submit");

    // Back through the main menu to the catalog.
    ASSERT_TRUE(RunUntil([] { return MapEditorHost::Current() == nullptr && UiDriver::IsShown("NewMap"); }))
        << "at " << ActiveScene();
    const auto draft = Gameplay::Maps::MapDraftStore::FindInfo(draftId);
    ASSERT_TRUE(draft.has_value());
    ASSERT_TRUE(draft->isPublished);
    const std::string mapId = draft->publishedMapId;

    ASSERT_NE(UiDriver::Click("NewMap"), UiLayer::None);
    ASSERT_TRUE(RunUntil([&mapId] { return UiDriver::IsShown("Remote_" + mapId); })) << "the New list shows it";
    Platform::UI::Document::Element* remote = UiDriver::FindElement("Remote_" + mapId);
    ASSERT_NE(remote, nullptr);
    const auto* title = dynamic_cast<const Platform::UI::Document::TextElement*>(remote->Q("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text().rfind("Corner Diner", 0), 0u) << title->Text();

    // The scene change's fade still covers the screen for its first moments.
    Seconds(3.0);
    ASSERT_EQ(UiDriver::Click("MyMap"), UiLayer::Document);
    ASSERT_TRUE(RunUntil([] { return UiDriver::IsShown("Filter_Drafts"); }));
    ASSERT_NE(UiDriver::Click("Filter_Drafts"), UiLayer::None);
    ASSERT_TRUE(RunUntil([&draftId] { return UiDriver::IsShown("Draft_" + draftId); }));
    Platform::UI::Document::Element* row = UiDriver::FindElement("Draft_" + draftId);
    ASSERT_NE(row, nullptr);
    const auto* meta = dynamic_cast<const Platform::UI::Document::TextElement*>(row->Q("Meta"));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->Text(), "Published (" + mapId + ")");
}

}  // namespace
}  // namespace Hobnook::App
