/*
 * Polls the sink's plate counts each late frame and turns plate models on or off to match. Start
 * looks up the sink view and the two child anchors by name, and LateUpdate compares each count
 * with the last one shown before it calls ApplyCount. The remembered counts begin at -1, so a
 * first count of 0 still differs and hides plates that were left active.
 */
#include "gameplay/presentation/visuals/SinkPlateStack.h"

#include "gameplay/presentation/visuals/CounterViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Counters {

namespace {

using Platform::Engine::Transform;

// Looks at direct children only and takes the first match, so the anchors must sit right under the
// sink object.
Transform* FindChild(Transform& parent, const char* name) {
    for (Transform* child : parent.Children()) {
        if (child->GetGameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::string SinkPlateStack::SlotName(bool dirty, int index) {
    return std::string(dirty ? "PlateDirty" : "PlateClean") + std::to_string(index + 1);
}

// Child order decides which plates show: with four children and a count of 2, children 0 and 1 are
// on, 2 and 3 off. A count above the number of children shows them all.
void SinkPlateStack::ApplyCount(Transform* anchor, int count) {
    if (anchor == nullptr) {
        return;
    }
    for (int i = 0; i < anchor->ChildCount(); ++i) {
        Platform::Engine::GameObject& plate = anchor->GetChild(i)->GetGameObject();
        const bool shown = i < count;
        if (plate.ActiveSelf() != shown) {
            plate.SetActive(shown);
        }
    }
}

void SinkPlateStack::Start() {
    _sink = FindCounterView<ISinkCounterView>(GetGameObject());
    Transform* dirty = FindChild(GetTransform(), DirtyAnchorName);
    Transform* clean = FindChild(GetTransform(), CleanAnchorName);
    _dirtyAnchor = Platform::Engine::Handle<Transform>(dirty);
    _cleanAnchor = Platform::Engine::Handle<Transform>(clean);
    // Missing plates only cause a warning, since ApplyCount accepts a null anchor or one without
    // children.
    const bool missing = dirty == nullptr || clean == nullptr || dirty->ChildCount() == 0 || clean->ChildCount() == 0;
    if (missing) {
        Platform::Engine::Log::Warning("[SinkPlateStack] " + GetGameObject().Name() +
                                           ": plate stack children are missing; rebuild the sink's template so the "
                                           "dirty and clean plate meshes exist.",
                                       &GetGameObject());
    }
}

void SinkPlateStack::LateUpdate() {
    if (_sink == nullptr) {
        return;
    }
    const int dirty = _sink->DirtyPlates();
    if (dirty != _shownDirty) {
        _shownDirty = dirty;
        ApplyCount(_dirtyAnchor.Get(), dirty);
    }
    const int clean = _sink->CleanPlates();
    if (clean != _shownClean) {
        _shownClean = clean;
        ApplyCount(_cleanAnchor.Get(), clean);
    }
}

}  // namespace Hobnook::Gameplay::Counters
