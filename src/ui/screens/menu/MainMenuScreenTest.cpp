/*
 * Each test runs the real menu in a scene fixture: it sets up saves, user, hooks or popup
 * builders, calls ShowMenu, then presses buttons through the UI driver or calls the menu's
 * handlers directly. Settle advances time so that popups, layout and polls can catch up. Results
 * are read back from the static lobby intent, the router's load target, the popup manager, toasts
 * and log counts. What the menu reads while it is being enabled, such as a remembered room, has to
 * be in place before ShowMenu or before the object is switched on again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/ServerConfigCache.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/device/IClipboard.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/TextElement.h"
#include "platform/ui/document/Panel.h"
#include "ui/screens/collection/CollectionPopup.h"
#include "ui/screens/collection/CollectionScreens.h"
#include "ui/screens/menu/JoinByCodePopup.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "ui/screens/menu/RejoinPopup.h"
#include "ui/screens/menu/SelectModePanel.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitPopupView.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Net::Session::LobbyConnectIntent;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Save::SaveData;
using Platform::UI::UiDriver;

// Adds nothing to BasePopupPanel; it only gives CreateShell a distinct component type to create.
class StubPopup : public BasePopupPanel {};

// A registered popup that only shows a shell: what another screen area would register.
Platform::Engine::GameObject* BuildStub(Platform::UI::Canvas::RectTransform& parent, const std::string& name) {
    // Registry builders return the popup's GameObject, while CreateShell gives back the component,
    // hence the conversion. A builder that returns null is logged by the menu and pushes nothing.
    return &BasePopupPanel::CreateShell<StubPopup>(name, &parent, {400.0f, 300.0f}, true)->GetGameObject();
}

class MainMenuScreenTest : public Testing::MainMenuTestScene {};

TEST_F(MainMenuScreenTest, BuildsEveryNamedElementWithTheOffersHiddenAndAnOutsideName) {
    // The saved value is the four-letter text "null", not a missing name, so the menu has to
    // filter it out by content.
    SaveData::SetUserName(std::string_view("null"));
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    for (const char* name :
         {"main-menu",  "safe-area",  "background", "logo",   "username", "copy",     "coins",
          "coin-label", "gems",       "gem-label",  "daily",  "mission",  "referral", "settings",
          "shop",       "collection", "story",      "create", "chat",     "chat-icon"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    // "discord" too: no community link is installed here.
    for (const char* name : {"gem-ad", "ad-offer", "offline", "unread", "attention", "discord"}) {
        // Existence is checked apart from visibility: a misspelt or absent element would otherwise
        // pass as hidden.
        EXPECT_NE(UiDriver::FindElement(name), nullptr) << name;
        EXPECT_FALSE(Shown(name)) << name;
    }
    EXPECT_EQ(TextOf("story-label"), "Story Mode");
    EXPECT_EQ(TextOf("username"), "") << "a saved \"null\" counts as no name";
    EXPECT_EQ(TextOf("coin-label"), "0");
    EXPECT_FALSE(menu->View()->ClassListContains("compact"))
        << "1500 x 700 is the reference size: " << menu->View()->ResolvedWidth() << " x "
        << menu->View()->ResolvedHeight();
    EXPECT_FALSE(menu->View()->ClassListContains("narrow"));
}

// A view moved off its document's root is put back after the frame, so the
// menu draws and takes input again.
TEST_F(MainMenuScreenTest, AViewMovedOffTheDocumentRootIsPutBackAfterTheFrame) {
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    Platform::UI::Document::Element* view = menu->View();
    Platform::UI::Document::Element* documentRoot = view->Parent();
    ASSERT_NE(documentRoot, nullptr);
    auto* holder = documentRoot->AddNew<Platform::UI::Document::Element>();
    // RemoveFromHierarchy hands the view over to Add, so the view stays alive while it changes
    // parents and the raw pointer in view remains good for the checks below.
    holder->Add(view->RemoveFromHierarchy());
    ASSERT_EQ(view->Parent(), holder);

    Settle(0.1f);
    EXPECT_EQ(view->Parent(), documentRoot);
    // A count of one means the holder has left the root too, not just that the view came back.
    // From here on holder is not used again.
    EXPECT_EQ(documentRoot->ChildCount(), 1);
    EXPECT_TRUE(view->IsAttachedToPanel());
    EXPECT_TRUE(Shown("story"));
}

TEST_F(MainMenuScreenTest, ANameWithMarkupIsShownAsItIs) {
    // The signed-in user is set before the menu is built, and its name is what both the label and
    // the copy button must use unchanged.
    Hobnook::Save::UserData::SetCurrentUser(std::make_shared<Hobnook::Save::UserData>("uid-1", "<b>Chef</b>", "Male"));
    MainMenuScreen* menu = ShowMenu();
    EXPECT_EQ(TextOf("username"), "<b>Chef</b>");
    auto* label = dynamic_cast<Platform::UI::Document::TextElement*>(UiDriver::FindElement("username"));
    ASSERT_NE(label, nullptr);
    // The text comparison above sees only the raw string. This check is what shows that the tags
    // are drawn as characters instead of being read as bold.
    EXPECT_FALSE(label->RichText());
    Platform::Device::HeadlessClipboard clipboard;
    MainMenuHooks::SetDevices(&clipboard, nullptr);
    menu->OnCopyUsernamePressed();
    EXPECT_EQ(clipboard.GetText(), "<b>Chef</b>");
    EXPECT_EQ(ToastCount("Username copied!"), 1);
}

TEST_F(MainMenuScreenTest, CreateRoomWithFourPlayersWritesTheHostIntentAndLoadsTheLobby) {
    InstallRoomFlow();
    ShowMenu();
    // Click returns the layer that took the press. The menu's own buttons sit in the document
    // layer, while popup buttons such as the collection's CloseButton answer from the canvas
    // layer.
    ASSERT_EQ(Click("story"), Platform::UI::UiLayer::Document);
    Settle();
    ASSERT_TRUE(Shown("SelectModePanel"));
    Click("FourPlayers");
    Settle(0.1f);
    Click("CreateRoom");
    // The intent is static state that the Lobby scene reads after the menu is gone, so it must be
    // complete as soon as the click returns, before any frame runs.
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::Host);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "FourPlayers");
    EXPECT_TRUE(LobbySessionIntent::IsPublicRoom);
    EXPECT_FALSE(LobbySessionIntent::IsSingleplay);
    EXPECT_EQ(analytics.Count("lobby_create_started"), 1);
    EXPECT_TRUE(RouterLoading());
    Settle();
    EXPECT_FALSE(Shown("SelectModePanel")) << "the picker closes on the way out";
    EXPECT_EQ(LoadTarget(), "Lobby");
}

TEST_F(MainMenuScreenTest, WithoutARoomSessionMultiplayerToastsAndSoloStillLoadsTheLobby) {
    // States the precondition: with a live session left over, CreateRoom would take the successful
    // road and the toast counts below would mean nothing.
    ASSERT_FALSE(MainMenuHooks::HasLiveRoomSession()) << "no orchestrator has started";
    MainMenuScreen* menu = ShowMenu();
    menu->OnStoryModePressed();
    Settle();
    SelectModePanel* picker = menu->ModePanel();
    ASSERT_NE(picker, nullptr);
    Click("CreateRoom");
    EXPECT_EQ(ToastCount("Could not start multiplayer"), 1);
    // The newest toast is the last entry in durations, so this reads how long the failure message
    // stays up: 2.5 seconds.
    EXPECT_FLOAT_EQ(presenter.durations.back(), 2.5f);
    EXPECT_FALSE(RouterLoading());
    // A refused start must release the picker. If its buttons stayed locked, the player could not
    // go on to solo play from the same panel, as the steps below do.
    EXPECT_TRUE(picker->CreateRoomButton->interactable) << "the picker is usable again";
    EXPECT_TRUE(Shown("SelectModePanel"));

    Click("JoinByCode");
    // Toast counts add up over the test: one from CreateRoom and one from JoinByCode make two.
    EXPECT_EQ(ToastCount("Could not start multiplayer"), 2);
    EXPECT_EQ(menu->JoinPopup(), nullptr) << "no code popup without a session";

    // Choosing solo swaps the room buttons for StartGame, which needs no room session. The connect
    // intent therefore stays None and the IsSingleplay flag marks the run.
    Click("SinglePlayer");
    Settle(0.1f);
    EXPECT_TRUE(Shown("StartGame"));
    EXPECT_FALSE(Shown("CreateRoom"));
    EXPECT_FALSE(Shown("TwoVsTwo"));
    Click("StartGame");
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::None);
    EXPECT_TRUE(LobbySessionIntent::IsSingleplay);
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "Singleplay");
    EXPECT_EQ(LoadTarget(), "Lobby");
}

TEST_F(MainMenuScreenTest, ATypedCodeJoinsByIdWithAnEmptyLabelAndClosesBothPopups) {
    InstallRoomFlow();
    MainMenuScreen* menu = ShowMenu();
    menu->OnStoryModePressed();
    Settle();
    Click("FourPlayers");
    Settle(0.1f);
    Click("JoinByCode");
    Settle();
    JoinByCodePopup* join = menu->JoinPopup();
    ASSERT_NE(join, nullptr);
    // Input is upper-cased and filtered as it is typed: from "abc1o2" the 1 and the o are dropped,
    // which leaves "ABC2". At four characters JoinButton only shows the toast and no load starts.
    ASSERT_TRUE(UiDriver::Type("CodeInput", "abc1o2"));
    EXPECT_EQ(join->CodeInput->GetText(), "ABC2");
    Click("JoinButton");
    EXPECT_EQ(ToastCount("Enter the full 6-character code"), 1);
    EXPECT_FALSE(RouterLoading());
    // Typing appends to what is already there: "ABC2" plus "XYZ9" would be eight characters, and
    // the field keeps the first six, "ABC2XY".
    ASSERT_TRUE(UiDriver::Type("CodeInput", "xyz9"));
    EXPECT_EQ(join->CodeInput->GetText(), "ABC2XY") << "six characters at most";
    Click("JoinButton");
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "ABC2XY");
    // FourPlayers was picked earlier in this test, so an empty label also proves that the picker's
    // choice is not carried into a join by code.
    EXPECT_EQ(LobbySessionIntent::ModeLabel, "") << "the code's room has its own mode";
    EXPECT_FALSE(LobbySessionIntent::IsPvpModeSelected);
    // The menu lets go of both popups within the click, so its accessors return null at once; the
    // panels themselves are checked as no longer shown only after Settle.
    EXPECT_EQ(menu->JoinPopup(), nullptr);
    EXPECT_EQ(menu->ModePanel(), nullptr);
    Settle();
    EXPECT_FALSE(Shown("JoinByCode"));
    EXPECT_FALSE(Shown("SelectModePanel"));
    EXPECT_EQ(LoadTarget(), "Lobby");
}

TEST_F(MainMenuScreenTest, RejoinConsumesTheRememberedRoomBeforeTheLobbyLoads) {
    // Starts as true so that the last check fails both when the room is still remembered and when
    // the Lobby scene never loads to run this callback.
    bool rememberedAtLobbyLoad = true;
    runtime.RegisterScene("Lobby", [&](Platform::Engine::Scene&) { rememberedAtLobbyLoad = SaveData::HasLastRoomId(); });
    SaveData::SetLastRoomId(std::string_view("lobby-0123456789"));
    MainMenuScreen* menu = ShowMenu();
    // The offer is made while the menu is being enabled, with no press needed, because a room id
    // was already saved.
    ASSERT_NE(menu->Rejoin(), nullptr);
    EXPECT_TRUE(Shown("Rejoin"));
    EXPECT_FALSE(UiDriver::FindElement("story")->EnabledInHierarchy()) << "the offer covers the menu";
    Click("RejoinButton");
    // The id is cleared within the click, before the scene changes, so returning to the menu after
    // a failed join does not offer the same room again.
    EXPECT_FALSE(SaveData::HasLastRoomId());
    EXPECT_EQ(LobbySessionIntent::Intent, LobbyConnectIntent::JoinById);
    EXPECT_EQ(LobbySessionIntent::JoinLobbyId, "lobby-0123456789");
    EXPECT_TRUE(LobbySessionIntent::IsRejoinAttempt);
    EXPECT_TRUE(Hobnook::Core::SceneRouter::IsLobbyRevealHeld());
    EXPECT_EQ(LoadTarget(), "Lobby");
    EXPECT_FALSE(rememberedAtLobbyLoad);
    // The logged id is the first eight characters of the room id: "lobby-0123456789" becomes
    // "lobby-01".
    EXPECT_EQ(LogCount("rejoin \u2192 product join-by-id lobby-01"), 1) << "only a short id is logged";
}

TEST_F(MainMenuScreenTest, ARefusedRejoinLeavesNoRejoinMarkOrHeldRevealBehind) {
    SaveData::SetLastRoomId(std::string_view("lobby-0123456789"));
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu->Rejoin(), nullptr);
    // A load already running (its wipe takes the touches): the router
    // refuses the lobby.
    ASSERT_TRUE(router->TryLoad("Level_1_1_1"));
    // The event is raised directly because a click on RejoinButton would not get through the
    // running wipe.
    menu->Rejoin()->RejoinRequested.Raise();
    EXPECT_EQ(LogCount("SceneRouter refused to load Lobby for rejoin"), 1);
    EXPECT_FALSE(SaveData::HasLastRoomId()) << "consumed whatever follows";
    // Both marks belong to a rejoin that is on its way. Left set after a refusal, they would make
    // the next ordinary lobby visit count as a rejoin and keep its reveal waiting.
    EXPECT_FALSE(LobbySessionIntent::IsRejoinAttempt);
    EXPECT_FALSE(Hobnook::Core::SceneRouter::IsLobbyRevealHeld());

    // The next visit to the lobby is no rejoin, and its reveal is not held.
    EXPECT_EQ(LoadTarget(), "Level_1_1_1");
    ASSERT_TRUE(router->TryLoadLobby());
    EXPECT_EQ(LoadTarget(), "Lobby");
    EXPECT_EQ(LogCount("holding lobby reveal until rejoin route resolves"), 0);
}

TEST_F(MainMenuScreenTest, ExitForgetsTheRoomAndTheNextEnableOffersNothing) {
    SaveData::SetLastRoomId(std::string_view("room-1"));
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu->Rejoin(), nullptr);
    Click("ExitButton");
    Settle();
    EXPECT_FALSE(SaveData::HasLastRoomId());
    EXPECT_EQ(menu->Rejoin(), nullptr);
    EXPECT_EQ(manager->PopupCount(), 0);
    // Switching the object off and on runs OnDisable and OnEnable again, the point where a
    // remembered room would be offered. Exit has cleared the id, so nothing opens.
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    EXPECT_EQ(menu->Rejoin(), nullptr);
    EXPECT_EQ(manager->PopupCount(), 0);
    EXPECT_FALSE(RouterLoading());
}

TEST_F(MainMenuScreenTest, TheRatePromptWaitsBehindAnOpenPopupAndGivesUpAtThirtySeconds) {
    int rateBuilt = 0;
    // The builder counts its calls, so rateBuilt tells how often the prompt was really built,
    // which a running poll alone would not show.
    HNUIScreenRegistry::Register("RateMePopup", [&](Platform::UI::Canvas::RectTransform& parent) {
        ++rateBuilt;
        return BuildStub(parent, "RateMePopup");
    });
    MainMenuHooks::Hooks hooks;
    // The prompt is reported as due every time, which leaves the open popup and the time limit as
    // the only things that can hold it back.
    hooks.IsRatePromptDue = [] { return true; };
    MainMenuHooks::Install(hooks);

    SaveData::SetLastRoomId(std::string_view("room-1"));
    MainMenuScreen* menu = ShowMenu();
    // Ten seconds is well inside the thirty-second limit, so the poll must still be running and
    // waiting, with nothing built yet.
    Settle(10.0f);
    EXPECT_EQ(rateBuilt, 0) << "deferred behind the rejoin offer";
    EXPECT_TRUE(menu->IsRateMePollRunning());
    Click("ExitButton");
    // One second is enough for at least one half-second check after the rejoin offer has closed.
    // Showing the prompt also ends the poll.
    Settle(1.0f);
    EXPECT_EQ(rateBuilt, 1) << "shown on the next half-second poll";
    EXPECT_FALSE(menu->IsRateMePollRunning());

    // Again, with the offer kept open past the limit.
    manager->ClearPopups();
    // Exit forgot room-1, so a new id is needed for the offer to open again. It is saved before
    // the object is re-enabled, which also starts a new poll with its own thirty seconds.
    SaveData::SetLastRoomId(std::string_view("room-2"));
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Settle(31.0f);
    EXPECT_FALSE(menu->IsRateMePollRunning());
    EXPECT_EQ(LogCount("rate-me poll timed out while another popup was open"), 1);
    Click("ExitButton");
    // By now the blocking popup is closed and two seconds pass, so a poll that was still alive
    // would have built a second prompt.
    Settle(2.0f);
    EXPECT_EQ(rateBuilt, 1) << "given up until the next enable";
}

TEST_F(MainMenuScreenTest, UnreadBadgeAndMissingPopupsByName) {
    MainMenuScreen* menu = ShowMenu();
    // 99 is the highest count shown as a plain number; from 100 on the badge reads "99+", and zero
    // hides it.
    menu->SetChatUnreadCount(99);
    Settle(0.1f);
    EXPECT_TRUE(Shown("unread"));
    EXPECT_EQ(TextOf("unread"), "99");
    menu->SetChatUnreadCount(100);
    EXPECT_EQ(TextOf("unread"), "99+");
    menu->SetChatUnreadCount(0);
    Settle(0.1f);
    EXPECT_FALSE(Shown("unread"));

    // No builder is registered for ShopPopup here, so the menu gets null, logs it and pushes
    // nothing. The menu stays uncovered and the next click still reaches it.
    Click("shop");
    EXPECT_EQ(LogCount("Build returned null for ShopPopup"), 1);
    EXPECT_EQ(manager->PopupCount(), 0);
    HNUIScreenRegistry::Register("CollectionPopup",
                                 [](Platform::UI::Canvas::RectTransform& parent) { return BuildStub(parent, "Stub"); });
    Click("collection");
    EXPECT_EQ(manager->PopupCount(), 1);
    EXPECT_TRUE(menu->IsCovered());
    Settle();
    // The log count works as a click counter: had this press reached the menu, the missing shop
    // would have been logged a second time.
    Click("shop");
    EXPECT_EQ(LogCount("Build returned null for ShopPopup"), 1) << "the covered menu takes no click";
}

TEST_F(MainMenuScreenTest, TheCollectionButtonOpensTheCollectionOnTheCatalogAndANewOneEachTime) {
    // Registers the real collection builders, so the press opens a CollectionPopup in place of a
    // stub shell.
    CollectionScreens::RegisterBuilders();
    ShowMenu();
    Click("collection");
    Settle();
    auto* first = dynamic_cast<CollectionPopup*>(manager->TopPopup());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UiDriver::TextOf("CardStatsLabel"), "Cards: 6/18");
    ASSERT_EQ(UiDriver::Click("CloseButton"), Platform::UI::UiLayer::Canvas);
    Settle();
    EXPECT_EQ(manager->PopupCount(), 0);
    Click("collection");
    Settle();
    EXPECT_NE(dynamic_cast<CollectionPopup*>(manager->TopPopup()), nullptr);
    // The search covers the whole runtime, not just the popup stack, so a closed popup that was
    // merely hidden or unlinked would make the count two.
    EXPECT_EQ(runtime.FindObjectsOfType<CollectionPopup>(true).size(), 1u) << "the closed one is gone";
}

TEST_F(MainMenuScreenTest, AChatTapOpensFriendsAndADragMovesAndSnaps) {
    MainMenuScreen* menu = ShowMenu();
    Platform::UI::Document::Element* chat = UiDriver::FindElement("chat");
    ASSERT_NE(chat, nullptr);
    Platform::UI::Document::Panel* panel = chat->GetPanel();
    const Platform::Engine::Rect bound = chat->WorldBound();
    const Platform::Engine::Vector2 centre{bound.x + bound.width / 2, bound.y + bound.height / 2};
    // Taken before any pointer event, as the baseline for both the untouched position after a tap
    // and the offset during a drag.
    const float startLeft = chat->LayoutRect().x;

    panel->PointerDown(centre);
    // Nine units is still below the drag threshold, so the release counts as a tap and the bubble
    // stays where it was.
    panel->PointerMove({centre.x + 9.0f, centre.y});
    panel->PointerUp({centre.x + 9.0f, centre.y});
    EXPECT_EQ(LogCount("Friend chat bubble pressed"), 1);
    // FriendPopup has no builder here, so the tap opens nothing and leaves the menu uncovered.
    // That is what lets the drag below reach the same bubble.
    EXPECT_EQ(LogCount("Build returned null for FriendPopup"), 1);
    Settle(0.1f);
    EXPECT_FLOAT_EQ(chat->LayoutRect().x, startLeft);

    panel->PointerDown(centre);
    // The bubble follows the pointer by its offset from the press: ten to the right is applied in
    // full, while a thousand upwards is cut off at the top limit.
    panel->PointerMove({centre.x + 10.0f, centre.y - 1000.0f});
    Settle(0.1f);
    EXPECT_FLOAT_EQ(chat->LayoutRect().x, startLeft + 10.0f);
    EXPECT_FLOAT_EQ(chat->LayoutRect().y, 80.0f) << "dragging above the top stops at 80";
    panel->PointerUp({centre.x + 10.0f, centre.y - 1000.0f});
    Settle(0.1f);
    // The snap happens on release and moves only to a side edge. The bubble is nearer the left
    // one, so its x becomes 24.
    EXPECT_FLOAT_EQ(chat->LayoutRect().x, 24.0f) << "snapped 24 from the nearer side";
    EXPECT_EQ(LogCount("Friend chat bubble pressed"), 1) << "a drag is no tap";
    (void)menu;
}

TEST_F(MainMenuScreenTest, TheBundlePreviewsTheUnownedLevelsAfterTheServerStartLevel) {
    HNUIScreenRegistry::Register("BeginnerBundlePopup", [](Platform::UI::Canvas::RectTransform& parent) {
        return BuildStub(parent, "BeginnerBundlePopup");
    });
    std::vector<int> previewed;
    std::string price;
    MainMenuHooks::Hooks hooks;
    // The hook takes the place of the popup's own setup and records what the menu passes to it:
    // the price text and the list of levels to preview.
    hooks.ConfigureBeginnerBundle = [&](Platform::Engine::GameObject&, const std::string& shownPrice,
                                        const std::vector<int>& levels, std::function<void()>) {
        price = shownPrice;
        previewed = levels;
    };
    MainMenuHooks::Install(hooks);
    // Only the start level comes from the server config here, so the price checked below has
    // another source.
    Hobnook::Backend::ServerConfigCache::Set(Hobnook::Backend::Json::parse(R"({"beginnerBundle": {"startLevel": 8}})"));
    auto user = std::make_shared<Hobnook::Save::UserData>("uid-1", "Cook", "Male");
    user->EnsureLevelOwnedLocally(9, 3);
    user->EnsureLevelOwnedLocally(12, 1);
    Hobnook::Save::UserData::SetCurrentUser(user);
    MainMenuScreen* menu = ShowMenu();
    menu->OnBeginnerBundlePressed();
    // Counting starts after level 8. Level 9 is owned and skipped, 10 and 11 are taken, 12 is
    // owned and skipped, then 13 and 14 fill the four places.
    EXPECT_EQ(previewed, (std::vector<int>{10, 11, 13, 14}));
    EXPECT_EQ(price, "399:g");
    EXPECT_EQ(manager->PopupCount(), 1);
    // The config cache is static and outlives the fixture's scene, so a start level of 8 would
    // otherwise carry over into later tests.
    Hobnook::Backend::ServerConfigCache::ResetStatics();
}


TEST_F(MainMenuScreenTest, ALanguageChangeRetranslatesTheWiredLabelsTheOfferTitleAndTheBanner) {
    source.Add("Localization", "menu",
               "keys,en,fr\n"
               "Story Mode,Story Mode,Mode Histoire\n"
               "Create Map,Create Map,Creer une carte\n"
               "Watch Ads,Watch Ads,Regarder\n"
               "No internet connection. Please check your network.,No internet connection. Please check your "
               "network.,Pas de connexion\n");
    // The table was added after the manager may have read its sources, so it has to reload before
    // the menu asks for any text.
    Hobnook::Core::LocalizationManager::Shared().Reload();
    MainMenuScreen* menu = ShowMenu();
    EXPECT_EQ(TextOf("story-label"), "Story Mode");
    // The language changes while the menu is already built, so the new texts can come only from
    // its refresh of bound labels, not from a rebuild.
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    Settle(0.1f);
    EXPECT_EQ(TextOf("story-label"), "Mode Histoire");
    EXPECT_EQ(TextOf("create-label"), "Creer une carte");
    // The offer and the offline banner are hidden here. Reading them from the view's tree gets
    // their text regardless, and it must be right by the time they are shown.
    auto text = [&](const char* name) {
        return dynamic_cast<Platform::UI::Document::TextElement*>(menu->View()->Q(name))->Text();
    };
    EXPECT_EQ(text("gem-ad-title"), "Regarder");
    EXPECT_EQ(text("offline"), "Pas de connexion");
}

TEST_F(MainMenuScreenTest, ARefusedLobbyLoadIsLoggedAndTheRememberedRoomStaysConsumed) {
    SaveData::SetLastRoomId(std::string_view("room-9"));
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu->Rejoin(), nullptr);
    ASSERT_TRUE(router->TryLoad("Level_1_1_1")) << "a load already under way (its wipe takes the touches)";
    menu->Rejoin()->RejoinRequested.Raise();
    EXPECT_EQ(LogCount("SceneRouter refused to load Lobby for rejoin"), 1);
    EXPECT_FALSE(SaveData::HasLastRoomId()) << "a failed rejoin is not offered again";
    // The refused request must not disturb the load already under way, which still ends at its own
    // scene.
    EXPECT_EQ(LoadTarget(), "Level_1_1_1");
}

TEST_F(MainMenuScreenTest, RewardsFlyOntoTheDocumentsWalletIconsWhileTheMenuLives) {
    using HN::UI::Effects::WalletRewardAnimator;
    // Puts the coin picture among the resources before the menu is built, since the flying icon's
    // sprite is checked further down.
    CopyResource("UI/Textures/LayerLab/Icon_Gold.png");
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(WalletRewardAnimator::HasInstance()) << "the menu makes the animator and registers its icons";
    // Each entry joins a document button and its canvas target with a slash:
    // "coins/CoinAnimationTarget" splits into "coins" and "CoinAnimationTarget", with the slash
    // itself skipped by the extra one in the second substr.
    for (const char* pair : {"coins/CoinAnimationTarget", "gems/GemAnimationTarget"}) {
        const std::string button = std::string(pair).substr(0, std::string(pair).find('/'));
        const std::string target = std::string(pair).substr(button.size() + 1);
        SCOPED_TRACE(target);
        Platform::UI::Document::Element* icon = UiDriver::FindElement(button)->Q("icon");
        ASSERT_NE(icon, nullptr);
        Platform::Engine::GameObject* node = Platform::Engine::GameObject::Find(target);
        ASSERT_NE(node, nullptr);
        const Platform::Engine::Vector2 landing =
            WalletRewardAnimator::RectScreenCenter(Platform::UI::Canvas::RectTransform::Of(*node));
        const Platform::Engine::Vector2 shown = ToolkitPopupView::ScreenCenter(icon);
        // The animator flies to canvas nodes, while the visible icons belong to the document.
        // Comparing both centres in screen space, within one pixel, shows that each node is kept
        // over its icon.
        EXPECT_NEAR(landing.x, shown.x, 1.0f);
        EXPECT_NEAR(landing.y, shown.y, 1.0f);
    }
    WalletRewardAnimator& animator = WalletRewardAnimator::Instance();
    // The return value is the length of the animation, so a positive number means that a target
    // was found and something is flying.
    EXPECT_GT(animator.PlayWalletRewardDelta(1, 1), 0.0f);
    EXPECT_EQ(animator.ActiveIconCount(), 8) << "both bursts find their target";
    const auto* flying = Platform::Engine::GameObject::Find("RewardIcon_c_0")->GetComponent<Platform::UI::Canvas::Image>();
    EXPECT_NE(HNUIAssets::SpriteOf(*flying), nullptr) << "the coin icon's art flies";
    // Gives the flying icons time to finish, so the burst requested after the menu is destroyed is
    // judged on its own.
    Settle(1.5f);

    Platform::Engine::Object::DestroyImmediate(&menu->GetGameObject());
    EXPECT_FLOAT_EQ(animator.PlayWalletRewardDelta(1, 1), 0.0f) << "a destroyed menu leaves no targets";
    EXPECT_TRUE(log.Contains("No wallet target registered for reward animation: c"));
    // The animator outlives the menu that made it. It and its overlay canvas are removed by hand;
    // otherwise a later HasInstance check could pass without any menu having created one.
    Platform::Engine::Object::DestroyImmediate(&animator.GetGameObject());
    if (Platform::Engine::GameObject* overlay = Platform::Engine::GameObject::Find(WalletRewardAnimator::CanvasName)) {
        Platform::Engine::Object::DestroyImmediate(overlay);
    }
}

}  // namespace
}  // namespace HN::UI::Screens
