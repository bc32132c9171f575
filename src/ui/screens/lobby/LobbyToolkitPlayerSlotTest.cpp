/*
 * Tests the lobby slot inside a real document, with fakes for the live preview, the toast display
 * and the friend service. The fixture builds one slot that may invite and counts the invitations.
 * Tests raise button events directly, which also reaches buttons that are hidden. The preview
 * factory, the overlay presenter and the friend orchestrator are process-wide, so each is put back
 * before the objects it refers to are used again. Time moves only through Frame, and friend
 * answers arrive when a test completes them.
 */
#include "ui/screens/lobby/LobbyToolkitPlayerSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/UIDocument.h"
#include "core/IOverlayPresenter.h"
#include "core/Utils.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "ui/screens/lobby/ILobbyCharacterPreview.h"
#include "ui/screens/lobby/LobbyFriendRequestOrchestrator.h"
#include "ui/screens/lobby/LobbyToolkitVisibility.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;

// Outlives the previews it counts, so a test can still see how many were made and how many remain
// after the slot has dropped them.
struct PreviewLog {
    int made = 0;
    int alive = 0;
    std::vector<std::string> models;
    std::vector<std::string> dressed;
};

class FakePreview : public ILobbyCharacterPreview {
public:
    // The id is the running count, so the first preview reports "render-texture-1" and a
    // replacement would report "render-texture-2".
    explicit FakePreview(PreviewLog& log) : _log(log), _id(++log.made) { ++_log.alive; }
    ~FakePreview() override { --_log.alive; }
    void ShowModel(const std::string& skinId) override { _log.models.push_back(skinId); }
    void PreviewAccessories(const std::string& hat, const std::string& glasses) override {
        _log.dressed.push_back(hat + "|" + glasses);
    }
    void SetFramePadding(float padding) override { framePadding = padding; }
    // A distinct path for each preview lets a test tell from the portrait's source which one is
    // showing.
    std::string TexturePath() const override { return "render-texture-" + std::to_string(_id); }
    float framePadding = 0.0f;

private:
    PreviewLog& _log;
    int _id;
};

// Only cats and dogs have models.
class FakePreviewFactory : public ILobbyCharacterPreviewFactory {
public:
    explicit FakePreviewFactory(PreviewLog& log) : _log(log) {}
    bool HasModel(const std::string& skinId) const override {
        return skinId.rfind("cat.", 0) == 0 || skinId.rfind("dog.", 0) == 0;
    }
    std::unique_ptr<ILobbyCharacterPreview> Attach(Platform::Engine::GameObject*, float padding) override {
        // Kept apart from the preview's own padding, because the slot passes one value at Attach
        // and sets another after dressing.
        attachPadding = padding;
        return std::make_unique<FakePreview>(_log);
    }
    float attachPadding = 0.0f;

private:
    PreviewLog& _log;
};

class LobbyToolkitPlayerSlotTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // Icons for the two characters without a model; the flat portrait needs a picture that
        // loads, or its source stays empty.
        WritePng("CharacterIcons/Duck", 4, 4);
        WritePng("CharacterIcons/Rabbit", 4, 4);
        host = Platform::Engine::GameObject::Create("SlotHost");
        document = host->AddComponent<Doc::UIDocument>();
        slot = LobbyToolkitPlayerSlot::Create(document->RootElement(), host, [this] { ++invites; });
        // A new slot does not offer invitations, so the fixture allows them before the first
        // frame.
        slot->SetInviteAvailable(true);
        Frame();
    }
    void TearDown() override {
        // The factory belongs to a test body that has already ended, so the shared pointer is
        // cleared before anything else is torn down.
        LobbyToolkitPlayerSlot::SetPreviewFactory(nullptr);
        Platform::Engine::Object::DestroyImmediate(host);
        ToolkitTestScene::TearDown();
    }
    void Seconds(float seconds) {
        // Steps of 0.05 s, so 3 s takes 60 frames. The small tolerance stops a rounded sum just
        // below the target from adding one frame more.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            Frame(0.05f);
        }
    }

    Platform::Engine::GameObject* host = nullptr;
    Doc::UIDocument* document = nullptr;
    LobbyToolkitPlayerSlot* slot = nullptr;
    int invites = 0;
};

