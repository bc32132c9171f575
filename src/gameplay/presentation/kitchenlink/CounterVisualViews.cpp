/*
 * Connects kitchen counters to the visuals that show them. Attach checks which counter components
 * an object has and adds the matching view, plus the bars, plate stack or stove effects that go
 * with it. Each view finds its counter in Awake and then reads current values straight from it,
 * keeping no copies. Before Awake, or with no counter on the object, the queries answer false,
 * zero, an empty string or the view's own transform.
 */
#include "gameplay/presentation/kitchenlink/CounterVisualViews.h"

#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/SinkCounter.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/presentation/visuals/CuttingProgressBar.h"
#include "gameplay/presentation/visuals/SinkPlateStack.h"
#include "gameplay/presentation/visuals/SinkProgressBar.h"
#include "gameplay/presentation/visuals/StoveProgressBar.h"
#include "gameplay/presentation/visuals/StoveVfxController.h"
#include "platform/engine/GameObject.h"

namespace Hobnook::Gameplay::Presentation {

// The lookup covers this object and not its children, so the view has to sit beside the counter,
// where Attach puts it.
void CuttingCounterView::Awake() {
    _counter = GetComponent<Kitchen::CuttingCounter>();
}
bool CuttingCounterView::IsChopping() const {
    return _counter != nullptr && _counter->IsChopping.Value();
}
int CuttingCounterView::ChopProgress() const {
    return _counter != nullptr ? _counter->ChopProgress.Value() : 0;
}
// Zero can also mean that there is no counter, so code that works out a fraction such as 2 of 4
// chops must check this before dividing.
int CuttingCounterView::RequiredChops() const {
    return _counter != nullptr ? _counter->RequiredChops.Value() : 0;
}
// A reference cannot be null, so the view's own transform stands in when there is no counter.
Platform::Engine::Transform& CuttingCounterView::HolderPoint() const {
    return _counter != nullptr ? _counter->HolderPoint() : GetTransform();
}

void SinkCounterView::Awake() {
    _counter = GetComponent<Kitchen::SinkCounter>();
}
bool SinkCounterView::IsWashing() const {
    return _counter != nullptr && _counter->IsWashing.Value();
}
float SinkCounterView::WashProgress01() const {
    return _counter != nullptr ? _counter->WashProgress01.Value() : 0.0f;
}
int SinkCounterView::DirtyPlates() const {
    return _counter != nullptr ? _counter->DirtyPlates.Value() : 0;
}
int SinkCounterView::CleanPlates() const {
    return _counter != nullptr ? _counter->CleanPlates.Value() : 0;
}
Platform::Engine::Transform& SinkCounterView::HolderPoint() const {
    return _counter != nullptr ? _counter->HolderPoint() : GetTransform();
}

void StoveCounterView::Awake() {
    _counter = GetComponent<Kitchen::StoveCounter>();
}
bool StoveCounterView::IsCooking() const {
    return _counter != nullptr && _counter->IsCooking.Value();
}
bool StoveCounterView::IsBurning() const {
    return _counter != nullptr && _counter->IsBurning.Value();
}
float StoveCounterView::CookProgress01() const {
    return _counter != nullptr ? _counter->CookProgress01.Value() : 0.0f;
}
bool StoveCounterView::HasBurnPhase() const {
    return _counter != nullptr && _counter->HasBurnPhase();
}
Platform::Engine::Transform& StoveCounterView::HolderPoint() const {
    return _counter != nullptr ? _counter->HolderPoint() : GetTransform();
}
// True for a server without a client side. A host runs both, so it gets false, as does a pure
// client or a view without a counter.
bool StoveCounterView::IsDedicatedServer() const {
    return _counter != nullptr && _counter->IsServerInitialized() && !_counter->IsClientInitialized();
}

void FoodSourceView::Awake() {
    _counter = GetComponent<Kitchen::FoodSpawnCounter>();
}
std::string FoodSourceView::ItemType() const {
    return _counter != nullptr ? std::string(_counter->ItemType()) : std::string();
}

namespace {
template <typename T>
void AddOnce(Platform::Engine::GameObject& object) {
    // This check is what makes a repeated Attach harmless: a component that is already there keeps
    // its state and gets no twin.
    if (object.GetComponent<T>() == nullptr) {
        object.AddComponent<T>();
    }
}
}  // namespace

void CounterVisualsInstaller::Attach(Platform::Engine::GameObject& counter) {
    if (counter.GetComponent<Kitchen::CuttingCounter>() != nullptr) {
        // The view goes on before the visuals, so it is already present when their own start-up
        // code runs.
        AddOnce<CuttingCounterView>(counter);
        AddOnce<Counters::CuttingProgressBar>(counter);
    }
    if (counter.GetComponent<Kitchen::SinkCounter>() != nullptr) {
        AddOnce<SinkCounterView>(counter);
        AddOnce<Counters::SinkProgressBar>(counter);
        // A sink is tested before a food source, and one excludes the other: an object with both
        // components gets the sink's parts alone. The cutting and stove checks are independent and
        // can add to either.
        AddOnce<Counters::SinkPlateStack>(counter);
    } else if (counter.GetComponent<Kitchen::FoodSpawnCounter>() != nullptr) {
        AddOnce<FoodSourceView>(counter);
    }
    if (counter.GetComponent<Kitchen::StoveCounter>() != nullptr) {
        AddOnce<StoveCounterView>(counter);
        AddOnce<Counters::StoveVfxController>(counter);
        AddOnce<Counters::StoveProgressBar>(counter);
    }
}

}  // namespace Hobnook::Gameplay::Presentation
