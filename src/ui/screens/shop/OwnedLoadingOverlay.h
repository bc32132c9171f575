#pragma once

#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}

namespace HN::UI::Screens {

// The loading overlay one watch-ad attempt put up. The attempt owns it only
// when there was none before and the one it asked for is the current one, and
// takes it down only while it still is: an overlay another screen showed,
// before or during the attempt, stays up.
class OwnedLoadingOverlay {
public:
    // Puts the overlay up; owned only when this call made it.
    void Show();
    // Takes the owned overlay down while it is current; forgets it either way.
    void Release();
    bool Owns() const;

private:
    Platform::Engine::Handle<Platform::Engine::GameObject> _owned;
};

}  // namespace HN::UI::Screens
