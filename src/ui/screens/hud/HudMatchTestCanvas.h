#pragma once

// The UI statics a HUD test over a live kitchen starts from and puts back:
// a 1500 x 700 screen, no pointer, the default font, empty UI caches and a
// fresh HUD controller; afterwards also the HUD screen's statics, its icon
// cache, the screen registry and the shaders. The kitchen brings the runtime.

#include <memory>

#include "gameplay/presentation/hud/HudController.h"
#include "platform/render/Shader.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/toolkit/CanvasTestStatics.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens::Testing {

class HudMatchTestCanvas {
public:
    static void SetUp() {
        CanvasTestStatics::SetUp();
        HNUIMemory::ReleaseCacheReferences();
        Hobnook::Gameplay::HUD::HudController::ResetStatics();
    }

    // After the test's kitchen is gone.
    static void TearDown() {
        Hobnook::Gameplay::HUD::HudController::ResetStatics();
        GameHudScreen::ResetStatics();
        OrderActionIcons::ReleaseCacheReferences();
        HNUIMemory::ReleaseCacheReferences();
        HNUIScreenRegistry::Clear();
        Platform::Render::Shader::ResetRegistry();
        CanvasTestStatics::Reset();
    }
};

}  // namespace HN::UI::Screens::Testing
