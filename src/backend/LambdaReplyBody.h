#pragma once

#include <optional>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// Where a reply keeps its payload: the object in "body"; else the object
// parsed from the text in "body"; else the top-level object. Readers that
// also accept "data" say so themselves.
class LambdaReplyBody {
public:
    // None when the reply is not an object (or is missing).
    static std::optional<Json> FindPayload(const Json* reply);
    // As FindPayload, except that text in "body" which is not a JSON object
    // gives none rather than the top level, and a reply that is no object is
    // its own payload.
    static std::optional<Json> FindStrictPayload(const Json& reply);
};

}  // namespace Hobnook::Backend
