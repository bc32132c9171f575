#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Hobnook::Gameplay::Player {
class PlayerController;
}

namespace Hobnook::Gameplay::Emotes {

class EmoteBubble;

// Shows every emote raised by the player controller as a bubble over its
// sender, on a screen overlay "[EmoteBubbles]" of the current scene drawn
// under the other overlays. One bubble per player at a time: a new emote
// restarts it; finished bubbles go back to a pool. Presentation only, the
// same on every peer.
class EmoteBubbleService : public Platform::Engine::Component {
public:
    static constexpr const char* OverlayName = "[EmoteBubbles]";
    static constexpr int SortingOrder = -1;
    static constexpr Platform::Engine::Vector2 ReferenceResolution{1500.0f, 700.0f};

    // Listens to the player controller's emotes (once per run).
    static void Hook();
    // Stops listening, forgets the overlay and empties the sheet cache.
    static void ResetStatics();
    static bool Hooked();
    // The live service, building the overlay when there is none.
    static EmoteBubbleService* Ensure();
    static EmoteBubbleService* Instance();

    void Show(Player::PlayerController* player, int emoteId);
    // Bubbles now playing.
    int ActiveCount() const;
    int PooledCount() const { return static_cast<int>(_pool.size()); }
    EmoteBubble* BubbleOf(const Player::PlayerController* player) const;
    Platform::UI::Canvas::RectTransform* CanvasRect() const { return _canvasRt.Get(); }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void OnEmotePlayed(Player::PlayerController* player, int emoteId);
    EmoteBubble* TakeBubble();

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _canvasRt;
    std::map<Platform::Engine::Handle<Player::PlayerController>, Platform::Engine::Handle<EmoteBubble>> _active;
    std::vector<Platform::Engine::Handle<EmoteBubble>> _pool;
};

}  // namespace Hobnook::Gameplay::Emotes
