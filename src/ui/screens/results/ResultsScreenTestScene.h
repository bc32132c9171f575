/*
 * Test fixture that points the process-wide services at its own members: the asset store, the
 * localization source, the flow and ads ports and the cue player. SetUp installs them and clears
 * cached or static state, and TearDown takes them out again, since those services outlive each
 * test's fixture. In between, a test moves time on with Frames and reads the outcome through Text
 * and CueCount.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "core/TextAssetSource.h"
#include "gameplay/levels/LevelSession.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/results/FakeResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsCues.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens {

// A runtime with the packaged results templates and art, the results ports
// faked, and every sound the screens play recorded.
class ResultsScreenTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the screen size, so layout that depends on it does not vary with the machine
        // running the tests.
        Platform::UI::Canvas::Screen::Set(1600.0f, 1000.0f);
        HNUIAssets::SetStore(&store);
        // The caches are emptied after the store is set, so assets held from an earlier test are
        // not reused in place of this store's.
        HNUIMemory::ReleaseCacheReferences();
        ToolkitTemplates::Reset();
        source.Add("Localization", "localizations", "keys,en\nx2 Reward,x2 Reward\nNext,Next\n");
        Hobnook::Core::LocalizationManager::Shared().SetSource(&source);
        // Reload has to follow SetSource to read the table added above, and the locale is chosen
        // once that table is loaded.
        Hobnook::Core::LocalizationManager::Shared().Reload();
        Hobnook::Core::LocalizationManager::Shared().SetLocale("en");
        Hobnook::Core::LevelSession::ResetStatics();
        ResultsFlowEnvironment::Install(&environment);
        ResultsAdsPort::Install(&ads);
        ResultsLeaveGuard::Reset();
        // The player captures this, so it must be removed in TearDown before the fixture is
        // destroyed.
        ResultsCues::SetPlayer([this](Hobnook::Gameplay::Audio::AudioCueId cue) { cues.push_back(cue); });
        parent = HNUIFactory::CreateRect("ScreenRoot", nullptr);
    }
    void TearDown() override {
        ResultsCues::SetPlayer(nullptr);
        ResultsFlowEnvironment::Install(nullptr);
        ResultsAdsPort::Install(nullptr);
        ResultsLeaveGuard::Reset();
        Hobnook::Core::LevelSession::ResetStatics();
        Hobnook::Core::LocalizationManager::Shared().SetSource(nullptr);
        // Runs after the source is cleared, so the shared manager no longer reads from a member
        // that is about to go away.
        Hobnook::Core::LocalizationManager::Shared().Reload();
        ToolkitTemplates::Reset();
        HNUIMemory::ReleaseCacheReferences();
        HNUIAssets::SetStore(nullptr);
        Platform::UI::Canvas::Screen::Reset();
    }

    // Time moves first, so the frame sees the new clock value; the scheduler then drains the async
    // work that frame set off before the next step. Frames(3) advances 0.3 s.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            runtime.RunFrame();
            scheduler.RunUntilIdle();
        }
    }
    static std::string Text(Platform::UI::Document::Element* view, const std::string& name) {
        auto* label = view != nullptr ? view->Q<Platform::UI::Document::TextElement>(name) : nullptr;
        // A missing view or label gives a marker such as "<missing Title>", so a failed comparison
        // shows that the element was not found rather than empty.
        return label != nullptr ? label->Text() : std::string("<missing ") + name + ">";
    }
    int CueCount(Hobnook::Gameplay::Audio::AudioCueId cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }

    // Declared ahead of runtime because members are initialised in declaration order and runtime
    // takes the clock in its initialiser.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::ResourceStore store{HOBNOOK_RESOURCE_DIR};
    Hobnook::Core::MemoryTextAssetSource source;
    Platform::Engine::LogCapture log;
    FakeResultsFlowEnvironment environment;
    FakeResultsAdsPort ads;
    std::vector<Hobnook::Gameplay::Audio::AudioCueId> cues;
    Platform::UI::Canvas::RectTransform* parent = nullptr;
};

}  // namespace HN::UI::Screens