TEST_F(LobbyToolkitPlayerSlotTest, EmptyShowsTheInviteAndOccupiedShowsTheCard) {
    EXPECT_FALSE(slot->IsOccupied());
    EXPECT_TRUE(slot->InviteView()->IsDisplayed());
    EXPECT_FALSE(slot->PlayerView()->IsDisplayed());
    EXPECT_EQ(slot->InviteButton()->Text(), "+ Invite Friend");
    slot->InviteButton()->Clicked.Raise();
    EXPECT_EQ(invites, 1);

    // Markup in the name shows that it is kept as typed, and the capitals in the skin id that the
    // card art is found regardless of case.
    slot->SetPlayer("<b>Ann</b>", "Rabbit.Default", true, true, "", "");
    EXPECT_TRUE(slot->IsOccupied());
    EXPECT_FALSE(slot->InviteView()->IsDisplayed());
    EXPECT_EQ(slot->NameLabel()->Text(), "<b>Ann</b>");
    EXPECT_FALSE(slot->NameLabel()->RichText()) << "a player's name is never markup";
    EXPECT_TRUE(slot->HostBadge()->IsDisplayed());
    EXPECT_TRUE(slot->ReadyBadge()->IsDisplayed());
    EXPECT_FALSE(slot->KickButton()->IsDisplayed());
    EXPECT_FALSE(slot->AddFriendButton()->IsDisplayed());
    EXPECT_EQ(slot->GetStyle().backgroundImage, "UI/Lobby/Art/card-rabbit");
    EXPECT_EQ(slot->Portrait()->Source(), "UI/CharacterIcons/Rabbit") << "no live picture: the flat portrait";
    slot->InviteButton()->Clicked.Raise();
    EXPECT_EQ(invites, 1) << "an occupied slot invites nobody";

    // The local player owns the lobby and the slot is not the host's, so kicking is offered. The
    // next call makes it the host's slot, which takes the button away.
    slot->SetKickChrome(true, false);
    EXPECT_TRUE(slot->KickButton()->IsDisplayed());
    slot->SetKickChrome(true, true);
    EXPECT_FALSE(slot->KickButton()->IsDisplayed());
    std::vector<std::string> kicked;
    // The handler is installed before any uid is bound, so the first press shows that the missing
    // uid alone blocks the kick.
    slot->SetKickHandler([&kicked](const std::string& uid) { kicked.push_back(uid); });
    slot->KickButton()->Clicked.Raise();
    EXPECT_TRUE(kicked.empty()) << "no bound uid, no kick";
    slot->BindUid("puid-ann");
    slot->KickButton()->Clicked.Raise();
    EXPECT_EQ(kicked, std::vector<std::string>{"puid-ann"});

    slot->SetInviteMode();
    EXPECT_FALSE(slot->IsOccupied());
    EXPECT_TRUE(slot->BoundUid().empty());
    EXPECT_TRUE(slot->InviteView()->IsDisplayed());
    // With the slot empty, withdrawing the permission hides the invite view at once, and a raised
    // click no longer counts.
    slot->SetInviteAvailable(false);
    EXPECT_FALSE(slot->InviteView()->IsDisplayed());
    slot->InviteButton()->Clicked.Raise();
    EXPECT_EQ(invites, 1);
}

