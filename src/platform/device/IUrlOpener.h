#pragma once

#include <string>
#include <vector>

#include "platform/device/UrlOpenRules.h"

namespace Platform::Device {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the link was refused (see UrlOpenRules) or nothing could open it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Headless: records the links it would have opened; refused links are not recorded.
class HeadlessUrlOpener : public IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        if (!UrlOpenRules::MayOpen(url)) {
            ++_refusedCount;
            return false;
        }
        _opened.push_back(url);
        return _succeeds;
    }
    void SetSucceeds(bool succeeds) { _succeeds = succeeds; }
    const std::vector<std::string>& Opened() const { return _opened; }
    int RefusedCount() const { return _refusedCount; }

private:
    bool _succeeds = true;
    std::vector<std::string> _opened;
    int _refusedCount = 0;
};

}  // namespace Platform::Device
