#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/lobby/PlayerId.h"
#include "net/voice/FakeRecordingPermission.h"
#include "net/voice/FakeVoiceChatService.h"
#include "net/voice/MicrophonePermission.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "net/voice/VoiceSpeakerPreference.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Net::Voice {

// A fresh voice facade on a fake main thread: one fake service bound to
// lobby "L1" as the active service (microphone muted), the permission
// granted, an in-memory preference store, analytics recorded and every
// message the facade shows kept in Messages.
class VoiceFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVoiceStatics();
        MicrophonePermission::SetPlatform(&Permission);
        Permission.SetGranted(true);
        VoiceSpeakerPreference::SetStore(&Prefs);
        VoiceChat::NotifyUser = [this](const std::string& text) { Messages.push_back(text); };
        Service.BindAsync(Lobby::PlayerId("me"), "L1");
        VoiceChat::SetActive(&Service);
        Logs.Clear();
    }

    void TearDown() override {
        ResetVoiceStatics();
        MicrophonePermission::SetPlatform(nullptr);
        VoiceSpeakerPreference::SetStore(nullptr);
    }

    static void ResetVoiceStatics() {
        VoiceChat::ResetStatics();
        VoiceTeamMute::ResetStatics();
        VoiceChatFeature::ResetStatics();
        MicrophonePermission::ResetStatics();
    }

    // Settles the main thread, then the task's value (it must have ended).
    template <typename T>
    T Await(const Platform::Async::Task<T>& task) {
        Scheduler.RunUntilIdle();
        return task.Result();
    }

    // Opens the fake's microphone directly, as an earlier unmute would have.
    void OpenMic() { ASSERT_TRUE(Service.SetMuteMicAsync(false).Result()); }

    int CallCount(const std::string& call) const {
        return static_cast<int>(std::count(Service.Calls().begin(), Service.Calls().end(), call));
    }

    // The "voice_chat_toggled" reports, each as "is_muted/source/success/reason".
    std::vector<std::string> ToggleReports() const {
        std::vector<std::string> reports;
        for (const auto& event : Analytics.Events()) {
            if (event.name != "voice_chat_toggled") {
                continue;
            }
            reports.push_back(std::to_string(event.IntegerOf("is_muted").value_or(-1)) + "/" +
                              event.TextOf("source").value_or("?") + "/" +
                              std::to_string(event.IntegerOf("success").value_or(-1)) + "/" +
                              event.TextOf("reason").value_or("?"));
        }
        return reports;
    }

    Platform::Async::TestScheduler Scheduler;
    Platform::Engine::LogCapture Logs;
    Telemetry::AnalyticsRecorder Analytics;
    FakeRecordingPermission Permission;
    Platform::Engine::MemoryPreferenceStore Prefs;
    FakeVoiceChatService Service;
    std::vector<std::string> Messages;
};

}  // namespace Hobnook::Net::Voice
