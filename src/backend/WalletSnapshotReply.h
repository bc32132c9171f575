#pragma once

#include <optional>

#include "backend/LambdaJson.h"
#include "save/DailyLoginRewardParser.h"

namespace Hobnook::Backend {

// The balance that backend replies carry. The payload is the "body" object,
// the object in a "body" text, or the reply itself. "remaining" (the balance
// after the operation) wins as soon as it holds a coin or a gem; else
// "wallet", each missing value taken from its "total"; else, only where the
// caller allows it, flat "coin" and "gem". Values are clamped to at least 0.
class WalletSnapshotReply {
public:
    static constexpr const char* BodyKey = "body";
    static constexpr const char* RemainingKey = "remaining";
    static constexpr const char* WalletKey = "wallet";
    static constexpr const char* TotalKey = "total";
    static constexpr const char* CoinKey = "coin";
    static constexpr const char* GemKey = "gem";

    // The object to read; none for no data, data that is not an object, or a
    // "body" text that is not a JSON object.
    static std::optional<Json> ExtractBody(const Json* data);
    // An int32 integer, a real within 1e-9 of an int32 integer, or a text
    // holding a decimal integer; anything else (and a missing object) is absent.
    static std::optional<int> ReadNullableInt(const Json* object, const char* key);
    // None when the reply carries no readable balance.
    static std::optional<Save::WalletBalance> TryRead(const Json* data, bool allowFlatBodyCurrency);
};

}  // namespace Hobnook::Backend
