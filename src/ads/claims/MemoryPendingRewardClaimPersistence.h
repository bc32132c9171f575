#pragma once

#include <string>

#include "ads/claims/IPendingRewardClaimPersistence.h"

namespace Hobnook::Ads {

// The pending claim's text in memory: for tests and runs without a save. Counts its writes and
// can be made to throw on the next save.
class MemoryPendingRewardClaimPersistence : public IPendingRewardClaimPersistence {
public:
    std::string Load() override;
    void Save(std::string_view json) override;
    void Clear() override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int SaveCount() const { return _saveCount; }
    int ClearCount() const { return _clearCount; }
    void FailSaves(bool fail) { _failSaves = fail; }

private:
    std::string _text;
    int _saveCount = 0;
    int _clearCount = 0;
    bool _failSaves = false;
};

}  // namespace Hobnook::Ads
