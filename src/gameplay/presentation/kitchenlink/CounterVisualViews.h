/*
 * Declares components that present kitchen counters through the small interfaces the counter
 * visuals read, so those visuals need not know the counter classes. The counters are just
 * forward-declared here, which keeps their headers out of code that includes this one. A view
 * belongs on the same object as its counter, and the installer adds both the view and the visuals
 * that use it.
 */
#pragma once

#include "gameplay/presentation/visuals/CounterViews.h"
#include "gameplay/presentation/visuals/FoodSourceIndicator.h"
#include "platform/engine/Component.h"

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Gameplay::Kitchen {
class CuttingCounter;
class FoodSpawnCounter;
class KitchenObjectCatalog;
class SinkCounter;
class StoveCounter;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Presentation {

// The counter visuals' view of each kitchen counter's replicated state.
class CuttingCounterView : public Platform::Engine::Component, public Counters::ICuttingCounterView {
public:
    void Awake() override;
    bool IsChopping() const override;
    int ChopProgress() const override;
    int RequiredChops() const override;
    Platform::Engine::Transform& HolderPoint() const override;

private:
    // Null until Awake has run, and afterwards too if the object has no such counter. The view
    // does not own it and never looks it up again.
    Kitchen::CuttingCounter* _counter = nullptr;
};

class SinkCounterView : public Platform::Engine::Component, public Counters::ISinkCounterView {
public:
    void Awake() override;
    bool IsWashing() const override;
    float WashProgress01() const override;
    int DirtyPlates() const override;
    int CleanPlates() const override;
    Platform::Engine::Transform& HolderPoint() const override;

private:
    Kitchen::SinkCounter* _counter = nullptr;
};

class StoveCounterView : public Platform::Engine::Component, public Counters::IStoveCounterView {
public:
    void Awake() override;
    bool IsCooking() const override;
    bool IsBurning() const override;
    float CookProgress01() const override;
    bool HasBurnPhase() const override;
    Platform::Engine::Transform& HolderPoint() const override;
    // The stove is the one counter here whose view also reports the network role, through the
    // server and client state of its counter.
    bool IsDedicatedServer() const override;

private:
    Kitchen::StoveCounter* _counter = nullptr;
};

class FoodSourceView : public Platform::Engine::Component, public Counters::IFoodSourceView {
public:
    void Awake() override;
    std::string ItemType() const override;

private:
    // Found once in Awake and not owned; while it is null, ItemType gives an empty string.
    Kitchen::FoodSpawnCounter* _counter = nullptr;
};

// Puts the visuals a counter shows on its object, with the views they read:
// bars, plate stack, smoke and fire. Safe to call again.
class CounterVisualsInstaller {
public:
    // The kitchen counter component must already be on the object, since its presence decides what
    // is added.
    static void Attach(Platform::Engine::GameObject& counter);
};

}  // namespace Hobnook::Gameplay::Presentation
