#pragma once

#include <string_view>

namespace Hobnook::Net::Voice {

// The platform's runtime permission for recording audio. The request shows
// the system's dialog and gives no answer: callers look at IsGranted again.
class IRecordingPermission {
public:
    virtual ~IRecordingPermission() = default;

    virtual bool IsGranted(std::string_view permission) const = 0;
    virtual void Request(std::string_view permission) = 0;
};

}  // namespace Hobnook::Net::Voice
