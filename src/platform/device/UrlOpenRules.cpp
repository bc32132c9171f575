#include "platform/device/UrlOpenRules.h"

#include "platform/uri/Uri.h"

namespace Platform::Device {

bool UrlOpenRules::MayOpen(std::string_view url) {
    const std::optional<Uri::Uri> uri = Uri::Uri::Parse(url);
    return uri && uri->Scheme() == "https";
}

}  // namespace Platform::Device
