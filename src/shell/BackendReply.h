#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Hobnook::Core {

// What the app shell sees of one backend reply: the error text (empty on
// success) and the reply's data object, if it had one. The composition root
// turns the backend client's replies into these.
struct BackendReply {
    std::string error;
    std::shared_ptr<const nlohmann::ordered_json> data;

    bool IsError() const { return !error.empty(); }
    const nlohmann::ordered_json* Data() const { return data.get(); }
};

}  // namespace Hobnook::Core
