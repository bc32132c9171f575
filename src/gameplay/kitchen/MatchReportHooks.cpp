#include "gameplay/kitchen/MatchReportHooks.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

MatchReportHooks*& Installed() {
    static MatchReportHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

MatchReportHooks& MatchReportHooks::Current() {
    static MatchReportHooks defaults;
    return Installed() != nullptr ? *Installed() : defaults;
}

void MatchReportHooks::Install(MatchReportHooks* hooks) {
    Installed() = hooks;
}

void MatchReportHooks::TrackOrderFailed(int, std::string_view) {}
void MatchReportHooks::TrackDeliveryRejected(std::string_view, const std::string&, std::string_view) {}
void MatchReportHooks::TrackOrderCompleted(int, int, bool, float) {}
void MatchReportHooks::TrackEarnVirtualCurrency(std::string_view, int, std::string_view, int) {}
void MatchReportHooks::TrackMatchStart(int, const std::string&) {}
void MatchReportHooks::TrackMatchTimeoutResolved(std::string_view, int, int, int) {}
void MatchReportHooks::TrackMatchEnd(int, int) {}
void MatchReportHooks::TrackStoryLevelCompleted(int, int, int, bool, int) {}
void MatchReportHooks::TrackLevelPlaytimeReached(int, bool, const std::string&, const std::string&) {}
bool MatchReportHooks::IsRecordingActive() const { return false; }
bool MatchReportHooks::BeginMatchRecording(const MatchRecordingContext&) { return false; }
void MatchReportHooks::CaptureInitialSceneSnapshot() {}
void MatchReportHooks::TickTransformSampler(float) {}
void MatchReportHooks::RecordTimelineEvent(std::string_view, const MatchTimelinePayload&) {}
void MatchReportHooks::FinalizeMatchRecording(std::string_view, std::string_view, bool) {}
void MatchReportHooks::OnOrderCreated(const OrderState&) {}
void MatchReportHooks::OnOrderRemoved(int, TeamType, bool) {}

}  // namespace Hobnook::Gameplay::Kitchen
