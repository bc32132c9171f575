#pragma once

#include <set>
#include <string>
#include <vector>

namespace Platform::Device {

// The platform's runtime permissions, as the voice chat asks for the
// microphone ("android.permission.RECORD_AUDIO"). A request has no answer
// callback: the caller looks again later.
class IMicrophonePermission {
public:
    static constexpr const char* RecordAudio = "android.permission.RECORD_AUDIO";

    virtual ~IMicrophonePermission() = default;
    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission) = 0;
};

// Headless: desktop runs have the microphone unless a test says otherwise.
class HeadlessMicrophonePermission : public IMicrophonePermission {
public:
    bool HasPermission(const std::string& permission) const override {
        return _granted.count(permission) != 0;
    }
    void RequestPermission(const std::string& permission) override {
        _requests.push_back(permission);
        if (_grantOnRequest) {
            _granted.insert(permission);
        }
    }

    void SetGranted(const std::string& permission, bool granted) {
        if (granted) {
            _granted.insert(permission);
        } else {
            _granted.erase(permission);
        }
    }
    void SetGrantOnRequest(bool grant) { _grantOnRequest = grant; }
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    std::set<std::string> _granted{RecordAudio};
    bool _grantOnRequest = false;
    std::vector<std::string> _requests;
};

}  // namespace Platform::Device
