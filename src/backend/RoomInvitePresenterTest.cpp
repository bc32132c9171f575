/*
 * Drives the invite gate through registrations, withdrawals and presented invites, and checks the
 * count, the chosen presenter and the warning. The presenting functions write to a shared list,
 * from which a test reads which menu was called. Since the presenter's state is static, the
 * fixture resets it around each test, so no registration carries over to the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/RoomInvitePresenter.h"
#include "platform/engine/Log.h"

namespace Hobnook::Backend {
namespace {

using Callback = RoomInvitePresenter::Callback;

// At namespace scope because the presenters are plain function pointers and cannot capture a local
// list.
std::vector<std::string> shown;

void FirstMenuPresents(const std::string& roomId, const std::string&, const std::string&,
                       const std::string&) {
    shown.push_back("first:" + roomId);
}

void SecondMenuPresents(const std::string& roomId, const std::string&, const std::string&,
                        const std::string&) {
    shown.push_back("second:" + roomId);
}

// Serves only as a function whose address, and so whose token, is never registered.
void ForeignPresents(const std::string&, const std::string&, const std::string&, const std::string&) {}

class RoomInvitePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        RoomInvitePresenter::ResetStatics();
        shown.clear();
    }
    // Also drops an updater whose lambda refers to a test's locals, which are gone by now.
    void TearDown() override { RoomInvitePresenter::ResetStatics(); }
};

TEST_F(RoomInvitePresenterTest, AnOldMenuGoingAwayKeepsTheNewerMenusGateOpen) {
    // Every main menu registers the same static presenting function, each
    // time with a newly made callback.
    RoomInvitePresenter::AcquireMainMenu(Callback::ForFunction(&FirstMenuPresents));
    // The count is now 2. The release below uses another newly made callback, matches by token and
    // brings it to 1, so the presenter stays.
    RoomInvitePresenter::AcquireMainMenu(Callback::ForFunction(&FirstMenuPresents));
    RoomInvitePresenter::ReleaseMainMenu(Callback::ForFunction(&FirstMenuPresents));
    EXPECT_EQ(RoomInvitePresenter::MainMenuRefCount(), 1);
    EXPECT_TRUE(RoomInvitePresenter::IsMainMenuActive());
    EXPECT_TRUE(RoomInvitePresenter::HasPresenter());
    RoomInvitePresenter::Present("room-1", "Coop", "Ann", "u1");
    EXPECT_EQ(shown, (std::vector<std::string>{"first:room-1"}));

    // A later registration of another function becomes the presenter; the
    // earlier function's withdrawal no longer matches and changes nothing.
    RoomInvitePresenter::AcquireMainMenu(Callback::ForFunction(&SecondMenuPresents));
    // Both the owner and the presenter are now the second function, so this release is ignored and
    // the count stays at 2: one left from the first menu, one from the second.
    RoomInvitePresenter::ReleaseMainMenu(Callback::ForFunction(&FirstMenuPresents));
    EXPECT_EQ(RoomInvitePresenter::MainMenuRefCount(), 2);
    RoomInvitePresenter::Present("room-2", "Coop", "Ann", "u1");
    EXPECT_EQ(shown.back(), "second:room-2");
}

TEST_F(RoomInvitePresenterTest, ExtraReleasesStayAtZeroAndForeignCallbacksChangeNothing) {
    const Callback menu = Callback::ForFunction(&FirstMenuPresents);
    RoomInvitePresenter::Register(menu);
    // Neither this token nor the empty callback below matches the registration, so the count stays
    // at 1.
    RoomInvitePresenter::Unregister(Callback::ForFunction(&ForeignPresents));
    RoomInvitePresenter::ReleaseMainMenu(Callback{});
    EXPECT_EQ(RoomInvitePresenter::MainMenuRefCount(), 1) << "a foreign or empty callback changes nothing";

    // The first release takes the count from 1 to 0 and clears the callbacks; the other two then
    // match nothing and return early.
    RoomInvitePresenter::ReleaseMainMenu(menu);
    RoomInvitePresenter::ReleaseMainMenu(menu);
    RoomInvitePresenter::ReleaseMainMenu(menu);
    EXPECT_EQ(RoomInvitePresenter::MainMenuRefCount(), 0);
    EXPECT_FALSE(RoomInvitePresenter::IsMainMenuActive());
    EXPECT_FALSE(RoomInvitePresenter::HasPresenter());

    // Had the extra releases been counted, the count would stand at -2 before this call; the
    // result of 1 alone would not tell, since a negative count also restarts at 1, hence the check
    // for 0 above.
    RoomInvitePresenter::AcquireMainMenu(menu);
    EXPECT_EQ(RoomInvitePresenter::MainMenuRefCount(), 1) << "the count never went below 0";
}

TEST_F(RoomInvitePresenterTest, PresentWithoutAPresenterLogsTheWarning) {
    // Created before the call that logs, so that the warning is captured.
    Platform::Engine::LogCapture log;
    // Registering and withdrawing leaves no presenter behind, the same state as after a reset.
    RoomInvitePresenter::AcquireMainMenu(Callback::ForFunction(&FirstMenuPresents));
    RoomInvitePresenter::ReleaseMainMenu(Callback::ForFunction(&FirstMenuPresents));
    RoomInvitePresenter::Present("room-2", "Coop", "Ann", "u1");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(log.Contains("[RoomInvitePresenter] invite gate open but no presenter registered",
                             Platform::Engine::LogLevel::Warning));
}

TEST_F(RoomInvitePresenterTest, TheSenderNameUpdaterPassesItsAnswerThrough) {
    EXPECT_FALSE(RoomInvitePresenter::TryUpdateSenderName("r", "u", "Ann")) << "no updater";
    std::string seen;
    bool answer = false;
    RoomInvitePresenter::SetSenderNameUpdater(
        [&](const std::string& room, const std::string& uid, const std::string& name) {
            seen = room + "|" + uid + "|" + name;
            return answer;
        });
    // The updater itself answers false here; the recorded text below proves it ran, unlike the
    // call without an updater above.
    EXPECT_FALSE(RoomInvitePresenter::TryUpdateSenderName("r", "u", "Ann"));
    EXPECT_EQ(seen, "r|u|Ann");
    // The lambda holds this variable by reference, so its next answer changes without registering
    // it again.
    answer = true;
    EXPECT_TRUE(RoomInvitePresenter::TryUpdateSenderName("r", "u", "Ann"));
    RoomInvitePresenter::SetSenderNameUpdater(nullptr);
    // The variable is still true, so false can only mean that the updater was cleared.
    EXPECT_FALSE(RoomInvitePresenter::TryUpdateSenderName("r", "u", "Ann"));
}

}  // namespace
}  // namespace Hobnook::Backend
