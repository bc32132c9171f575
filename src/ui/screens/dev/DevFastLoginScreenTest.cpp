/*
 * Plays the developer start screen through its buttons and fields against a scripted backend. The
 * fixture swaps the screen's outward calls for counters, and Open stores the given entries, shows
 * the screen and lets it settle. Tests then press, type, and hold or answer login requests, and
 * judge the outcome by the counters, the saved and current user, the requests sent and the last
 * toast. Together they pin down who may continue the boot chain, and how often.
 */
#include "ui/screens/dev/DevFastLoginScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/CommandLine.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/InputField.h"
#include "save/FastLoginStore.h"
#include "ui/screens/account/AccountTestScene.h"
#include "ui/screens/dev/DevLoginGate.h"

namespace HN::UI::Screens::Dev {
namespace {

using Hobnook::Save::FastLoginEntry;
using Hobnook::Save::FastLoginStore;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;

// Googletest builds a new fixture for each test, so the counters start at zero every time.
class DevFastLoginScreenTest : public Testing::AccountTestScene {
protected:
    void SetUp() override {
        AccountTestScene::SetUp();
        StartBackend();
        DevFastLoginScreen::SetHooks({[this] { ++chainContinued; }, [this] { ++mainMenus; },
                                      [this] { ++onlineStarts; }});
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are removed before it is torn down.
        DevFastLoginScreen::ResetStatics();
        AccountTestScene::TearDown();
    }

    // Entries must be saved before the screen is shown, because Build loads them from the store.
    // An empty list writes nothing and leaves the store as it was. Returns null when no screen is
    // current.
    DevFastLoginScreen* Open(const std::vector<FastLoginEntry>& stored = {}) {
        if (!stored.empty()) {
            FastLoginStore::Save(stored);
        }
        DevFastLoginScreen::ShowAsStartScreen();
        Settle(0.1f);
        Platform::Engine::GameObject* root = manager->CurrentScreen();
        return root != nullptr ? root->GetComponent<DevFastLoginScreen>() : nullptr;
    }

    // Reads the raw bytes without going through FastLoginStore::Load, to see what really lies on
    // disk. A failed read gives an empty string, so a caller looking for absent text must first
    // check that it got some.
    std::string StoredFileText() const {
        const auto read = files->ReadAll(FastLoginStore::SaveFilePath());
        return read.Ok ? std::string(read.Data.begin(), read.Data.end()) : std::string();
    }

