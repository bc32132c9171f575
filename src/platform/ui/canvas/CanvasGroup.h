#pragma once

#include "platform/engine/Component.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI::Canvas {

// Alpha, interactability and raycast blocking for an object and everything
// under it. Groups multiply down the hierarchy until one ignores its parents.
class CanvasGroup : public Engine::Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // What the groups over an object (itself included) allow.
    static float EffectiveAlpha(const Engine::GameObject& object);
    static bool AllowsInteraction(const Engine::GameObject& object);
    static bool AllowsRaycasts(const Engine::GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Platform::UI::Canvas
