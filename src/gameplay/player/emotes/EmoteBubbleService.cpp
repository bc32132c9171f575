/*
 * Turns emote events into bubbles: the subscribed handler filters the event, Ensure finds or
 * builds the overlay, and Show loads the frames and starts a bubble for that player. A bubble
 * moves from the pool, or from Create, into _active keyed by player, and LateUpdate returns it to
 * the pool once it has ended. The current service and the subscription live in process-wide
 * statics, so Hook must run before events can be heard, and ResetStatics undoes it. Show can also
 * be called directly, without Hook.
 */
#include "gameplay/player/emotes/EmoteBubbleService.h"

#include <cstdint>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/emotes/EmoteBubble.h"
#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Gameplay::Emotes {

using Platform::Engine::Handle;
using Platform::UI::Canvas::RectTransform;
using Player::PlayerController;

namespace {

struct ServiceStatics {
    Handle<EmoteBubbleService> instance;
    bool hooked = false;
    std::uint64_t subscription = 0;
};

ServiceStatics& Statics() {
    static ServiceStatics statics;
    return statics;
}

}  // namespace

void EmoteBubbleService::Hook() {
    ServiceStatics& statics = Statics();
    // The flag keeps a second call from adding another handler and overwriting the id that
    // ResetStatics needs to unsubscribe the first.
    if (statics.hooked) {
        return;
    }
    statics.subscription = PlayerController::EmotePlayed().Subscribe(&EmoteBubbleService::OnEmotePlayed);
    statics.hooked = true;
}

void EmoteBubbleService::ResetStatics() {
    ServiceStatics& statics = Statics();
    if (statics.hooked) {
        PlayerController::EmotePlayed().Unsubscribe(statics.subscription);
    }
    statics.instance = nullptr;
    statics.hooked = false;
    statics.subscription = 0;
    EmoteSheet::ClearCache();
}

bool EmoteBubbleService::Hooked() {
    return Statics().hooked;
}

EmoteBubbleService* EmoteBubbleService::Instance() {
    return Statics().instance.Get();
}

EmoteBubbleService* EmoteBubbleService::Ensure() {
    ServiceStatics& statics = Statics();
    // The handle yields null once the overlay is destroyed, so the next call falls through and
    // builds a fresh one.
    if (EmoteBubbleService* live = statics.instance.Get()) {
        return live;
    }
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(OverlayName);
    RectTransform& rect = RectTransform::Of(*object);
    auto* canvas = object->AddComponent<Platform::UI::Canvas::Canvas>();
    canvas->SetRenderMode(Platform::UI::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = object->AddComponent<Platform::UI::Canvas::CanvasScaler>();
    scaler->SetUiScaleMode(Platform::UI::Canvas::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetScreenMatchMode(Platform::UI::Canvas::ScreenMatchMode::Expand);
    // Laid out now so that the first bubble can be placed before the frame's layout pass.
    canvas->UpdateLayout();
    EmoteBubbleService* service = object->AddComponent<EmoteBubbleService>();
    service->_canvasRt = &rect;
    statics.instance = service;
    return service;
}

void EmoteBubbleService::OnEmotePlayed(PlayerController* player, int emoteId) {
    // These checks come before Ensure so that a rejected event, such as one from a dead player or
    // with an unknown id, does not build the overlay.
    if (player == nullptr || !player->IsAlive() || !EmoteCatalog::IsValid(emoteId)) {
        return;
    }
    Ensure()->Show(player, emoteId);
}

EmoteBubble* EmoteBubbleService::TakeBubble() {
    // Pops from the back and drops handles whose bubble has been destroyed, until a live one turns
    // up or the pool is empty.
    while (!_pool.empty()) {
        Handle<EmoteBubble> pooled = _pool.back();
        _pool.pop_back();
        if (EmoteBubble* bubble = pooled.Get()) {
            return bubble;
        }
    }
    RectTransform* canvasRt = _canvasRt.Get();
    return canvasRt != nullptr ? EmoteBubble::Create(*canvasRt) : nullptr;
}

void EmoteBubbleService::Show(PlayerController* player, int emoteId) {
    if (player == nullptr) {
        return;
    }
    SpriteFrames frames = EmoteSheet::LoadFrames(emoteId);
    // Frames are loaded before any bubble is touched, so an emote without a sheet leaves one
    // already playing for this player as it was.
    if (frames.empty()) {
        return;
    }
    const Handle<PlayerController> key(player);
    EmoteBubble* bubble = nullptr;
    if (const auto found = _active.find(key); found != _active.end()) {
        bubble = found->second.Get();
    }
    if (bubble == nullptr) {
        bubble = TakeBubble();
        if (bubble == nullptr) {
            return;
        }
        _active[key] = bubble;
    }
    bubble->Play(player, std::move(frames), EmoteCatalog::BubbleSeconds);
}

int EmoteBubbleService::ActiveCount() const {
    int playing = 0;
    for (const auto& [player, bubble] : _active) {
        if (bubble.Get() != nullptr && bubble->IsPlaying()) {
            ++playing;
        }
    }
    return playing;
}

EmoteBubble* EmoteBubbleService::BubbleOf(const PlayerController* player) const {
    for (const auto& [key, bubble] : _active) {
        // A destroyed player's key also yields null, so the null test stops a null argument from
        // matching it.
        if (key.Get() == player && player != nullptr) {
            return bubble.Get();
        }
    }
    return nullptr;
}

void EmoteBubbleService::LateUpdate() {
    if (_active.empty()) {
        return;
    }
    // Keys are gathered first because erasing inside the loop would invalidate the iterator it
    // stands on. Each key occurs once in the map and nothing removes it in between, so the find
    // below succeeds.
    std::vector<Handle<PlayerController>> finished;
    for (const auto& [player, bubble] : _active) {
        if (bubble.Get() == nullptr || !bubble->IsPlaying() || player.Get() == nullptr) {
            finished.push_back(player);
        }
    }
    for (const Handle<PlayerController>& player : finished) {
        const auto found = _active.find(player);
        if (EmoteBubble* bubble = found->second.Get()) {
            bubble->Stop();
            _pool.push_back(bubble);
        }
        _active.erase(found);
    }
}

void EmoteBubbleService::OnDestroy() {
    ServiceStatics& statics = Statics();
    // Clears the shared handle only if it refers to this service, by pointer or by instance id, so
    // a different service registered there stays.
    if (statics.instance.Get() == this || statics.instance.InstanceId() == GetInstanceId()) {
        statics.instance = nullptr;
    }
}

}  // namespace Hobnook::Gameplay::Emotes
