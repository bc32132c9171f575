/*
 * Checks how a coin and gem balance is read from a backend reply and when it may be written to the
 * player's account. The table test hands parsed JSON straight to WalletSnapshotReply, while the
 * fixture tests run WalletReconciler over a fake HTTP layer with an in-memory account as the
 * current one. The in-flight cases start a refresh, let the scheduler send it, change the account
 * or the current user while a delayed reply is pending, then advance the clock and expect an
 * untouched wallet.
 */
#include "backend/WalletReconciler.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/BackendTestFakes.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/IBackendAccount.h"
#include "backend/WalletSnapshotReply.h"

namespace Hobnook::Backend {
namespace {

using Platform::Engine::LogLevel;

class WalletAccount : public IBackendAccount {
public:
    int coin = 10;
    int gem = 20;
    std::int64_t revision = 0;
    std::string uid = "u1";
    std::uint64_t generation = 1;

    std::string Uid() const override { return uid; }
    std::uint64_t SignInGeneration() const override { return generation; }
    int Coin() const override { return coin; }
    int Gem() const override { return gem; }
    std::int64_t WalletRevision() const override { return revision; }
    // An absent value keeps the old balance, yet the revision rises on every call, so a revision
    // that is still 0 proves that no grant was applied.
    void ApplyWalletGrant(std::optional<int> newCoin, std::optional<int> newGem) override {
        coin = newCoin.value_or(coin);
        gem = newGem.value_or(gem);
        ++revision;
    }
    void EnsureLevelOwnedLocally(int, int) override {}
};

TEST(WalletSnapshotReply, SnapshotTable) {
    struct Case {
        const char* reply;
        bool allowFlat;
        std::optional<Save::WalletBalance> expected;
    };
    using B = Save::WalletBalance;
    // Row one's lone remaining coin is enough to win, so its gem stays absent instead of borrowing
    // 3 from the wallet; the empty remaining object in row two falls through to 9 and 3. An
    // unreadable body text hides the wallet beside it, while a body of 7 is passed over and the
    // outer reply is read. 2147483648 is one past the int range and so absent, whereas
    // 2147483647.0000000001 becomes exactly 2147483647 when parsed as a double.
    const Case cases[] = {
        {R"({"remaining":{"coin":5},"wallet":{"coin":9,"gem":3}})", false, B{5, std::nullopt}},
        {R"({"remaining":{},"wallet":{"coin":9,"gem":3}})", false, B{9, 3}},
        {R"({"wallet":{"total":{"coin":7,"gem":2}}})", false, B{7, 2}},
        {R"({"wallet":{"coin":1,"total":{"coin":7,"gem":2}}})", false, B{1, 2}},
        {R"({"body":"{\"wallet\":{\"coin\":1,\"gem\":0}}"})", false, B{1, 0}},
        {R"({"body":"not json","wallet":{"coin":1}})", false, std::nullopt},
        {R"({"body":"[1]","wallet":{"coin":1}})", false, std::nullopt},
        {R"({"body":{"remaining":{"gem":4}},"remaining":{"gem":9}})", false, B{std::nullopt, 4}},
        {R"({"body":7,"wallet":{"gem":8}})", false, B{std::nullopt, 8}},
        {R"({"coin":4,"gem":6})", true, B{4, 6}},
        {R"({"coin":4,"gem":6})", false, std::nullopt},
        {R"({"wallet":{"coin":12.0,"gem":"12"}})", false, B{12, 12}},
        {R"({"wallet":{"coin":" -3 ","gem":12.5}})", false, B{0, std::nullopt}},
        {R"({"wallet":{"coin":true,"gem":2147483648}})", false, std::nullopt},
        {R"({"wallet":{"coin":null,"gem":-3}})", false, B{std::nullopt, 0}},
        {R"({"wallet":{"coin":2147483647.0000000001,"gem":-2147483648}})", false, B{2147483647, 0}},
        {R"({"wallet":{"coin":"12x","gem":{}}})", false, std::nullopt},
        {R"({"wallet":7})", true, std::nullopt},
        {R"([{"wallet":{"coin":1}}])", true, std::nullopt},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        EXPECT_EQ(WalletSnapshotReply::TryRead(&reply, c.allowFlat), c.expected) << c.reply;
    }
    // No reply at all gives no balance, even where flat values are allowed.
    EXPECT_EQ(WalletSnapshotReply::TryRead(nullptr, true), std::nullopt);
}

// Holds two accounts with different uid and generation; a test switches the signed-in user by
// pointing current at the other one, or at null for nobody.
class WalletReconcilerTest : public Testing::BackendClientFixture {
protected:
    WalletReconcilerTest() {
        other.uid = "u2";
        other.generation = 2;
        // The lambda reads current at each call, so a later assignment takes effect without
        // installing it again.
        CurrentBackendAccount::Install([this] { return current; });
    }

