#pragma once

#include "platform/async/Task.h"

namespace Platform::Device {

enum class TrackingStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The platform's app-tracking permission prompt.
class ITrackingPermission {
public:
    virtual ~ITrackingPermission() = default;
    virtual TrackingStatus Status() const = 0;
    virtual Async::Task<TrackingStatus> RequestAsync() = 0;
};

// Headless: there is no prompt; the answer is whatever the test sets.
class HeadlessTrackingPermission : public ITrackingPermission {
public:
    TrackingStatus Status() const override { return _status; }
    Async::Task<TrackingStatus> RequestAsync() override {
        ++_requests;
        _status = _answer;
        return Async::FromResult(_answer);
    }
    void SetAnswer(TrackingStatus answer) { _answer = answer; }
    int Requests() const { return _requests; }

private:
    TrackingStatus _status = TrackingStatus::NotDetermined;
    TrackingStatus _answer = TrackingStatus::Denied;
    int _requests = 0;
};

}  // namespace Platform::Device
