#pragma once

namespace Hobnook::Gameplay::Visual {

// The game's own shaders. The render layer knows only the pipeline's stock
// shaders; the game adds these at start-up, before the first scene builds a
// character, a stove's fire or the tutorial arrow.
class GameShaders {
public:
    // The character's unlit shader: the pipeline's surface plus the stage's
    // floor shadow and the outline.
    static constexpr const char* CharacterUnlit = "HN/Unlit/Character";
    // The outline pass, with the character's properties.
    static constexpr const char* CharacterOutline = "HN/Unlit/Outline";
    // The tutorial's arrow, drawn over the scene with the pipeline's surface.
    static constexpr const char* TutorialArrowOverlay = "HN/Unlit/TutorialArrowOverlay";
    static constexpr int OverlayRenderQueue = 3000;
    // The stove's fire billboard: the pipeline's surface plus the flame's scrolling.
    static constexpr const char* FireBillboard = "HN/Unlit/FireBillboard";
    static constexpr int TransparentRenderQueue = 3000;

    // Adds (or replaces) the game's shaders; safe to call again.
    static void Register();
    static bool IsRegistered();
};

}  // namespace Hobnook::Gameplay::Visual
