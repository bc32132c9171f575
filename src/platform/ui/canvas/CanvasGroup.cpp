/*
 * Combines the groups found from an object up to its root. The three static queries share the
 * ForEachGroup walk and differ in how they fold what it visits: alphas multiply, while the
 * interaction and raycast flags must hold in all visited groups. With no enabled group the results
 * are 1 and true.
 */
#include "platform/ui/canvas/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace Platform::UI::Canvas {
namespace {

// Calls visit for each enabled group from the object up, until one ignores its parents.
template <typename Visit>
void ForEachGroup(const Engine::GameObject& object, Visit visit) {
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) {
                // A disabled group neither counts nor ends the walk.
                continue;
            }
            visit(*group);
            // The stop waits until the other groups on this object have been visited too.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    // Clamping would let NaN through, so a non-finite alpha keeps the old value.
    _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : _alpha;
}

float CanvasGroup::EffectiveAlpha(const Engine::GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Engine::GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Engine::GameObject& object) {
    bool allowed = true;
    ForEachGroup(object,
                 [&allowed](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts(); });
    return allowed;
}

}  // namespace Platform::UI::Canvas
