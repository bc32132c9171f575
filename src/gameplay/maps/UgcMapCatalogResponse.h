#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Maps {

// One list reply as the catalog data source hands it on: its data (JSON
// null when there is none) or the error that stood in for it.
struct UgcMapCatalogResponse {
    nlohmann::json data;
    std::string ErrorMessage;

    UgcMapCatalogResponse() = default;
    UgcMapCatalogResponse(nlohmann::json replyData, std::string errorMessage)
        : data(std::move(replyData)), ErrorMessage(std::move(errorMessage)) {}

    bool IsError() const { return !ErrorMessage.empty(); }
    const nlohmann::json& GetData() const { return data; }
};

}  // namespace Hobnook::Gameplay::Maps
