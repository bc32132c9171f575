#pragma once

namespace Platform::UI {

// Puts both UI toolkits behind the UI event system's raycasts: canvas
// graphics (hit object, canvas sorting order, draw order) and documents (the
// document's object and sorting order, over canvases of the same order, as
// UiLayerRules has it). The app registers them once at start-up.
class UiRaycasters {
public:
    // Registers both unless they already are.
    static void Register();
    static void Unregister();
    static bool Registered();
};

}  // namespace Platform::UI
