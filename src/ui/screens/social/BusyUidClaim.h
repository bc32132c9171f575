#pragma once

#include <functional>
#include <set>
#include <string>

namespace HN::UI::Screens {

// One player's uid held in a busy set for as long as the claim lives, so a
// second press on the same player's row sends nothing while the first
// request runs. The claim frees the uid however the request ends.
class BusyUidClaim {
public:
    using BusySet = std::set<std::string, std::less<>>;

    // Held() is false when the uid is empty or already busy; such a claim frees nothing.
    BusyUidClaim(BusySet* busy, std::string uid);
    ~BusyUidClaim();
    BusyUidClaim(const BusyUidClaim&) = delete;
    BusyUidClaim& operator=(const BusyUidClaim&) = delete;

    bool Held() const { return _held; }

private:
    BusySet* _busy;
    std::string _uid;
    bool _held = false;
};

}  // namespace HN::UI::Screens