// Between invite and occupied states the live picture is kept while the
// skin stays, re-dressed on every fill, and dropped when the slot empties
// or falls back to the flat portrait.
TEST_F(LobbyToolkitPlayerSlotTest, ThePreviewIsKeptOrDroppedBySkin) {
    PreviewLog previews;
    FakePreviewFactory factory(previews);
    LobbyToolkitPlayerSlot::SetPreviewFactory(&factory);

    slot->SetPlayer("Ann", "cat.default", false, false, "hat_cap", "");
    ASSERT_NE(slot->Preview(), nullptr);
    // Attach gets the wider padding; the fill then sets the dressed one, checked on the preview
    // below.
    EXPECT_EQ(factory.attachPadding, LobbyToolkitPlayerSlot::PreviewFramePadding);
    ILobbyCharacterPreview* first = slot->Preview();
    EXPECT_EQ(slot->Portrait()->Source(), "render-texture-1");
    EXPECT_EQ(static_cast<FakePreview*>(first)->framePadding, LobbyToolkitPlayerSlot::DressedFramePadding);

    // Only the ready state and the glasses change: the model list stays at one entry while the
    // accessories are applied again.
    slot->SetPlayer("Ann", "cat.default", true, false, "hat_cap", "glasses_round");
    EXPECT_EQ(slot->Preview(), first) << "the same skin keeps the picture";
    EXPECT_EQ(previews.models, std::vector<std::string>{"cat.default"}) << "and does not reload the model";
    EXPECT_EQ(previews.dressed.back(), "hat_cap|glasses_round");

    slot->SetPlayer("Ann", "dog.default", true, false, "", "");
    EXPECT_EQ(slot->Preview(), first) << "a new skin loads into the same picture";
    EXPECT_EQ(previews.models.back(), "dog.default");
    EXPECT_EQ(previews.made, 1);

    // The factory has no duck model, so the slot must destroy the preview as well as hide it.
    slot->SetPlayer("Ann", "duck.default", true, false, "", "");
    EXPECT_EQ(slot->Preview(), nullptr) << "no model: the flat portrait";
    EXPECT_EQ(previews.alive, 0);
    EXPECT_EQ(slot->Portrait()->Source(), "UI/CharacterIcons/Duck");

    // The earlier preview is gone, so this fill attaches a second one.
    slot->SetPlayer("Bob", "cat.default", false, false, "", "");
    ASSERT_NE(slot->Preview(), nullptr);
    EXPECT_EQ(previews.made, 2);
    slot->SetInviteMode();
    EXPECT_EQ(slot->Preview(), nullptr);
    EXPECT_EQ(previews.alive, 0);
    EXPECT_TRUE(slot->Portrait()->Source().empty());

    slot->SetPlayer("Bob", "cat.default", false, false, "", "");
    // The slot lives until TearDown, but the log and factory are locals of this test. The preview
    // has to go now, because its destructor writes to the log.
    slot->Dispose();
    EXPECT_TRUE(slot->IsDisposed());
    EXPECT_EQ(previews.alive, 0);
}

// The bubble lives 5 s on the element's scheduler; a newer message restarts it.
TEST_F(LobbyToolkitPlayerSlotTest, TheChatBubbleHidesFiveSecondsAfterTheLastMessage) {
    slot->SetPlayer("Ann", "duck.default", false, false, "", "");
    slot->ShowMessage("hi <i>there</i>");
    EXPECT_TRUE(slot->MessageBubble()->IsDisplayed());
    EXPECT_FALSE(slot->MessageBubble()->RichText());
    Seconds(3.0f);
    slot->ShowMessage("again");
    // The second message came at 3 s, so the bubble is due to hide at 8 s; this is 7 s.
    Seconds(4.0f);
    EXPECT_TRUE(slot->MessageBubble()->IsDisplayed()) << "7 s after the first, 4 s after the second";
    EXPECT_EQ(slot->MessageBubble()->Text(), "again");
    // Now 8.2 s, just past the restarted 5 s.
    Seconds(1.2f);
    EXPECT_FALSE(slot->MessageBubble()->IsDisplayed());

    // A bubble never passes from one player to another.
    slot->ShowMessage("for Ann");
    slot->SetPlayer("Bob", "duck.default", false, false, "", "");
    EXPECT_FALSE(slot->MessageBubble()->IsDisplayed());
    slot->SetPlayer("Bob", "duck.default", false, false, "", "");
    slot->ShowMessage("for Bob");
    // Just the ready state differs; the unchanged name keeps the bubble.
    slot->SetPlayer("Bob", "duck.default", true, false, "", "");
    EXPECT_TRUE(slot->MessageBubble()->IsDisplayed()) << "the same player keeps it";
}

