#pragma once

// A UI test world for the code-built results screens: the toolkit's runtime
// and resources, a table with the screens' texts in English and French, the
// click driver, the results ports faked and a fresh leave guard.

#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "ui/screens/results/FakeResultsFlowEnvironment.h"
#include "ui/screens/results/IResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class ResultsCanvasTestScene : public HN::UI::ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        source.Add("Localization", "localizations",
                   "keys,en,fr\n"
                   "Score ,Score ,Points \n"
                   "0 coins,0 coins,0 pieces\n"
                   "Next,Next,Suivant\n");
        Hobnook::Core::LocalizationManager::Shared().Reload();
        Platform::UI::UiRaycasters::Register();
        ResultsFlowEnvironment::Install(&environment);
        ResultsLeaveGuard::Reset();
    }
    void TearDown() override {
        DestroyManager();
        ResultsLeaveGuard::Reset();
        ResultsFlowEnvironment::Install(nullptr);
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
    }

    Platform::UI::Canvas::RectTransform& ScreenParent() { return *UIManager::Instance().ScreenRoot(); }

    void Settle(float seconds = 0.5f) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }

    Platform::Engine::LogCapture log;
    FakeResultsFlowEnvironment environment;
};

}  // namespace HN::UI::Screens::Testing
