/*
 * Takes the uid at construction and gives it back at destruction if this claim took it; the busy
 * set must outlive the claim.
 */
#include "ui/screens/social/BusyUidClaim.h"

#include <utility>

#include "net/social/SocialGraph.h"

namespace HN::UI::Screens {

using Hobnook::Net::Voice::SocialGraph;

BusyUidClaim::BusyUidClaim(BusySet* busy, std::string uid) : _busy(busy), _uid(std::move(uid)) {
    _held = !_uid.empty() && SocialGraph::TryAcquireBusyUid(_busy, _uid);
}

BusyUidClaim::~BusyUidClaim() {
    if (_held) {
        SocialGraph::ReleaseBusyUid(_busy, _uid);
    }
}

}  // namespace HN::UI::Screens
