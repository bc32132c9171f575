#pragma once

#include <string_view>

namespace Platform::Eos {

// The limits a lobby request must keep. The back end checks them before it
// changes anything, so a bad request is refused whole and a lobby never
// holds a key, value or size its members cannot read back.
class LobbyRules {
public:
    static constexpr int MinMembers = 1;
    static constexpr int MaxMembers = 64;
    static constexpr int MaxAttributes = 100;
    static constexpr std::size_t MaxKeyLength = 64;
    static constexpr std::size_t MaxValueLength = 1000;
    static constexpr std::size_t MaxBucketLength = 256;
    static constexpr int MaxSearchResults = 200;
    // The search parameter key that matches a lobby's bucket instead of an attribute.
    static constexpr std::string_view BucketSearchKey = "bucket";

    static bool IsValidMaxMembers(int maxMembers);
    static bool IsValidBucketId(std::string_view bucketId);
    static bool IsValidAttributeKey(std::string_view key);
    static bool IsValidAttributeValue(std::string_view value);
    static bool IsValidSearchResultCount(int maxResults);
    // A new member limit may not drop below the members already in the lobby.
    static bool CanSetMaxMembers(int newMaxMembers, int currentMemberCount);
};

}  // namespace Platform::Eos
