#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/LambdaJson.h"
#include "platform/async/Task.h"
#include "save/DailyLoginRewardParser.h"

namespace Hobnook::Backend {

class IBackendAccount;
class LambdaAPI;

// Turns a reply's balance (WalletSnapshotReply) into the signed-in player's
// wallet. The wallet is set only on the account the request was made for,
// and, for the guarded forms, only while nothing changed it locally since
// the request started, so a late answer never overwrites a newer balance.
// Nothing here throws to the caller: every refusal is false. Main thread only.
class WalletReconciler {
public:
    static std::optional<Json> ExtractBody(const Json* data);
    static std::optional<Save::WalletBalance> TryReadSnapshot(const Json* data, bool allowFlatBodyCurrency);
    static std::optional<int> ReadNullableInt(const Json* object, const char* key);

    // On the account (the current one when null); true when one exists and a
    // balance was read and applied.
    static bool TryApplySnapshot(const Json* data, IBackendAccount* account, bool allowFlatBodyCurrency);
    static bool TryApplySnapshotIfStillCurrent(const Json* data, IBackendAccount* expectedAccount,
                                               bool allowFlatBodyCurrency);
    static bool TryApplySnapshotIfWalletUnchanged(const Json* data, IBackendAccount* expectedAccount,
                                                  int expectedCoin, int expectedGem,
                                                  std::int64_t expectedRevision, bool allowFlatBodyCurrency);

    // Asks the backend for the wallet and applies it while the player is
    // still the one asked for; the client is the live one when null. True
    // when a fresh wallet was applied; failures are one warning and false.
    static Platform::Async::Task<bool> RefreshCurrentUserBestEffortAsync(std::string logContext,
                                                                         LambdaAPI* api = nullptr);
    // The same, applied only while the account's coin, gem and revision
    // still equal the values taken just before the request.
    static Platform::Async::Task<bool> RefreshCurrentUserIfWalletUnchangedBestEffortAsync(
        std::string logContext, IBackendAccount* expectedAccount, int expectedCoin, int expectedGem,
        std::int64_t expectedRevision, LambdaAPI* api = nullptr, bool stronglyConsistent = false);

    // The log context as the warnings show it: trimmed, "Wallet" when blank.
    static std::string LogContext(const std::string& logContext);
};

}  // namespace Hobnook::Backend
