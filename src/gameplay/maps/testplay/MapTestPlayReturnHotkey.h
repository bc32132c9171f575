#pragma once

#include "platform/engine/Component.h"

namespace Hobnook::Gameplay::MapEditor {

// Escape ends a test play. Its static ReturnToEditor is the one way out of a
// test play or custom-map match: the stop button, the end of a test-play
// match, an abandoned apply and a spawn gate's leave all take it.
class MapTestPlayReturnHotkey : public Platform::Engine::Component {
public:
    int OwnerSessionId = 0;

    // In order: the server's match aborted, every applier object gone, the
    // editor session made current again (or the state cleared), the return
    // host gone, then the editor (or the main menu) opened.
    static void ReturnToEditor();

    void Update() override;
};

}  // namespace Hobnook::Gameplay::MapEditor