    // The next player's profile made where the last one lived: same
    // address, another account.
    static void SignInAnotherAt(WalletAccount& place, const char* uid, std::uint64_t generation) {
        place.uid = uid;
        place.generation = generation;
        // These differ from the 1 and 2 in the late reply, so a wrongly applied reply would show.
        // The revision is left alone for the caller to set.
        place.coin = 70;
        place.gem = 71;
    }
    // The installed lambda captures this fixture, so it must be removed before the fixture goes
    // away.
    ~WalletReconcilerTest() override { CurrentBackendAccount::ResetStatics(); }

    WalletAccount account;
    WalletAccount other;
    IBackendAccount* current = &account;
};

TEST_F(WalletReconcilerTest, AppliesOnlyToTheExpectedAccountAndAnUnchangedWallet) {
    const Json reply = Json::parse(R"({"wallet":{"coin":1,"gem":2}})");
    EXPECT_FALSE(WalletReconciler::TryApplySnapshotIfStillCurrent(&reply, &other, true));
    // The balance matches here and only the revision is off, 1 against 0, which alone must be
    // enough to refuse.
    EXPECT_FALSE(WalletReconciler::TryApplySnapshotIfWalletUnchanged(&reply, &account, 10, 20, 1, true))
        << "a grant raised the revision meanwhile";
    EXPECT_EQ(account.revision, 0);
    EXPECT_TRUE(WalletReconciler::TryApplySnapshotIfWalletUnchanged(&reply, &account, 10, 20, 0, true));
    EXPECT_EQ(account.coin, 1);
    // A null expected account stands for whoever is current, so the same call fails once current
    // is null.
    EXPECT_TRUE(WalletReconciler::TryApplySnapshot(&reply, nullptr, false)) << "the current account";
    current = nullptr;
    EXPECT_FALSE(WalletReconciler::TryApplySnapshot(&reply, nullptr, false));
}

TEST_F(WalletReconcilerTest, TheRefreshAppliesTheFreshWalletWithoutAConsistentRead) {
    Answer(200, R"({"coin":40,"gem":41})");
    EXPECT_TRUE(Run(WalletReconciler::RefreshCurrentUserBestEffortAsync("Boot")));
    EXPECT_EQ(LastFunction(), "getWallet");
    EXPECT_EQ(nlohmann::json::parse(LastParams()).count("consistentRead"), 0u);
    EXPECT_EQ(account.coin, 40) << "flat values are allowed here";

    Answer(200, R"({"wallet":{"coin":5,"gem":5}})");
    // The first refresh went through ApplyWalletGrant and raised the revision, so the guard needs
    // the value as it is now.
    const std::int64_t revision = account.revision;
    EXPECT_TRUE(Run(WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync(
        "", &account, 40, 41, revision, nullptr, true)));
    EXPECT_EQ(nlohmann::json::parse(LastParams())["consistentRead"], true);
    EXPECT_EQ(account.gem, 5);
}

TEST_F(WalletReconcilerTest, AChangeInFlightAppliesNothing) {
    Platform::Http::FakeHttpReply slow =
        Platform::Http::FakeHttpReply::Answer(200, R"({"wallet":{"coin":1,"gem":1}})");
    // The delay keeps the request pending after RunUntilIdle, which leaves room to change the
    // state before the reply arrives.
    slow.delay = std::chrono::milliseconds(100);
    http.SetReply(Url, slow);
    auto switched = WalletReconciler::RefreshCurrentUserBestEffortAsync("Menu");
    scheduler.RunUntilIdle();
    ASSERT_FALSE(switched.IsCompleted());
    current = &other;
    scheduler.Advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(Run(switched)) << "the user switched while the request was out";
    EXPECT_EQ(account.coin, 10);

    current = &account;
    // The guard still expects 10, 20 and revision 0, because the dropped first reply changed
    // nothing.
    auto guarded =
        WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync("Menu", &account, 10, 20, 0);
    scheduler.RunUntilIdle();
    ASSERT_FALSE(guarded.IsCompleted());
    // This moves the wallet to coin 11 and revision 1, so the reply's coin 1 would overwrite a
    // newer balance.
    account.ApplyWalletGrant(11, std::nullopt);
    scheduler.Advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(Run(guarded)) << "a local grant bumped the revision";
    EXPECT_EQ(account.coin, 11);

    current = &other;
    // The expected values 11, 20 and 1 do match the account, so being another user is the one
    // reason left to refuse, before a third request is sent.
    EXPECT_FALSE(Run(
        WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync("Menu", &account, 11, 20, 1)));
    EXPECT_EQ(http.RequestCount(), 2u) << "a user who is not current sends nothing";
}

// The account pointer stays the same throughout, so comparing addresses cannot tell the players
// apart.
TEST_F(WalletReconcilerTest, ALateReplyNeverReachesTheNextPlayerAtTheSameAddress) {
    struct Case {
        const char* name;
        const char* uid;
        std::uint64_t generation;
    };
    // The rows change both uid and generation, then each one alone, so a check on just one of them
    // would fail a row.
    const Case cases[] = {
        {"another player", "u2", 2},
        {"the same player signed in again", "u1", 2},
        {"another player with a stale generation", "u2", 1},
    };
    for (const Case& c : cases) {
        // Each row starts again from the same player, since the row before left another identity
        // in place.
        SignInAnotherAt(account, "u1", 1);
        account.revision = 0;
        Platform::Http::FakeHttpReply slow =
            Platform::Http::FakeHttpReply::Answer(200, R"({"wallet":{"coin":1,"gem":2}})");
        slow.delay = std::chrono::milliseconds(100);
        http.SetReply(Url, slow);
        auto plain = WalletReconciler::RefreshCurrentUserBestEffortAsync("Menu");
        // The sign-in below writes the same 70 and 71 and keeps revision 0, so the wallet guard
        // still matches and only the identity check can stop this reply.
        auto guarded =
            WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync("Menu", &account, 70, 71, 0);
        scheduler.RunUntilIdle();
        ASSERT_FALSE(plain.IsCompleted()) << c.name;
        SignInAnotherAt(account, c.uid, c.generation);
        scheduler.Advance(std::chrono::milliseconds(100));
        EXPECT_FALSE(Run(plain)) << c.name;
        EXPECT_FALSE(Run(guarded)) << c.name;
        EXPECT_EQ(account.coin, 70) << c.name;
        EXPECT_EQ(account.gem, 71) << c.name;
        EXPECT_EQ(account.revision, 0) << c.name;
    }
}

TEST_F(WalletReconcilerTest, FailuresAreOneWarningAndFalse) {
    http.throwOnSend = true;
    // A blank context is logged as "Wallet", and the padded " Shop " below is trimmed to "Shop".
    EXPECT_FALSE(Run(WalletReconciler::RefreshCurrentUserBestEffortAsync("  ")));
    EXPECT_TRUE(
        log.Contains("[Wallet] GetWallet best-effort failed: transfer pool exhausted", LogLevel::Warning));
    EXPECT_FALSE(Run(
        WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync(" Shop ", &account, 10, 20, 0)));
    EXPECT_TRUE(log.Contains("[Shop] guarded GetWallet best-effort failed: transfer pool exhausted"));
    http.throwOnSend = false;
    Answer(400, R"({"message":"token_not_correct"})");
    EXPECT_FALSE(Run(WalletReconciler::RefreshCurrentUserBestEffortAsync("Boot")));
    // With the client gone, the refresh must still end in false.
    api.reset();
    EXPECT_FALSE(Run(WalletReconciler::RefreshCurrentUserBestEffortAsync("Boot")));
    EXPECT_EQ(account.revision, 0);
}

}  // namespace
}  // namespace Hobnook::Backend
