#pragma once

namespace Hobnook::Net::Session {

// The co-op level the lobby screen last selected, which a host seeds into a
// new room's "level" attribute. Lives for the run; 1 until a level is chosen.
class ProductLobbyLevelSeed {
public:
    static constexpr int DefaultLevel = 1;

    // Stores the level, at least 1.
    static void SetSelectedCoopIndex1Based(int level);
    static int SelectedCoopIndex1Based();
    // Once at start-up: back to level 1.
    static void ResetStatics();

private:
    static inline int _selected = DefaultLevel;
};

}  // namespace Hobnook::Net::Session
