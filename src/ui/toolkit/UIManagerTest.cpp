/*
 * Drives the popup stack and the current screen through a live toolkit scene: clicks, key presses
 * and frames go in, and sort orders, interactability, selection and callback counts are checked.
 * The fixture makes the manager before each scene test, and its helpers build popups and screens
 * around one click-counting button. Building neither pushes nor shows anything; each test does
 * that itself, so it controls the order. Settle then runs enough frames for opening and closing to
 * finish. The two tests without the fixture call static functions and need no scene.
 */
#include "ui/toolkit/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Selection.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/IScreenCoverageHandler.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UiCancelFocusGuard.h"

namespace HN::UI {
namespace {

using Platform::Engine::GameObject;
using Platform::UI::UiDriver;

// Keeps each coverage message in the order it arrived, so a test notices a repeated call as well
// as a wrong value.
class CoverageProbe : public Platform::Engine::Component, public IScreenCoverageHandler {
public:
    void SetScreenCovered(bool covered) override { calls.push_back(covered); }
    std::vector<bool> calls;
};

class TestPopup : public BasePopupPanel {};

class UIManagerScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        manager = &UIManager::Instance();
    }
    // Undoes SetUp in reverse: the manager goes while the raycasters are still registered and the
    // base scene still stands.
    void TearDown() override {
        DestroyManager();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    // A popup with one centred button named buttonName counting its clicks.
    TestPopup* MakePopup(const std::string& name, const std::string& buttonName, int* clicks, float x = 0.0f) {
        // The popup hangs under the manager's own object and is not stacked until a test pushes
        // it. The button's handler keeps the clicks pointer, so the counter must outlive the
        // clicks on it.
        auto* popup = BasePopupPanel::CreateShell<TestPopup>(name, &Canvas::RectTransform::Of(manager->GetGameObject()),
                                                             {640.0f, 360.0f}, false);
        Canvas::Button* button = HNUIFactory::CreateButton(buttonName, popup->MainPanel.Get(), "Ok", std::nullopt,
                                                           std::nullopt, 32.0f, [clicks] { ++*clicks; });
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(button->GetGameObject()), {0.5f, 0.5f}, {200.0f, 80.0f},
                                 {x, 0.0f});
        // The focus tests rely on this: it is the control they expect to be selected while this
        // popup is on top.
        popup->SetPreferredFocus(button);
        return popup;
    }

    GameObject* MakeScreen(const std::string& buttonName, int* clicks) {
        // Placed under the screen root but not yet current; ShowScreen makes it so.
        Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Screen", manager->ScreenRoot()));
        Canvas::Button* button = HNUIFactory::CreateButton(buttonName, root, "Play", std::nullopt, std::nullopt, 32.0f,
                                                           [clicks] { ++*clicks; });
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(button->GetGameObject()), {0.5f, 0.5f}, {200.0f, 80.0f});
        return &root->GetGameObject();
    }

    // Runs many short frames, about ten for the default half second, so that animations and
    // next-frame routines get several turns instead of one long step.
    void Settle(float seconds = 0.5f) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }

    int SortOf(BasePopupPanel* popup) { return popup->GetComponent<Canvas::Canvas>()->SortingOrder(); }
    // Both conditions count: the raycaster lets pointer hits reach the popup, and the group
    // decides whether its controls respond.
    bool TakesInput(BasePopupPanel* popup) {
        return popup->GetComponent<Canvas::GraphicRaycaster>()->Enabled() &&
               popup->GetComponent<Canvas::CanvasGroup>()->Interactable();
    }

    UIManager* manager = nullptr;
    Platform::Input::InputSystem input{runtime};
};

