/*
 * Measures one frame over 1000 objects that each carry three components with a small Update.
 * Building the objects and running their first frame happen before the timed loop, so Awake and
 * Start stay out of the result, and a ManualClock gives each timed frame the same 1/60 s step.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Platform::Engine {
namespace {

// Three small behaviours of the kind a kitchen object carries: a timer, a mover and a spinner.
class Timer : public Component {
public:
    void Update() override { elapsed += Time::DeltaTime(); }
    float elapsed = 0.0f;
};

class Mover : public Component {
public:
    void Update() override {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + Vector3(0.0f, 0.0f, Time::DeltaTime()));
    }
};

class Spinner : public Component {
public:
    void Update() override { angle = Mathf::Repeat(angle + 90.0f * Time::DeltaTime(), 360.0f); }
    float angle = 0.0f;
};

void OneFrameOfAThousandObjects(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock);
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = GameObject::Create("Item");
        object->AddComponent<Timer>();
        object->AddComponent<Mover>();
        object->AddComponent<Spinner>();
    }
    clock->Advance(1.0 / 60.0);
    runtime.RunFrame();  // runs every Start
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }
    // 1000 objects with 3 components each make 3000 Update calls a frame, so the reported rate is
    // Updates per second.
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(OneFrameOfAThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Platform::Engine
