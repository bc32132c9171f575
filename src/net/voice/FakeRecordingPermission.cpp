/*
 * Answers checks from one flag, whatever permission is named, and lets a request turn it on when
 * so configured.
 */
#include "net/voice/FakeRecordingPermission.h"

namespace Hobnook::Net::Voice {

bool FakeRecordingPermission::IsGranted(std::string_view /*permission*/) const {
    ++_checks;
    return _granted;
}

void FakeRecordingPermission::Request(std::string_view permission) {
    _requests.emplace_back(permission);
    if (_grantOnRequest) {
        _granted = true;
    }
}

}  // namespace Hobnook::Net::Voice
