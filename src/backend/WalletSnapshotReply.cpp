/*
 * Finds the coin and gem balance inside a backend reply. TryRead has ExtractBody settle which
 * object is the payload, reads the candidates through ReadNullableInt, and leaves the choice
 * between them to DailyLoginRewardParser. An unusable value becomes an absent one on the way, and
 * nothing is kept between calls.
 */
#include "backend/WalletSnapshotReply.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "save/InvariantInteger.h"

namespace Hobnook::Backend {

namespace {

constexpr double WholeTolerance = 1e-9;

// The result points into the given object and lives only as long as it does. Null input gives
// null, so lookups can be chained; a JSON null member is still returned as a member.
const Json* Member(const Json* object, const char* key) {
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

const Json* ObjectMember(const Json* object, const char* key) {
    const Json* member = Member(object, key);
    return member != nullptr && member->is_object() ? member : nullptr;
}

std::optional<int> FromReal(double value) {
    // NaN would pass both comparisons below, since each is false for it, and reach the cast.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double truncated = std::trunc(value);
    if (std::fabs(value - truncated) > WholeTolerance) {
        return std::nullopt;
    }
    // Converting an out-of-range double to int is undefined, so the range is checked before the
    // cast.
    if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(truncated);
}

// The "wallet" value, or its "total" one when the wallet itself has none.
std::optional<int> WalletValue(const Json* wallet, const char* key) {
    // The fallback is decided per key: a wallet with coin 1 and a total of coin 7, gem 2 gives 1
    // and 2.
    const std::optional<int> direct = WalletSnapshotReply::ReadNullableInt(wallet, key);
    if (direct) {
        return direct;
    }
    return WalletSnapshotReply::ReadNullableInt(ObjectMember(wallet, WalletSnapshotReply::TotalKey), key);
}

}  // namespace

std::optional<Json> WalletSnapshotReply::ExtractBody(const Json* data) {
    if (data == nullptr || !data->is_object()) {
        return std::nullopt;
    }
    const Json* body = Member(data, BodyKey);
    if (body == nullptr) {
        return *data;
    }
    if (body->is_object()) {
        return *body;
    }
    if (body->is_string()) {
        std::optional<Json> parsed = LambdaJson::TryParseJson(body->get<std::string>());
        // A broken text ends the search here; falling back to the outer reply could report a
        // balance that the body did not state.
        if (!parsed || !parsed->is_object()) {
            return std::nullopt;
        }
        return parsed;
    }
    // A body of another kind, such as a number or an array, is ignored and the whole reply is
    // read.
    return *data;
}

std::optional<int> WalletSnapshotReply::ReadNullableInt(const Json* object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // This test comes first because is_number_integer is also true for unsigned values. Reading 64
    // bits lets 2147483648 be refused rather than wrapped.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value->is_number_float()) {
        return FromReal(value->get<double>());
    }
    if (value->is_string()) {
        return Save::InvariantInteger::TryParse(value->get<std::string>());
    }
    return std::nullopt;
}

std::optional<Save::WalletBalance> WalletSnapshotReply::TryRead(const Json* data,
                                                                bool allowFlatBodyCurrency) {
    // The remaining and wallet pointers below point into this copy, so it must outlive them.
    const std::optional<Json> body = ExtractBody(data);
    if (!body) {
        return std::nullopt;
    }
    const Json* remaining = ObjectMember(&*body, RemainingKey);
    const Json* wallet = ObjectMember(&*body, WalletKey);
    std::optional<Save::WalletBalance> snapshot = Save::DailyLoginRewardParser::TryResolveWalletSnapshot(
        ReadNullableInt(remaining, CoinKey), ReadNullableInt(remaining, GemKey), WalletValue(wallet, CoinKey),
        WalletValue(wallet, GemKey));
    if (snapshot || !allowFlatBodyCurrency) {
        return snapshot;
    }
    // The flat values take the wallet's place in the call, so they pass through the same resolver.
    return Save::DailyLoginRewardParser::TryResolveWalletSnapshot(
        std::nullopt, std::nullopt, ReadNullableInt(&*body, CoinKey), ReadNullableInt(&*body, GemKey));
}

}  // namespace Hobnook::Backend