    int chainContinued = 0;
    int mainMenus = 0;
    int onlineStarts = 0;
};

TEST_F(DevFastLoginScreenTest, AnEmptyStoreShowsNoRowsAndTheNullStatus) {
    DevFastLoginScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->EntryCount(), 0);
    EXPECT_TRUE(Shown("AddNew"));
    EXPECT_FALSE(Shown("DevFastLoginItem"));
    // Pins the text shown for an empty user id, which comes from SaveData::DefaultNull.
    EXPECT_EQ(UiDriver::TextOf("Status"), "Saved uid: null");
}

TEST_F(DevFastLoginScreenTest, TheShownScreenSaysOnceWhatGetsPastItHeadless) {
    ASSERT_NE(Open(), nullptr);
    int lines = 0;
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        // Counts exact matches, since a plain contains check would also pass if the line were
        // logged twice.
        lines += line.text == DevFastLoginScreen::WaitingLine ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_NE(std::string(DevFastLoginScreen::WaitingLine).find("-hnAuto=host"), std::string::npos);
}

TEST_F(DevFastLoginScreenTest, AnAutopilotRunShowsNoStartScreen) {
    Platform::Engine::CommandLine::Set({"-hnAuto=join"});
    DevFastLoginScreen::ShowAsStartScreen();
    Settle(0.1f);
    // The arguments are shared by the whole process; left set, they would keep the start screen
    // away in later tests.
    Platform::Engine::CommandLine::Set({});
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    EXPECT_TRUE(log.Contains("[DevFastLoginScreen] the autopilot drives this copy: no start screen"));
    EXPECT_FALSE(log.Contains(DevFastLoginScreen::WaitingLine));
}

TEST_F(DevFastLoginScreenTest, ARowWithoutPasswordHandsItsIdAndTokenToTheChainOnce) {
    // Someone is signed in beforehand, so the null check at the end proves that the row's login
    // dropped that user.
    UserData::SetCurrentUser(std::make_shared<UserData>("uid-old", "Old", "Male"));
    // The first four strings are user id, token, password and name; the empty password sends this
    // login down the token road.
    Open({{"uid-5", "token-5", "", "Cook", ""}});
    Click("Login");
    Click("Login");
    Click("Start As Normal");
    Click("Quick Start Fresh");
    Settle(0.1f);
    EXPECT_EQ(chainContinued, 1) << "one screen continues the chain once";
    EXPECT_EQ(SaveData::GetUserId(), "uid-5");
    EXPECT_EQ(SaveData::GetUserToken(), "token-5");
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    // Quick Start Fresh was pressed too, but the gate refused it before it could set the flag.
    EXPECT_FALSE(SaveData::IsForceTutorialReplay());
    EXPECT_EQ(http.sent.size(), 0u) << "the chain's own login signs in";
    EXPECT_FALSE(Leaked("token-5"));
}

TEST_F(DevFastLoginScreenTest, APasswordLoginRunsOneAtATimeAndOnlyASuccessContinues) {
    Open({{"", "", " secret-9 ", "Cook", ""}});
    // Holding the reply keeps the first login in flight, so the second press meets a running one
    // and must send nothing.
    http.Hold("loginWithPassword");
    Click("Login");
    Click("Login");
    Click("Start As Normal");
    Settle(0.1f);
    EXPECT_EQ(chainContinued, 1) << "Start As Normal still works while a login waits";
    // Set back to zero so that the later check speaks only of the failed reply, not of Start As
    // Normal.
    chainContinued = 0;
    http.Release("loginWithPassword", 400, Testing::AccountTestScene::ErrorReply("invalid_credentials"));
    Settle();
    EXPECT_EQ(http.Count("loginWithPassword"), 1);
    EXPECT_EQ(http.Last("loginWithPassword")->params.value("password", ""), "secret-9") << "trimmed";
    EXPECT_EQ(chainContinued, 0);
    EXPECT_EQ(LastToast(), "Login failed: invalid_credentials");
    EXPECT_FALSE(Leaked("secret-9"));
}

TEST_F(DevFastLoginScreenTest, ALoginReplyAfterStartAsNormalChangesNothing) {
    // An id saved beforehand shows whether the late reply overwrites it.
    SaveData::SetUserId("uid-saved");
    Open({{"", "", "secret-9", "Cook", ""}});
    http.Hold("loginWithPassword");
    Click("Login");
    Click("Start As Normal");
    Settle(0.1f);
    ASSERT_EQ(chainContinued, 1);
    // A successful reply this time, but the chain has already gone on, so it must change neither
    // the saved id nor the current user, nor lead to a wallet request.
    http.Release("loginWithPassword", 200, Testing::AccountTestScene::AuthReply("uid-9", "Cook"));
    Settle();
    EXPECT_EQ(chainContinued, 1);
    EXPECT_EQ(SaveData::GetUserId(), "uid-saved") << "the boot's own account stays";
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
    EXPECT_EQ(http.Count("getWallet"), 0);
    EXPECT_FALSE(Leaked("secret-9"));
}

// Three answers in turn on one screen: a refusal, a success without a uid, and a full reply. Each
// failure has to free the gate, or the next press would send nothing.
TEST_F(DevFastLoginScreenTest, APasswordLoginAppliesTheReplyAndContinuesOnce) {
    Open({{"", "", "secret-9", "Cook", ""}});
    http.Answer("loginWithPassword", 400, Testing::AccountTestScene::ErrorReply("invalid_credentials"));
    Click("Login");
    Settle();
    EXPECT_EQ(chainContinued, 0);
    http.Answer("loginWithPassword", 200, R"({"userData":{"username":"Cook"}})");
    Click("Login");
    Settle();
    EXPECT_EQ(chainContinued, 0) << "a reply without a uid is a bad response";
    EXPECT_EQ(LastToast(), "Login failed: bad response");
    http.Answer("loginWithPassword", 200, Testing::AccountTestScene::AuthReply("uid-9", "Cook"));
    Click("Login");
    Settle();
    // Pressed after the chain has continued, so the request count stays at three.
    Click("Login");
    Settle();
    EXPECT_EQ(chainContinued, 1);
    ASSERT_NE(UserData::CurrentUser(), nullptr);
    EXPECT_EQ(UserData::CurrentUser()->Uid(), "uid-9");
    EXPECT_EQ(http.Count("loginWithPassword"), 3) << "nothing after the chain went on";
}

TEST_F(DevFastLoginScreenTest, AShortPasswordIsRefusedBeforeSending) {
    // Seven characters as typed but five once trimmed, which is under the minimum of 6: the limit
    // applies to the trimmed text.
    Open({{"", "", " 12345 ", "Cook", ""}});
    Click("Login");
    Settle();
    EXPECT_EQ(http.Count("loginWithPassword"), 0);
    EXPECT_EQ(LastToast(), "Password must be between 6 and 64 characters.");
}

TEST_F(DevFastLoginScreenTest, ClearSaveDataResetsTheStatusLine) {
    // Both the saved id and the user in memory are set, because the button has to clear both.
    SaveData::SetUserId("uid-1");
    UserData::SetCurrentUser(std::make_shared<UserData>("uid-1", "Cook", "Male"));
    Open();
    EXPECT_EQ(UiDriver::TextOf("Status"), "Saved uid: uid-1");
    Click("Clear Save Data");
    EXPECT_EQ(UiDriver::TextOf("Status"), "Saved uid: null");
    EXPECT_EQ(UserData::CurrentUser(), nullptr);
}

TEST_F(DevFastLoginScreenTest, EditsAddsAndDeletesAreStoredAtOnceWithTheSecretsMasked) {
    DevFastLoginScreen* screen = Open();
    Click("AddNew");
    Settle(0.1f);
    ASSERT_EQ(FastLoginStore::Load().size(), 1u) << "a new row is stored at once";
    ASSERT_TRUE(Type("Name", "Cook"));
    ASSERT_TRUE(Type("Token", "tok-123456"));
    ASSERT_TRUE(Type("Password", "pw-123456"));
    // Loads from the store again rather than asking the screen, which proves that typing alone
    // saved the edits.
    const std::vector<FastLoginEntry> stored = FastLoginStore::Load();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Name, "Cook");
    EXPECT_EQ(stored[0].Token, "tok-123456");
    EXPECT_EQ(stored[0].Password, "pw-123456");
    const std::string file = StoredFileText();
    // Guards the two searches below, which would pass on an empty string without proving anything.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("tok-123456"), std::string::npos) << "the file is the encrypted container";
    EXPECT_EQ(file.find("pw-123456"), std::string::npos);
    auto* token = UiDriver::FindCanvasObject("Token")->GetComponent<Platform::UI::Canvas::InputField>();
    // The mask has one star per character, and "tok-123456" has ten.
    EXPECT_EQ(token->DisplayText(), std::string(10, '*'));

