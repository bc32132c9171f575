#pragma once

#include <memory>
#include <string>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {

// The result of every backend action, immutable. On success JsonData is the
// parsed reply as it came (object, array or scalar); on failure it is the
// parsed error body, or none. Copies share the JSON value.
class ServerResponse {
public:
    ServerResponse() = default;
    ServerResponse(std::shared_ptr<const Json> jsonData, std::string errorMessage);

    static ServerResponse Success(Json jsonData);
    static ServerResponse Failure(std::string errorMessage, std::shared_ptr<const Json> jsonData = nullptr);

    // Null when there is no value.
    const Json* JsonData() const { return _jsonData.get(); }
    const std::string& ErrorMessage() const { return _errorMessage; }
    bool IsError() const { return !_errorMessage.empty(); }
    bool IsSuccess() const { return _errorMessage.empty(); }
    // JsonData when it is an object, else null.
    const Json* GetData() const;

private:
    std::shared_ptr<const Json> _jsonData;
    std::string _errorMessage;
};

}  // namespace Hobnook::Backend