// The order is 100 plus 10 for each popup already stacked, capped at 380. With 28 below, 100 + 280
// is exactly 380; with 29 the sum of 390 is cut back, so the deepest popups share one order. A
// layer offset counts in the same steps: offset 1 over 2 popups gives 100 + 10 + 20 = 130.
TEST(UIManagerSortTest, SortOrdersClimbByTenAndStopAt380) {
    std::vector<int> orders;
    for (int i = 0; i < 30; ++i) {
        orders.push_back(UIManager::PopupSortOrder(0, i));
    }
    EXPECT_EQ(orders.front(), 100);
    EXPECT_EQ(orders[1], 110);
    EXPECT_EQ(orders[27], 370);
    EXPECT_EQ(orders[28], 380);
    EXPECT_EQ(orders[29], 380);
    EXPECT_EQ(UIManager::PopupSortOrder(10, 0), 200);
    EXPECT_EQ(UIManager::PopupSortOrder(1, 2), 130);
}

// Two popups over a screen: only the top one takes a click, Escape closes it,
// and the screen takes input again once the last popup has closed.
TEST(UIManagerSceneNameTest, GameplaySceneNamesAreTheClassifiersOwn) {
    // A leading folder does not hide a gameplay name, but case matters: Scenes/Level_2 is accepted
    // here, while level_1 is among the refused names below.
    for (const char* gameplay :
         {"Level_1", "Pvp_Docks", "KitchenGym", "LevelTutorial", "Game", "Scenes/Level_2"}) {
        EXPECT_TRUE(UIManager::IsGameSceneName(gameplay)) << gameplay;
    }
    for (const char* shell :
         {"", "Boot", "MainMenu", "Lobby", "Results", "MapEditor", "Sandbox", "level_1"}) {
        EXPECT_FALSE(UIManager::IsGameSceneName(shell)) << shell;
    }
}

TEST_F(UIManagerScene, IsGameSceneFollowsTheActiveScene) {
    runtime.RegisterScene("MainMenu", [](Platform::Engine::Scene&) {});
    runtime.RegisterScene("Level_3", [](Platform::Engine::Scene&) {});
    runtime.LoadScene("MainMenu");
    // A frame runs after each load request, so the check reads the active scene once the load has
    // had its turn.
    runtime.RunFrame();
    EXPECT_FALSE(UIManager::Instance().IsGameScene());
    runtime.LoadScene("Level_3");
    runtime.RunFrame();
    EXPECT_TRUE(UIManager::Instance().IsGameScene());
}

