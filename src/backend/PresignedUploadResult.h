#pragma once

#include <optional>
#include <string>

namespace Hobnook::Backend {

// The end of one upload of a file to a presigned storage address.
struct PresignedUploadResult {
    // None on success, else why it failed.
    std::optional<std::string> Error;
    // The HTTP status of the answer; 0 when the upload was refused before
    // sending, and normally after a transport failure.
    int ResponseCode = 0;

    bool IsSuccess() const { return !Error.has_value(); }
};

}  // namespace Hobnook::Backend
