// The pending reward claim is read back from the device's save on every run, so its text is
// outside input. Whatever the text holds, loading never throws; a record that loads is valid
// and writes back to the same record; text that does not load is cleared. Then every store
// operation, at clock readings round the record's own times and at the ends of the range,
// leaves either nothing or a valid record behind: the store never saves what it would refuse
// to load.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ads/claims/ClickRecoveryCapCoordinator.h"
#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::Ads::MemoryPendingRewardClaimPersistence;
using Hobnook::Ads::PendingRewardClaimPolicy;
using Hobnook::Ads::PendingRewardClaimRecord;
using Hobnook::Ads::PendingRewardClaimStore;
using Hobnook::Fuzz::Check;

constexpr const char* NewRun = "99999999999999999999999999999999";

void CheckStoredTextLoads(const MemoryPendingRewardClaimPersistence& persistence) {
    if (persistence.Text().empty()) {
        return;
    }
    const PendingRewardClaimRecord::ParseResult parsed = PendingRewardClaimRecord::Parse(persistence.Text());
    Check(parsed.record.has_value(), "the store only saves text it can read back");
    Check(PendingRewardClaimPolicy::IsStructurallyValid(*parsed.record),
          "the store only saves valid records");
}

void RunOperations(const std::string& text, const PendingRewardClaimRecord& record, std::int64_t now) {
    auto persistence = std::make_shared<MemoryPendingRewardClaimPersistence>();
    PendingRewardClaimStore store(persistence);
    const auto step = [&](auto&& operation) {
        persistence->SetText(text);
        operation();
        CheckStoredTextLoads(*persistence);
    };
    step([&] { store.PrepareForProcess(NewRun, now); });
    step([&] { store.PrepareForProcess(record.ProcessSessionId, now); });
    step([&] { store.CompleteAwayInterval(NewRun, now); });
    step([&] { store.CompleteAwayInterval(NewRun, now, 12.5, 30.0); });
    step([&] { store.MarkBackgrounded(record.ClaimId, now); });
    step([&] { store.MarkClaiming(record.ClaimId); });
    step([&] { store.EnsureRewarded(record); });
    step([&] { store.TryCreateClicked(record, now); });
    step([&] { store.ClearUnqualifiedClick(record.ClaimId); });
    step([&] {
        Hobnook::Ads::ClickRecoveryCapCoordinator::Apply(store, record.ClaimId, "click_recovery",
                                                         "click_recovery_daily_limit_reached");
    });
    PendingRewardClaimPolicy::Evaluate(&record, record.Uid, now, 1.0);
    PendingRewardClaimPolicy::RecoveryBackoffSeconds(record.AttemptCount, record.AttemptCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Engine::Log::SetQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto persistence = std::make_shared<MemoryPendingRewardClaimPersistence>();
    persistence->SetText(text);
    PendingRewardClaimStore store(persistence);
    const std::optional<PendingRewardClaimRecord> loaded = store.Load();
    if (!loaded) {
        Check(persistence->Text().find_first_not_of(" \t\r\n\v\f") == std::string::npos,
              "text that does not load is cleared");
        return 0;
    }
    Check(PendingRewardClaimPolicy::IsStructurallyValid(*loaded), "a loaded record is valid");
    const std::string written = loaded->ToJson();
    const PendingRewardClaimRecord::ParseResult again = PendingRewardClaimRecord::Parse(written);
    Check(again.record.has_value() && *again.record == *loaded, "a loaded record writes back to itself");
    Check(again.record->ToJson() == written, "writing is stable");

    const std::int64_t times[] = {
        loaded->DisplayedAtUtc - 1,
        PendingRewardClaimPolicy::SaturatingAdd(loaded->DisplayedAtUtc, 9),
        PendingRewardClaimPolicy::SaturatingAdd(loaded->BackgroundedAtUtc, 10),
        PendingRewardClaimPolicy::SaturatingAdd(loaded->DisplayedAtUtc,
                                                PendingRewardClaimPolicy::TimeToLiveSeconds),
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
    };
    for (const std::int64_t now : times) {
        RunOperations(text, *loaded, now);
    }
    return 0;
}
