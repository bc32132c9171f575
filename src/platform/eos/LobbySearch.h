#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/eos/LobbyAttributeFilter.h"
#include "platform/eos/LobbyDetails.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

class PlatformCore;

struct LobbySearchFindCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
};

// One lobby search: by id, or by parameters that must all equal (the key
// "bucket" matches the lobby's bucket, any other key a room attribute).
// A search by parameters finds only public lobbies with a free slot, in
// the order they were created; NotFound when nothing matched.
class LobbySearch {
public:
    LobbySearch(PlatformCore& core, int maxResults);

    Result SetLobbyId(const std::string& lobbyId);
    Result SetParameter(const std::string& key, const std::string& value);
    void Find(const ProductUserId& localUserId,
              std::function<void(const LobbySearchFindCallbackInfo&)> callback);

    int GetSearchResultCount() const { return static_cast<int>(_results->size()); }
    std::optional<LobbyDetails> CopySearchResultByIndex(int index) const;

private:
    PlatformCore& _core;
    int _maxResults;
    std::string _lobbyId;
    std::vector<LobbyAttributeFilter> _parameters;
    std::shared_ptr<std::vector<LobbyDetails>> _results;
};

}  // namespace Platform::Eos
