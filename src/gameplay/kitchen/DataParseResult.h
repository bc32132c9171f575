#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Hobnook::Gameplay::Kitchen {

// The outcome of reading a data asset from its stored text: the value, or
// the reason it was refused. A refused asset never yields a partial value.
template <typename T>
struct DataParseResult {
    std::optional<T> value;
    std::string error;

    bool Ok() const { return value.has_value(); }

    static DataParseResult Success(T parsed) {
        DataParseResult result;
        result.value = std::move(parsed);
        return result;
    }

    static DataParseResult Failure(std::string reason) {
        DataParseResult result;
        result.error = std::move(reason);
        return result;
    }
};

}  // namespace Hobnook::Gameplay::Kitchen
