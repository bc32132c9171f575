#pragma once

#include "gameplay/kitchen/MatchReportHooks.h"

namespace Hobnook::Gameplay::Replay {

// The match report with the replay recorder behind it: the analytics events
// still go to telemetry as by default, and the round controller's and the
// order service's recording calls reach the recorder.
class ReplayMatchReportHooks : public Kitchen::MatchReportHooks {
public:
    bool IsRecordingActive() const override;
    bool BeginMatchRecording(const Kitchen::MatchRecordingContext& context) override;
    void CaptureInitialSceneSnapshot() override;
    void TickTransformSampler(float seconds) override;
    void RecordTimelineEvent(std::string_view type, const Kitchen::MatchTimelinePayload& payload) override;
    void FinalizeMatchRecording(std::string_view result, std::string_view reason, bool discard) override;
    void OnOrderCreated(const Kitchen::OrderState& order) override;
    void OnOrderRemoved(int orderId, Kitchen::TeamType team, bool completed) override;
};

}  // namespace Hobnook::Gameplay::Replay
