// Wallet balances are read from backend replies. Any reply text must read into a balance or
// nothing, never throw; a balance never holds a negative value; a balance read without flat
// values is also read with them; and the same text always reads the same way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "backend/LambdaJson.h"
#include "backend/WalletSnapshotReply.h"

namespace {

using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaJson;
using Hobnook::Backend::WalletSnapshotReply;
using Hobnook::Fuzz::Check;

bool NonNegative(const std::optional<int>& value) {
    return !value || *value >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> reply = LambdaJson::TryParseJson(text);
    if (!reply) {
        return 0;
    }
    const auto strict = WalletSnapshotReply::TryRead(&*reply, false);
    const auto flat = WalletSnapshotReply::TryRead(&*reply, true);
    if (strict) {
        Check(NonNegative(strict->Coin) && NonNegative(strict->Gem), "a balance is never negative");
        Check(strict->Coin || strict->Gem, "a balance holds a value");
        Check(flat == strict, "flat values only matter when nothing else was found");
    }
    if (flat) {
        Check(NonNegative(flat->Coin) && NonNegative(flat->Gem), "a flat balance is never negative");
    }
    Check(WalletSnapshotReply::TryRead(&*reply, false) == strict, "the same reply reads the same way");
    return 0;
}