TEST(LobbyToolkitVisibility, ShowsAndHidesThroughTheDisplayStyle) {
    Doc::Element element;
    LobbyToolkitVisibility::SetActive(&element, false);
    EXPECT_EQ(element.GetStyle().display, Doc::Display::None);
    EXPECT_FALSE(LobbyToolkitVisibility::IsActive(&element));
    LobbyToolkitVisibility::SetActive(&element, true);
    EXPECT_EQ(element.GetStyle().display, Doc::Display::Flex);
    // A null element is accepted: the call has no effect to check, and IsActive reports false.
    LobbyToolkitVisibility::SetActive(nullptr, true);
    EXPECT_FALSE(LobbyToolkitVisibility::IsActive(nullptr));
}

// Collects toast messages in order; the loading scene members are there only to satisfy the
// interface.
class ToastLog : public Hobnook::Core::IOverlayPresenter {
public:
    void EnqueueNotification(const std::string& message, float) override { shown.push_back(message); }
    Platform::Engine::GameObject* SpawnLoadingScene() override { return nullptr; }
    void DestroyLoadingScene() override {}
    void DestroyLoadingSceneOnNextSceneChange() override {}
    Platform::Engine::GameObject* CurrentLoadingScene() const override { return nullptr; }
    std::vector<std::string> shown;
};

TEST_F(LobbyToolkitPlayerSlotTest, AddFriendShowsWhenItMakesSenseAndAnAnswerForAnotherPlayerHidesNothing) {
    Platform::Async::TestScheduler scheduler;
    ToastLog toasts;
    Hobnook::Core::Utils::SetOverlayPresenter(&toasts);
    // A deque grows at the end without moving its elements, so the sources already handed out stay
    // in place.
    std::deque<Platform::Async::TaskCompletionSource<LobbyFriendGatewayResult>> answers;
    std::vector<std::string> friends = {"pal"};
    // The signed-in player is "me" and the one friend is "pal". Sending adds an unanswered source
    // to the list, so the test decides when each request finishes.
    LobbyFriendRequestOrchestrator::SetShared(std::make_shared<LobbyFriendRequestOrchestrator>(
        [] { return std::string("me"); },
        [&friends](std::string_view uid) { return std::find(friends.begin(), friends.end(), uid) != friends.end(); },
        [](std::string_view) { return false; },
        [&answers](std::string) {
            answers.emplace_back();
            return answers.back().Task();
        },
        [](std::string_view) {}, [](std::string_view, bool) {}));

    slot->SetPlayer("Pal", "Duck.Default", false, false, "", "");
    slot->BindSocialUid("pal");
    EXPECT_FALSE(slot->AddFriendButton()->IsDisplayed()) << "already a friend";
    slot->BindSocialUid("me");
    EXPECT_FALSE(slot->AddFriendButton()->IsDisplayed()) << "yourself";

    slot->SetPlayer("Bob", "Duck.Default", false, false, "", "");
    slot->BindSocialUid("bob");
    ASSERT_TRUE(slot->AddFriendButton()->IsDisplayed());
    EXPECT_TRUE(slot->AddFriendButton()->EnabledSelf());
    // The click starts the request, which stays open because nothing has completed its source.
    slot->AddFriendButton()->Clicked.Raise();
    EXPECT_FALSE(slot->AddFriendButton()->EnabledSelf()) << "disabled while the request runs";

    // The roster moves Cid into the slot before Bob's answer arrives.
    slot->SetPlayer("Cid", "Duck.Default", false, false, "", "");
    slot->BindSocialUid("cid");
    // Confirms that exactly one request went out, and guards the call to front().
    ASSERT_EQ(answers.size(), 1u);
    answers.front().TrySetResult({true, true, "", ""});
    // Lets the waiting coroutine resume. It reports the toast for Bob, then finds "cid" bound
    // instead of "bob" and leaves the button alone.
    scheduler.RunUntilIdle();
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"Friend request sent"});
    EXPECT_TRUE(slot->AddFriendButton()->IsDisplayed()) << "Bob's answer does not hide Cid's button";
    // Being busy is tracked by uid, so Bob's request never disabled the button for Cid.
    EXPECT_TRUE(slot->AddFriendButton()->EnabledSelf());

    // The presenter and the orchestrator's callbacks refer to locals of this test, so both are
    // dropped before it returns.
    Hobnook::Core::Utils::SetOverlayPresenter(nullptr);
    LobbyFriendRequestOrchestrator::ResetStatics();
}

}  // namespace
}  // namespace HN::UI::Screens
