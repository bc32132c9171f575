#pragma once

#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/document/Event.h"

namespace Platform::UI::Document {

class Element;
class UIDocument;

// Where a screen point lands among the documents on screen.
struct DocumentHit {
    UIDocument* document = nullptr;
    Element* element = nullptr;
    int sortingOrder = 0;
};

// Feeds screen-space pointer input (pixels, origin bottom left) to the UI
// documents of the running scenes. A press goes to the topmost document
// whose panel has a pickable element under the point: higher sorting order
// first, and of two with the same order the one added later. A document's
// root element fills the screen and picks, so a popup document covers what
// lies under it unless its root ignores the pointer. Moves and the release
// of a pointer go to the document that took its press; that panel then does
// its own capture and click handling. The app's input driver and tests call
// this. Main thread only.
class DocumentPointer {
public:
    // Active, enabled documents, top first. Each is synced to the screen size
    // and laid out when the screen changed or it was never laid out.
    static std::vector<UIDocument*> DocumentsTopFirst();
    // The topmost hit, or an empty hit.
    static DocumentHit Pick(Engine::Vector2 screenPoint);

    // True when a document took the press.
    static bool Down(Engine::Vector2 screenPoint, int pointerId = 0, int button = 0,
                     PointerType type = PointerType::Mouse);
    static void Move(Engine::Vector2 screenPoint, int pointerId = 0, PointerType type = PointerType::Mouse);
    static void Up(Engine::Vector2 screenPoint, int pointerId = 0, int button = 0,
                   PointerType type = PointerType::Mouse);
    static void Cancel(int pointerId = 0);
    static bool Click(Engine::Vector2 screenPoint, int pointerId = 0);
    // Whether this pointer's press went to a document and is not yet released.
    static bool IsPressed(int pointerId);
    // Forgets presses (between tests, or when the app loses focus).
    static void Reset();
};

}  // namespace Platform::UI::Document
