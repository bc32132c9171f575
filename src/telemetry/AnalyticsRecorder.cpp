#include "telemetry/AnalyticsRecorder.h"

#include "telemetry/AdsFunnelContext.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsSink.h"

namespace Hobnook::Telemetry {
namespace {

void ResetTelemetry() {
    AnalyticsSink::ResetStatics();
    AnalyticsEvents::ResetStatics();
    AdsFunnelContext::ResetStatics();
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder()
    : _sdk(std::make_unique<Platform::Analytics::RecordingAnalyticsSdk>()),
      _unixSeconds(std::make_shared<std::int64_t>(StartUnixSeconds)) {
    ResetTelemetry();
    std::shared_ptr<std::int64_t> unixSeconds = _unixSeconds;
    AnalyticsEvents::SetUnixClock([unixSeconds]() { return *unixSeconds; });
    _sdk->SetCompleteChecksAtOnce(true);
    AnalyticsSink::Bootstrap(*_sdk, [](std::function<void()> work) { work(); });
    _sdk->ClearCalls();
}

AnalyticsRecorder::~AnalyticsRecorder() {
    ResetTelemetry();
    AnalyticsEvents::SetUnixClock(nullptr);
}

std::vector<AnalyticsRecorder::Event> AnalyticsRecorder::Events() const {
    return _sdk->Events();
}

std::vector<std::string> AnalyticsRecorder::EventNames() const {
    return _sdk->EventNames();
}

std::optional<AnalyticsRecorder::Event> AnalyticsRecorder::Last(std::string_view name) const {
    const std::vector<Event> events = _sdk->Events();
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        if (event->name == name) {
            return *event;
        }
    }
    return std::nullopt;
}

int AnalyticsRecorder::Count(std::string_view name) const {
    int count = 0;
    for (const std::string& eventName : _sdk->EventNames()) {
        if (eventName == name) {
            ++count;
        }
    }
    return count;
}

void AnalyticsRecorder::Clear() {
    _sdk->ClearCalls();
}

void AnalyticsRecorder::AdvanceSeconds(std::int64_t seconds) {
    *_unixSeconds += seconds;
}

}  // namespace Hobnook::Telemetry
