#pragma once

// A UI test world for the progression popups that talk to the backend: the
// economy screens' world (backend client over an HTTP fake answering by
// action name, with held requests; recorded toasts and wallet flights; a
// manual task scheduler) plus the shipped daily mission templates, the
// toolkit's panel settings, recorded analytics and a recording clipboard.

#include <gtest/gtest.h>

#include <string>

#include "platform/device/IClipboard.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/progression/DailyMissionPopup.h"
#include "ui/screens/progression/ProgressionScreens.h"
#include "ui/screens/progression/ReferralPopup.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/toolkit/ToolkitTemplates.h"

namespace HN::UI::Screens::Testing {

class ProgressionBackendScene : public ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        WriteShippedPanelSettings();
        ToolkitTemplates::Reset();
        RegisterShippedTemplates({"DailyMissions", "MissionRow"});
        ProgressionScreens::ResetStatics();
        ProgressionScreens::RegisterBuilders();
        ReferralPopup::SetClipboard(&clipboard);
    }

    void TearDown() override {
        DestroyManager();
        Frame(0.05f);
        scheduler.RunUntilIdle();
        ProgressionScreens::ResetStatics();
        ToolkitTemplates::Reset();
        ShopTestWorld::TearDown();
    }

    template <typename T>
    T* Open() {
        UIManager& manager = UIManager::Instance();
        auto* popup = T::Build(*manager.PopupRoot())->template GetComponent<T>();
        manager.PushPopup(popup, 0);
        Settle();
        return popup;
    }

    int ToastCount(const std::string& text) const {
        int count = 0;
        for (const std::string& toast : overlay.toasts) {
            count += toast == text ? 1 : 0;
        }
        return count;
    }

    Hobnook::Telemetry::AnalyticsRecorder analytics;
    Platform::Device::HeadlessClipboard clipboard;
};

}  // namespace HN::UI::Screens::Testing
