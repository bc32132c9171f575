#pragma once

#include <string>

#include "ads/claims/IPendingRewardClaimPersistence.h"

namespace Hobnook::Ads {

// The pending claim's text in memory: for tests and runs without a save. Counts its writes and
// can be made to throw on saves or to report them as not lasting.
class MemoryPendingRewardClaimPersistence : public IPendingRewardClaimPersistence {
public:
    std::string Load() override;
    bool Save(std::string_view json) override;
    bool Clear() override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int SaveCount() const { return _saveCount; }
    int ClearCount() const { return _clearCount; }
    void FailSaves(bool fail) { _failSaves = fail; }
    // Saves and clears leave the text as it was and report that they did not last, as a
    // disk that refused the write.
    void FailWrites(bool fail) { _failWrites = fail; }

private:
    std::string _text;
    int _saveCount = 0;
    int _clearCount = 0;
    bool _failSaves = false;
    bool _failWrites = false;
};

}  // namespace Hobnook::Ads
