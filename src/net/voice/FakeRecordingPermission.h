#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/voice/IRecordingPermission.h"

namespace Hobnook::Net::Voice {

// A permission whose answer tests set. It records what was asked.
class FakeRecordingPermission : public IRecordingPermission {
public:
    bool IsGranted(std::string_view permission) const override;
    void Request(std::string_view permission) override;

    void SetGranted(bool granted) { _granted = granted; }
    // The grant that a request brings, as the user's answer to the dialog.
    void SetGrantOnRequest(bool grant) { _grantOnRequest = grant; }
    int CheckCount() const { return _checks; }
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    bool _granted = false;
    bool _grantOnRequest = false;
    mutable int _checks = 0;
    std::vector<std::string> _requests;
};

}  // namespace Hobnook::Net::Voice
