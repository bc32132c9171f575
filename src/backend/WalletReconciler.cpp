/*
 * Reads a coin and gem balance from a wallet reply and sets it on the signed-in account. The
 * guarded forms first check the account, and one also the coin, gem and revision, before they end
 * in TryApplySnapshot, the single place that writes. The two coroutines request the wallet
 * themselves and look the account up again after the wait, since the player may have changed
 * meanwhile. What they catch becomes a warning and a false result.
 */
#include "backend/WalletReconciler.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "backend/BackendAccountTicket.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/IBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/TextRules.h"
#include "backend/WalletSnapshotReply.h"
#include "platform/engine/Log.h"

namespace Hobnook::Backend {

using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

// Rethrowing is how the object behind an exception_ptr is reached; the pointer must not be null,
// which both callers check first. The last handler covers thrown values that do not derive from
// std::exception.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "unknown error";
    }
}

// The reply's object, or null when it has none.
const Json* DataOf(const ServerResponse& reply) {
    return reply.GetData();
}

}  // namespace

std::optional<Json> WalletReconciler::ExtractBody(const Json* data) {
    return WalletSnapshotReply::ExtractBody(data);
}

std::optional<Save::WalletBalance> WalletReconciler::TryReadSnapshot(const Json* data,
                                                                     bool allowFlatBodyCurrency) {
    return WalletSnapshotReply::TryRead(data, allowFlatBodyCurrency);
}

std::optional<int> WalletReconciler::ReadNullableInt(const Json* object, const char* key) {
    return WalletSnapshotReply::ReadNullableInt(object, key);
}

bool WalletReconciler::TryApplySnapshot(const Json* data, IBackendAccount* account,
                                        bool allowFlatBodyCurrency) {
    // Null stands for the current account here, so a caller that lost its expected account must
    // not pass null on: the balance would go to whoever is signed in. The guarded forms therefore
    // refuse null before they call this.
    IBackendAccount* target = account != nullptr ? account : CurrentBackendAccount::Get();
    if (target == nullptr) {
        return false;
    }
    const std::optional<Save::WalletBalance> snapshot = TryReadSnapshot(data, allowFlatBodyCurrency);
    // Without a readable balance the account is left untouched, so a malformed reply does not zero
    // the wallet.
    if (!snapshot) {
        return false;
    }
    target->ApplyWalletGrant(snapshot->Coin, snapshot->Gem);
    return true;
}

bool WalletReconciler::TryApplySnapshotIfStillCurrent(const Json* data, IBackendAccount* expectedAccount,
                                                      bool allowFlatBodyCurrency) {
    // Equal addresses prove the same account only while the expected one is alive. A caller that
    // has waited should bring a pointer looked up after the wait, as the coroutines below do.
    if (expectedAccount == nullptr || expectedAccount != CurrentBackendAccount::Get()) {
        return false;
    }
    return TryApplySnapshot(data, expectedAccount, allowFlatBodyCurrency);
}

bool WalletReconciler::TryApplySnapshotIfWalletUnchanged(const Json* data, IBackendAccount* expectedAccount,
                                                         int expectedCoin, int expectedGem,
                                                         std::int64_t expectedRevision,
                                                         bool allowFlatBodyCurrency) {
    if (expectedAccount == nullptr || expectedAccount != CurrentBackendAccount::Get()) {
        return false;
    }
    // Equal amounts do not prove an untouched wallet: 100 coins less 10 plus 10 is 100 again. The
    // revision is compared as well to catch such a round trip.
    if (expectedAccount->Coin() != expectedCoin || expectedAccount->Gem() != expectedGem ||
        expectedAccount->WalletRevision() != expectedRevision) {
        return false;
    }
    return TryApplySnapshot(data, expectedAccount, allowFlatBodyCurrency);
}

std::string WalletReconciler::LogContext(const std::string& logContext) {
    const std::string trimmed = TextRules::Trim(logContext);
    return trimmed.empty() ? "Wallet" : trimmed;
}

// The log context is taken by value so that the coroutine's frame owns it; a reference to a
// caller's temporary could dangle by the time the warning is built after the wait.
Task<bool> WalletReconciler::RefreshCurrentUserBestEffortAsync(std::string logContext, LambdaAPI* api) {
    bool applied = false;
    std::exception_ptr failure;
    try {
        LambdaAPI* client = api != nullptr ? api : LambdaAPI::Instance();
        // The account is named by its uid and sign-in, never kept by
        // address: a profile freed meanwhile may have left its address to
        // the next player's.
        const BackendAccountTicket asked = BackendAccountTicket::OfCurrent();
        // With no client or an empty ticket nothing is sent, and the result is false without a
        // warning.
        if (client != nullptr && !asked.IsEmpty()) {
            const ServerResponse reply = co_await client->GetWallet(false);
            // Must stay after the wait: a pointer taken earlier could be stale once the reply is
            // in. Null means the reply is dropped.
            IBackendAccount* still = asked.CurrentIfSame();
            if (reply.IsSuccess() && still != nullptr) {
                // Balances are not compared here, so the reply also replaces an amount that
                // changed during the wait; the guarded form below is the one that refuses then.
                applied = TryApplySnapshot(DataOf(reply), still, true);
            }
        }
    } catch (...) {
        // Covers the request, the wait and the applying, so that none of their exceptions reaches
        // the awaiting caller.
        failure = std::current_exception();
    }
    if (failure) {
        Log::Warning("[" + LogContext(logContext) + "] GetWallet best-effort failed: " + Describe(failure));
        applied = false;
    }
    co_return applied;
}

Task<bool> WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync(
    std::string logContext, IBackendAccount* expectedAccount, int expectedCoin, int expectedGem,
    std::int64_t expectedRevision, LambdaAPI* api, bool stronglyConsistent) {
    bool applied = false;
    std::exception_ptr failure;
    try {
        LambdaAPI* client = api != nullptr ? api : LambdaAPI::Instance();
        // Both are alive here, so comparing them is sound; after the wait
        // only the ticket names the account.
        const BackendAccountTicket asked =
            expectedAccount != nullptr && expectedAccount == CurrentBackendAccount::Get()
                ? BackendAccountTicket::Of(expectedAccount)
                : BackendAccountTicket();
        if (client != nullptr && !asked.IsEmpty()) {
            const ServerResponse reply = co_await client->GetWallet(stronglyConsistent);
            IBackendAccount* still = asked.CurrentIfSame();
            if (reply.IsSuccess() && still != nullptr) {
                // The expected values date from before the request and are compared with the
                // account as it is now. If 100 coins were expected and a purchase during the wait
                // left 80, the reply is discarded and 80 stays.
                applied = TryApplySnapshotIfWalletUnchanged(DataOf(reply), still, expectedCoin, expectedGem,
                                                            expectedRevision, true);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Log::Warning("[" + LogContext(logContext) +
                     "] guarded GetWallet best-effort failed: " + Describe(failure));
        applied = false;
    }
    co_return applied;
}

}  // namespace Hobnook::Backend