    Click("Delete");
    Settle(0.1f);
    EXPECT_TRUE(FastLoginStore::Load().empty());
    EXPECT_EQ(screen->EntryCount(), 0);
    EXPECT_FALSE(Shown("DevFastLoginItem"));
}

TEST_F(DevFastLoginScreenTest, SkipLoginEntersTheMainMenuWithALocalProfile) {
    Open({{"uid-4", "", "", "Cook", ""}});
    // This is the row's own button; the top button pressed later has the longer name.
    Click("Skip Login");
    ASSERT_NE(UserData::CurrentUser(), nullptr);
    EXPECT_EQ(UserData::CurrentUser()->Uid(), "uid-4");
    // The entry's skin is empty, so the profile gets the default one.
    EXPECT_EQ(UserData::CurrentUser()->Skin(), "duck.default");
    EXPECT_EQ(mainMenus, 1);
    EXPECT_EQ(chainContinued, 0);

    Click("Skip Login → Main Menu");
    // A total of one after both presses shows that the row's skip did not start the online
    // services; only the top button did.
    EXPECT_EQ(onlineStarts, 1);
    EXPECT_EQ(mainMenus, 2);
}

TEST_F(DevFastLoginScreenTest, QuickStartFreshForcesTheTutorialAndContinues) {
    Open();
    Click("Quick Start Fresh");
    // The counterpart of the refused press in the token test: here the gate is still free, so the
    // flag is set and the chain goes on.
    EXPECT_TRUE(SaveData::IsForceTutorialReplay());
    EXPECT_EQ(chainContinued, 1);
}

TEST_F(DevFastLoginScreenTest, WithoutABackendClientTheLoginSaysSoAndFreesTheScreen) {
    // The client is dropped before the screen opens. The row has a token and no password, so even
    // a login that sends no request of its own reports the absent client.
    api.reset();
    Open({{"uid-5", "token-5", "", "Cook", ""}});
    Click("Login");
    EXPECT_EQ(LastToast(), "Login failed: network layer not ready");
    EXPECT_EQ(chainContinued, 0);
    // Still gets through, so the failed login did not use up the screen's one continuation.
    Click("Start As Normal");
    EXPECT_EQ(chainContinued, 1);
}

}  // namespace
}  // namespace HN::UI::Screens::Dev
