/*
 * Surrounds each test with a fresh set of global state, since the save, the user and the
 * raycasters are statics that would leak into the next test. SetUp builds on the toolkit scene and
 * TearDown takes it apart again. In between, tests open popups under PopupParent, call SignIn when
 * a player is needed, and let Settle run the frames.
 */
#pragma once

// A UI test world for the progression popups: the toolkit's runtime and
// resources, a save in memory, the click driver, recorded analytics and log.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class ProgressionTestScene : public HN::UI::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Platform::UI::UiRaycasters::Register();
        files = Hobnook::Save::Testing::ConfigureMemorySave();
        Hobnook::Save::UserData::ResetStatics();
        analytics = std::make_unique<Hobnook::Telemetry::AnalyticsRecorder>();
    }

    void TearDown() override {
        // The manager goes first, while the save and the analytics still exist; the toolkit scene
        // that everything was built on goes last.
        DestroyManager();
        analytics.reset();
        Hobnook::Save::UserData::ResetStatics();
        Hobnook::Save::SaveData::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    Platform::UI::Canvas::RectTransform& PopupParent() {
        return Platform::UI::Canvas::RectTransform::Of(UIManager::Instance().GetGameObject());
    }

    void SignIn(const std::string& uid) {
        Hobnook::Save::UserData::SetCurrentUser(
            std::make_shared<Hobnook::Save::UserData>(uid, "Cook", "Male"));
    }

    void Settle(float seconds = 0.5f) {
        // Time passes in steps of 0.05 s, so the default 0.5 s is about ten frames and animations
        // advance gradually.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }

    Platform::Engine::LogCapture log;
    std::shared_ptr<Hobnook::Save::MemorySaveFileSystem> files;
    std::unique_ptr<Hobnook::Telemetry::AnalyticsRecorder> analytics;
};

}  // namespace HN::UI::Screens::Testing
