#include "platform/eos/LobbySearch.h"

#include <nlohmann/json.hpp>

#include "platform/eos/LobbyRules.h"
#include "platform/eos/LobbySnapshotReader.h"
#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

LobbySearch::LobbySearch(PlatformCore& core, int maxResults)
    : _core(core), _maxResults(maxResults), _results(std::make_shared<std::vector<LobbyDetails>>()) {}

Result LobbySearch::SetLobbyId(const std::string& lobbyId) {
    if (lobbyId.empty()) {
        return Result::InvalidParameters;
    }
    _lobbyId = lobbyId;
    return Result::Success;
}

Result LobbySearch::SetParameter(const std::string& key, const std::string& value) {
    if (!LobbyRules::IsValidAttributeKey(key) || !LobbyRules::IsValidAttributeValue(value)) {
        return Result::InvalidParameters;
    }
    _parameters.push_back({key, value});
    return Result::Success;
}

void LobbySearch::Find(const ProductUserId& localUserId,
                       std::function<void(const LobbySearchFindCallbackInfo&)> callback) {
    _results->clear();
    if (!LobbyRules::IsValidSearchResultCount(_maxResults) || (_lobbyId.empty() && _parameters.empty())) {
        _core.Defer([callback] { callback({Result::InvalidParameters}); });
        return;
    }
    json parameters = json::array();
    for (const LobbyAttributeFilter& parameter : _parameters) {
        parameters.push_back({{"key", parameter.Key}, {"value", parameter.Value}});
    }
    json body = {
        {"localUserId", localUserId.ToString()}, {"maxResults", _maxResults}, {"parameters", parameters}};
    if (!_lobbyId.empty()) {
        body["lobbyId"] = _lobbyId;
    }
    std::shared_ptr<std::vector<LobbyDetails>> results = _results;
    _core.Request("lobby.search", std::move(body), [results, callback](const json& reply) {
        Result result = PlatformCore::ReplyResult(reply);
        if (result == Result::Success) {
            for (const json& lobby : reply.value("lobbies", json::array())) {
                std::optional<LobbySnapshot> snapshot = LobbySnapshotReader::Read(lobby);
                if (snapshot) {
                    results->emplace_back(std::move(*snapshot));
                }
            }
        }
        callback({result});
    });
}

std::optional<LobbyDetails> LobbySearch::CopySearchResultByIndex(int index) const {
    if (index < 0 || index >= GetSearchResultCount()) {
        return std::nullopt;
    }
    return (*_results)[static_cast<std::size_t>(index)];
}

}  // namespace Platform::Eos