TEST_F(UIManagerScene, OnlyTheTopPopupTakesInputAndEscapeClosesIt) {
    int screenClicks = 0, lowerClicks = 0, upperClicks = 0;
    GameObject* screen = MakeScreen("ScreenButton", &screenClicks);
    auto* probe = screen->AddComponent<CoverageProbe>();
    // This guard is what turns the Escape press further down into a PopPopup call. It is never
    // configured here, so it has no screen cancel action of its own.
    screen->AddComponent<UiCancelFocusGuard>();
    manager->ShowScreen(screen);
    Frame();
    EXPECT_EQ(UiDriver::Click("ScreenButton"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(screenClicks, 1);

    // Shifted 220 to the left so the two buttons do not overlap: at 200 wide, this one spans -320
    // to -120 and the upper one -100 to 100.
    TestPopup* lower = MakePopup("Lower", "LowerButton", &lowerClicks, -220.0f);
    TestPopup* upper = MakePopup("Upper", "UpperButton", &upperClicks);
    manager->PushPopup(lower);
    manager->PushPopup(upper);
    manager->PushPopup(upper);  // a second push changes nothing
    Settle();
    EXPECT_EQ(manager->PopupCount(), 2);
    EXPECT_EQ(SortOf(lower), 100);
    EXPECT_EQ(SortOf(upper), 110);
    EXPECT_FALSE(TakesInput(lower));
    EXPECT_TRUE(TakesInput(upper));
    // Two popups were pushed but the screen hears of it once: it is told when its coverage
    // changes, not for each popup.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true}));
    EXPECT_EQ(Canvas::Selection::Current(), UiDriver::FindCanvasObject("UpperButton"));

    // The lower popup's button lies under the upper popup's dim: the dim takes the click.
    UiDriver::Click("LowerButton");
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_EQ(upperClicks, 0);
    UiDriver::Click("UpperButton");
    EXPECT_EQ(upperClicks, 1);

    input.GetKeyboard().Press(Platform::Input::Key::Escape);
    Frame();
    input.GetKeyboard().Release(Platform::Input::Key::Escape);
    // Still stacked during its close animation; the one below waits for Closed.
    EXPECT_EQ(manager->PopupCount(), 2);
    EXPECT_FALSE(TakesInput(lower));
    Settle();
    EXPECT_EQ(manager->PopupCount(), 1);
    EXPECT_EQ(manager->TopPopup(), lower);
    // Input and focus come back to the lower popup only now that the upper one has finished
    // closing and left the stack.
    EXPECT_TRUE(TakesInput(lower));
    EXPECT_EQ(Canvas::Selection::Current(), UiDriver::FindCanvasObject("LowerButton"));

    manager->PopPopup();
    Settle();
    EXPECT_EQ(manager->PopupCount(), 0);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(UiDriver::Click("ScreenButton"), Platform::UI::UiLayer::Canvas);
    EXPECT_EQ(screenClicks, 2);
}

TEST_F(UIManagerScene, CoverageKeepsTheOldInteractableFlagAndANewScreenIsCoveredAtOnce) {
    int clicks = 0;
    GameObject* first = MakeScreen("A", &clicks);
    // A handle is kept because this screen is replaced later, when the raw pointer could no longer
    // be used to ask whether it is alive.
    Platform::Engine::Handle<GameObject> firstHandle(first);
    // The group starts out non-interactive, so uncovering must put back the remembered false;
    // writing true without looking would fail the check after the pop.
    first->AddComponent<Canvas::CanvasGroup>()->SetInteractable(false);
    manager->ShowScreen(first);
    int popupClicks = 0;
    TestPopup* popup = MakePopup("P", "PB", &popupClicks);
    manager->PushPopup(popup);
    Settle();
    manager->PopPopup();
    Settle();
    EXPECT_FALSE(first->GetComponent<Canvas::CanvasGroup>()->Interactable());

    manager->PushPopup(MakePopup("Q", "QB", &popupClicks));
    GameObject* second = MakeScreen("B", &clicks);
    auto* probe = second->AddComponent<CoverageProbe>();
    // Q is still open, so the incoming screen has to be covered as part of being shown, without
    // waiting for another push.
    manager->ShowScreen(second);
    Frame();
    EXPECT_FALSE(firstHandle.IsAlive());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true}));
    EXPECT_FALSE(second->GetComponent<Canvas::CanvasGroup>()->Interactable());
    // Clearing the screen empties the popup stack too; Q was never closed by itself.
    manager->ClearScreen();
    EXPECT_EQ(manager->PopupCount(), 0);
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
}

TEST_F(UIManagerScene, AForeignCanvasIsCoveredWhileNoScreenIsCurrent) {
    Canvas::Canvas* hud = HNUIFactory::CreateCanvasRoot("Hud");
    int clicks = 0;
    Canvas::Button* button = HNUIFactory::CreateButton("HudButton", &Canvas::RectTransform::Of(hud->GetGameObject()),
                                                       "Go", std::nullopt, std::nullopt, 32.0f, [&clicks] { ++clicks; });
    // With no current screen, the selected object leads the manager to the canvas to cover, so it
    // is set before the push.
    Canvas::Selection::Set(&button->GetGameObject());
    manager->PushPopup(MakePopup("P", "PB", &clicks));
    auto* group = hud->GetComponent<Canvas::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Interactable());
    manager->ClearPopups();
    EXPECT_TRUE(group->Interactable());
}

