/*
 * Routes screen points to the panels of UI documents and remembers, per pointer id, which document
 * took the press. Down picks the document and records it; Move, Up and Cancel look that record up
 * and pass the input on, wherever the point now lies. The records sit in one static map shared by
 * these calls, and a move, release or cancel without a live press is dropped.
 */
#include "platform/ui/document/DocumentPointer.h"

#include <algorithm>
#include <map>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/document/UIDocument.h"

namespace Platform::UI::Document {
namespace {

// Holds handles, so that PressedDocument can ask on each use whether the document still exists.
std::map<int, Engine::Handle<UIDocument>>& Presses() {
    static std::map<int, Engine::Handle<UIDocument>> presses;
    return presses;
}

// The document that took this pointer's press, while it is still there.
UIDocument* PressedDocument(int pointerId) {
    const auto found = Presses().find(pointerId);
    if (found == Presses().end()) {
        return nullptr;
    }
    UIDocument* document = found->second.Get();
    if (document == nullptr || !document->IsActiveAndEnabled()) {
        // Forgets the press for good, so a document that is disabled and enabled again doesn't go
        // on receiving the old pointer.
        Presses().erase(found);
        return nullptr;
    }
    return document;
}

}  // namespace

std::vector<UIDocument*> DocumentPointer::DocumentsTopFirst() {
    std::vector<UIDocument*> documents;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return documents;
    }
    for (UIDocument* document : runtime->FindObjectsOfType<UIDocument>()) {
        if (document->IsActiveAndEnabled()) {
            documents.push_back(document);
        }
    }
    // Engine order is the order documents were added; the later one lies on top.
    std::reverse(documents.begin(), documents.end());
    // The sort must be stable to keep the reversed order among equals. Documents added as A (0), B
    // (1), C (0) become C, B, A when reversed and B, C, A when sorted.
    std::stable_sort(documents.begin(), documents.end(), [](const UIDocument* a, const UIDocument* b) {
        return a->SortingOrder() > b->SortingOrder();
    });
    for (UIDocument* document : documents) {
        document->SyncToScreen();
    }
    return documents;
}

DocumentHit DocumentPointer::Pick(Engine::Vector2 screenPoint) {
    for (UIDocument* document : DocumentsTopFirst()) {
        Panel& panel = document->GetPanel();
        // Each panel has its own coordinates, so the point is converted anew for each document.
        if (Element* element = panel.Pick(panel.ScreenToPanel(screenPoint))) {
            return {document, element, document->SortingOrder()};
        }
    }
    return {};
}

bool DocumentPointer::Down(Engine::Vector2 screenPoint, int pointerId, int button, PointerType type) {
    // Drops an earlier press that was never released; if the new one hits no document, the pointer
    // is left with none.
    Presses().erase(pointerId);
    const DocumentHit hit = Pick(screenPoint);
    if (hit.document == nullptr) {
        return false;
    }
    // Recorded before the panel gets the event, so handlers run by it already see the pointer as
    // pressed.
    Presses()[pointerId] = hit.document;
    Panel& panel = hit.document->GetPanel();
    panel.PointerDown(panel.ScreenToPanel(screenPoint), pointerId, button, type);
    return true;
}

void DocumentPointer::Move(Engine::Vector2 screenPoint, int pointerId, PointerType type) {
    if (UIDocument* document = PressedDocument(pointerId)) {
        Panel& panel = document->GetPanel();
        panel.PointerMove(panel.ScreenToPanel(screenPoint), pointerId, type);
    }
}

void DocumentPointer::Up(Engine::Vector2 screenPoint, int pointerId, int button, PointerType type) {
    UIDocument* document = PressedDocument(pointerId);
    // Erased after the lookup, which needs the entry, but before the panel is told: a handler that
    // starts a new press with this pointer would otherwise have it wiped.
    Presses().erase(pointerId);
    if (document != nullptr) {
        Panel& panel = document->GetPanel();
        panel.PointerUp(panel.ScreenToPanel(screenPoint), pointerId, button, type);
    }
}

void DocumentPointer::Cancel(int pointerId) {
    UIDocument* document = PressedDocument(pointerId);
    Presses().erase(pointerId);
    if (document != nullptr) {
        document->GetPanel().PointerCancel(pointerId);
    }
}

bool DocumentPointer::Click(Engine::Vector2 screenPoint, int pointerId) {
    // Without a document under the point there is no press to release, so Up is skipped.
    if (!Down(screenPoint, pointerId)) {
        return false;
    }
    Up(screenPoint, pointerId);
    return true;
}

bool DocumentPointer::IsPressed(int pointerId) {
    return PressedDocument(pointerId) != nullptr;
}

void DocumentPointer::Reset() {
    Presses().clear();
}

}  // namespace Platform::UI::Document
