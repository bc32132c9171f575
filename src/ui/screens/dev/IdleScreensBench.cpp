// What an idle frame costs on the two screens a desktop build starts on: the
// main menu, a document UI built from its real template and styles, and the
// developer start screen, a canvas UI. Each is shown the way the game shows
// it and settled, then frames run with nothing changing (one runtime frame
// at 60 Hz each, everything the scene updates included).

#include <benchmark/benchmark.h>

#include "ui/screens/account/AccountTestScene.h"
#include "ui/screens/dev/DevFastLoginScreen.h"
#include "ui/screens/menu/MainMenuTestScene.h"

namespace HN::UI::Screens {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

class IdleMainMenu : public Testing::MainMenuTestScene {
public:
    IdleMainMenu() {
        SetUp();
        shown = ShowMenu() != nullptr;
    }
    ~IdleMainMenu() override { TearDown(); }
    void TestBody() override {}
    void IdleFrame() { Frame(FrameSeconds); }

    bool shown = false;
};

class IdleDeveloperStartScreen : public Testing::AccountTestScene {
public:
    IdleDeveloperStartScreen() {
        SetUp();
        Dev::DevFastLoginScreen::SetHooks({[] {}, [] {}, [] {}});
        Dev::DevFastLoginScreen::ShowAsStartScreen();
        Settle(0.1f);
        shown = manager->CurrentScreen() != nullptr;
    }
    ~IdleDeveloperStartScreen() override {
        Dev::DevFastLoginScreen::ResetStatics();
        TearDown();
    }
    void TestBody() override {}
    void IdleFrame() { Frame(FrameSeconds); }

    bool shown = false;
};

template <typename Scene>
void RunIdleFrames(benchmark::State& state) {
    Scene scene;
    if (!scene.shown) {
        state.SkipWithError("the screen was not shown");
        return;
    }
    for (auto _ : state) {
        scene.IdleFrame();
    }
}

void IdleFrameMainMenu(benchmark::State& state) {
    RunIdleFrames<IdleMainMenu>(state);
}
BENCHMARK(IdleFrameMainMenu)->Unit(benchmark::kMicrosecond);

void IdleFrameDeveloperStartScreen(benchmark::State& state) {
    RunIdleFrames<IdleDeveloperStartScreen>(state);
}
BENCHMARK(IdleFrameDeveloperStartScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace HN::UI::Screens
