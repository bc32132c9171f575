#pragma once

#include <string_view>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

class CounterBase;
class KitchenObject;
class KitchenPlayer;

// Where an item was before a move, as the replay recorder notes it: the
// counter holding it, else its holder, else (loose) its position.
struct KitchenHolderRef {
    const CounterBase* counter = nullptr;
    int playerObjectId = -1;
    bool hasPosition = false;
    Platform::Engine::Vector3 position;
};

// What the object manager tells the replay recorder, and whether a recorded
// match is playing back. The default records nothing and never plays back;
// the replay recorder installs its own.
class KitchenReplayHooks {
public:
    using Vector3 = Platform::Engine::Vector3;

    virtual ~KitchenReplayHooks() = default;

    static KitchenReplayHooks& Current();
    // nullptr restores the default. The caller keeps ownership.
    static void Install(KitchenReplayHooks* hooks);

    virtual bool IsPlayback() const;
    virtual bool CanRecord() const;

    virtual void OnSpawn(const KitchenObject& item, const Vector3& position);
    virtual void OnAttachToPlayer(const KitchenObject& item, const KitchenPlayer& player,
                                  const KitchenHolderRef& origin);
    virtual void OnAttachToCounter(const KitchenObject& item, const CounterBase& counter,
                                   const KitchenHolderRef& origin, bool animated);
    // reason is "shrink" or "generic".
    virtual void OnDelete(const KitchenObject& item, std::string_view reason);
    virtual void OnFree(const KitchenObject& item);
    virtual void OnCombineCue(const KitchenObject* first, const KitchenObject* second, std::string_view output,
                              const Vector3& position);
    virtual void OnThrowStart(const KitchenObject& item, const KitchenPlayer& thrower, const Vector3& origin,
                              const Vector3& direction);
    // kind is "merge_counter" or "attach_counter".
    virtual void OnThrowResolve(const KitchenObject& item, std::string_view kind, const CounterBase& counter);
    virtual void OnPlateAdded(const KitchenObject& item);
};

}  // namespace Hobnook::Gameplay::Kitchen