TEST_F(UIManagerScene, FocusBackToADestroyedSelectionGoesToTheTopPopupElseTheScreen) {
    int clicks = 0;
    manager->ShowScreen(MakeScreen("ScreenButton", &clicks));
    // Leaves the lower popup with no earlier selection to remember, which sets up the fallback
    // checked at the end.
    Canvas::Selection::Set(nullptr);
    TestPopup* lower = MakePopup("Lower", "LowerButton", &clicks);
    manager->PushPopup(lower);
    // The selection remembered for the upper popup is destroyed before it closes.
    Canvas::Button* doomed = HNUIFactory::CreateButton("Doomed", manager->ScreenRoot(), "D");
    Canvas::Selection::Set(&doomed->GetGameObject());
    TestPopup* upper = MakePopup("Upper", "UpperButton", &clicks);
    manager->PushPopup(upper);
    EXPECT_EQ(Canvas::Selection::Current(), UiDriver::FindCanvasObject("UpperButton"));
    // The upper popup's stack entry refers to this object through a handle, so closing finds it
    // gone and must choose another target.
    Platform::Engine::Object::DestroyImmediate(&doomed->GetGameObject());
    // Hides without an animation, so the new selection can be checked with no frame in between.
    upper->HideImmediately();
    EXPECT_EQ(Canvas::Selection::Current(), UiDriver::FindCanvasObject("LowerButton"));
    // Nothing was selected when the lower one opened: the screen's first control.
    lower->HideImmediately();
    EXPECT_EQ(Canvas::Selection::Current(), UiDriver::FindCanvasObject("ScreenButton"));
}

TEST_F(UIManagerScene, ClearPopupsAnswersAnOpenConfirmPopupWithCancelOnce) {
    int yes = 0, no = 0;
    // Show also puts the popup on the manager's stack, so the test never pushes it.
    Screens::ConfirmPopup* popup = Screens::ConfirmPopup::Show("Quit?", "Really", [&yes] { ++yes; }, [&no] { ++no; });
    Settle();
    EXPECT_EQ(manager->PopupCount(), 1);
    EXPECT_EQ(Canvas::Selection::Current(), &popup->ConfirmButton->GetGameObject());
    manager->ClearPopups();
    Frame();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(manager->PopupCount(), 0);
    EXPECT_EQ(UiDriver::FindCanvasObject("ConfirmPopup"), nullptr);
}

TEST_F(UIManagerScene, DestroyedPopupsOnTheStackAreSkipped) {
    int clicks = 0;
    TestPopup* lower = MakePopup("Lower", "LowerButton", &clicks);
    TestPopup* upper = MakePopup("Upper", "UpperButton", &clicks);
    manager->PushPopup(lower);
    manager->PushPopup(upper);
    // Destroyed without a Hide call, so the stack has to cope with a popup that skipped the usual
    // close.
    Platform::Engine::Object::DestroyImmediate(&upper->GetGameObject());
    EXPECT_TRUE(manager->PopPopup());  // reaches the live one below
    Settle();
    EXPECT_EQ(manager->PopupCount(), 0);
    // The stack is already empty here, which ClearPopups must accept.
    manager->ClearPopups();
}

TEST_F(UIManagerScene, UnknownScreenNamesLogAndChangeNothing) {
    int clicks = 0;
    // ShowScreen returns the screen now current, which gives the failed lookup below something to
    // be compared with.
    GameObject* screen = manager->ShowScreen(MakeScreen("S", &clicks));
    EXPECT_EQ(manager->ShowScreenByName("NoSuchScreen"), nullptr);
    EXPECT_EQ(manager->CurrentScreen(), screen);
}

// The second Hide comes 0.1 seconds into the closing animation. It raises Closing again but does
// not lead to a second Closed, so Closing handlers must bear repeated calls, while work that may
// happen only once belongs in Closed.
TEST_F(UIManagerScene, TwoHidesRaiseClosingTwiceAndClosedOnce) {
    int clicks = 0, closing = 0, closed = 0;
    TestPopup* popup = MakePopup("P", "PB", &clicks);
    popup->Closing.Subscribe([&closing] { ++closing; });
    popup->Closed.Subscribe([&closed] { ++closed; });
    manager->PushPopup(popup);
    Settle();
    popup->Hide();
    Frame(0.1f);
    popup->Hide();
    Settle(1.0f);
    EXPECT_EQ(closing, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    // Not destroyed without DestroyWhenHidden; Show brings it back.
    popup->Show();
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    // A temporary hide is not a close: the Closed count stays at 1.
    popup->HideTemporarily();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace HN::UI
