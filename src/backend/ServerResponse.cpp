/*
 * Builds the results of backend actions and gives access to their JSON, with an empty error
 * message as the mark of success.
 */
#include "backend/ServerResponse.h"

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {

ServerResponse::ServerResponse(std::shared_ptr<const Json> jsonData, std::string errorMessage)
    : _jsonData(std::move(jsonData)), _errorMessage(std::move(errorMessage)) {}

ServerResponse ServerResponse::Success(Json jsonData) {
    return ServerResponse(std::make_shared<const Json>(std::move(jsonData)), "");
}

ServerResponse ServerResponse::Failure(std::string errorMessage, std::shared_ptr<const Json> jsonData) {
    return ServerResponse(std::move(jsonData), std::move(errorMessage));
}

// The pointer owns nothing; it stays good while some holder of the shared value lives.
const Json* ServerResponse::GetData() const {
    return _jsonData != nullptr && _jsonData->is_object() ? _jsonData.get() : nullptr;
}

}  // namespace Hobnook::Backend
