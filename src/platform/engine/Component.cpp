/*
 * Implements the parts of a component that need its scene object or the running runtime. State
 * changes, sleeping callbacks and routines are passed to the current runtime, and most of these
 * calls do nothing more when there is none.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Platform::Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    // Dereferences _gameObject without a check, so the component must already be attached to an
    // object.
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    // Stored before the runtime is told, so the runtime sees the new value; without a runtime the
    // flag still changes.
    _enabled = enabled;
    if (Runtime* runtime = Runtime::Current()) {
        runtime->OnEnabledChanged(this);
    }
}

void Component::SleepFrameCallbacks(unsigned which) {
    // Masked with the overridden callbacks, because the others have nothing to put to sleep.
    // Asking for Update and LateUpdate on a type that overrides only Update returns here once
    // Update sleeps.
    if ((_sleepingCallbacks & which) == (which & _frameCallbacks)) {
        return;
    }
    if (Runtime* runtime = Runtime::Current()) {
        runtime->SetCallbacksAsleep(this, which, true);
    }
}

void Component::WakeFrameCallbacks(unsigned which) {
    if ((_sleepingCallbacks & which) == 0) {
        return;
    }
    if (Runtime* runtime = Runtime::Current()) {
        runtime->SetCallbacksAsleep(this, which, false);
    }
}

bool Component::IsActiveAndEnabled() const {
    // IsAlive is tested first, so a dead component never reaches its object.
    return IsAlive() && _enabled && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        Log::Error("StartRoutine without a running runtime");
        return {};
    }
    if (!_gameObject->ActiveInHierarchy()) {
        // Routines end when their object is deactivated, so one cannot start on an inactive object.
        Log::Warning("routine not started: \"" + Name() + "\" is inactive");
        return {};
    }
    return runtime->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Routines().StopAll(this);
    }
}

std::string Component::LogContextName() const {
    // Unlike Name, this also works before the component is attached.
    return _gameObject != nullptr ? _gameObject->Name() + " (" + TypeName() + ")" : TypeName();
}

std::string Component::TypeName() const {
    // typeid on the dereferenced object gives the concrete type, not Component.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace Platform::Engine
