/*
 * Turns a name into a document element or a canvas object and acts on it through the same pointer
 * and keyboard paths that real input uses. Lookups run first, then a visibility check, then the
 * centre in screen pixels, which is handed to UiPointer. Typing builds on a click and afterwards
 * checks where the focus went, so a covered or disabled field is refused. Nothing is cached here:
 * each call searches the live documents and objects again.
 */
#include "platform/ui/driver/UiDriver.h"

#include <array>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Selection.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/DocumentPointer.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleCascade.h"
#include "platform/ui/document/TextElement.h"
#include "platform/ui/document/UIDocument.h"
#include "platform/ui/driver/UiPointer.h"

namespace Platform::UI {
namespace {

// Visible, displayed and not faded out, here and on every parent.
bool VisibleInHierarchy(const Document::Element& element) {
    // Opacity is tested on each ancestor by itself, since a parent at 0 hides its children
    // whatever their own value is.
    for (const Document::Element* e = &element; e != nullptr; e = e->Parent()) {
        if (!e->Visible() || !(Document::StyleCascade::Compute(*e).opacity > 0.0f)) {
            return false;
        }
    }
    // Asked of the element alone, not in the loop; an element under a parent with display none
    // must answer false here too.
    return element.IsDisplayed();
}

bool ElementShown(const Document::Element& element) {
    // The layout check matters for new elements: without a layout there is no rectangle to aim a
    // click at.
    return element.IsAttachedToPanel() && element.HasLayout() && VisibleInHierarchy(element);
}

bool CanvasObjectShown(const Engine::GameObject& object) {
    // The effective alpha takes in the groups above the object, so fading a canvas hides the
    // buttons in it.
    return object.ActiveInHierarchy() && Canvas::CanvasGroup::EffectiveAlpha(object) > 0.0f;
}

// The named document field when it holds its panel's focus and takes input.
Document::Element* FocusedElementNamed(const std::string& name) {
    Document::Element* element = UiDriver::FindElement(name);
    if (element == nullptr || element->GetPanel() == nullptr || !element->EnabledInHierarchy()) {
        return nullptr;
    }
    Document::Element* focused = element->GetPanel()->FocusedElement();
    // The focus may sit on a descendant, so a name given to a wrapper around the focused field is
    // accepted as well.
    return focused != nullptr && element->Contains(focused) ? element : nullptr;
}

// The named canvas field when it is the selected, focused one and takes input.
Canvas::InputField* FocusedFieldNamed(const std::string& name) {
    Engine::GameObject* object = UiDriver::FindCanvasObject(name);
    if (object == nullptr || Canvas::Selection::Current() != object) {
        return nullptr;
    }
    auto* field = object->GetComponent<Canvas::InputField>();
    return field != nullptr && field->IsFocused() && field->IsInteractable() ? field : nullptr;
}

Engine::Vector2 ElementCentre(const Document::Element& element) {
    // Needs an element attached to a panel, as GetPanel is dereferenced unchecked; ScreenCentre
    // makes sure of it through ElementShown.
    return element.GetPanel()->PanelToScreen(element.WorldBound().Center());
}

Engine::Vector2 CanvasObjectCentre(Engine::GameObject& object) {
    // Brings pending canvas layout up to date first, so that an object created or moved in this
    // frame gives its current corners.
    Canvas::Canvas::ForceUpdateCanvases();
    const std::array<Engine::Vector3, 4> corners = Canvas::RectTransform::Of(object).GetWorldCorners();
    // Screen-space canvases put world units on screen pixels.
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

Document::Element* UiDriver::FindElement(const std::string& name) {
    // The first match wins even when it is hidden, so a hidden element in an upper document
    // shadows a visible one of the same name further down.
    for (Document::UIDocument* document : Document::DocumentPointer::DocumentsTopFirst()) {
        if (Document::Element* element = document->RootElement().Q(name)) {
            return element;
        }
    }
    return nullptr;
}

Engine::GameObject* UiDriver::FindCanvasObject(const std::string& name) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    for (Canvas::RectTransform* rect : runtime->FindObjectsOfType<Canvas::RectTransform>()) {
        // The whole name must match. With several objects of one name, the first in the runtime's
        // order is taken.
        if (rect->GetGameObject().Name() == name) {
            return &rect->GetGameObject();
        }
    }
    return nullptr;
}

bool UiDriver::IsShown(const std::string& name) {
    // A document match settles the answer: when that element is hidden, a canvas object of the
    // same name is not considered. ScreenCentre follows the same rule, so the two agree.
    if (const Document::Element* element = FindElement(name)) {
        return ElementShown(*element);
    }
    if (const Engine::GameObject* object = FindCanvasObject(name)) {
        return CanvasObjectShown(*object);
    }
    return false;
}

std::optional<Engine::Vector2> UiDriver::ScreenCentre(const std::string& name) {
    if (const Document::Element* element = FindElement(name)) {
        if (!ElementShown(*element)) {
            return std::nullopt;
        }
        return ElementCentre(*element);
    }
    if (Engine::GameObject* object = FindCanvasObject(name)) {
        if (!CanvasObjectShown(*object)) {
            return std::nullopt;
        }
        return CanvasObjectCentre(*object);
    }
    return std::nullopt;
}

std::optional<std::string> UiDriver::TextOf(const std::string& name) {
    if (Document::Element* element = FindElement(name)) {
        // There is no visibility check here, so the text of a hidden element can be read too. An
        // element without text ends the search instead of falling through to the canvas.
        if (const auto* text = dynamic_cast<const Document::TextElement*>(element)) {
            return text->Text();
        }
        return std::nullopt;
    }
    if (Engine::GameObject* object = FindCanvasObject(name)) {
        if (const auto* text = object->GetComponentInChildren<Canvas::Text>()) {
            return text->text;
        }
    }
    return std::nullopt;
}

UiLayer UiDriver::Click(const std::string& name) {
    const std::optional<Engine::Vector2> centre = ScreenCentre(name);
    if (!centre) {
        return UiLayer::None;
    }
    // The layer returned is the one that took the click, which may be a popup above the named
    // thing. A result other than None therefore does not prove that the named thing was clicked.
    return UiPointer::Click(*centre);
}

bool UiDriver::Type(const std::string& name, const std::string& text) {
    // The click is what moves the focus. The lookups below then ask whether it really arrived at
    // this field, because the click may have gone to something lying above it.
    if (Click(name) == UiLayer::None) {
        return false;
    }
    if (Document::Element* element = FocusedElementNamed(name)) {
        element->GetPanel()->TypeText(text);
        return true;
    }
    if (Canvas::InputField* field = FocusedFieldNamed(name)) {
        field->TypeText(text);
        return true;
    }
    return false;
}

bool UiDriver::PressEnter(const std::string& name) {
    // Does not click first, so the field must still hold the focus, for example from an earlier
    // Type.
    if (Document::Element* element = FocusedElementNamed(name)) {
        element->GetPanel()->KeyDown(Document::KeyCode::Return);
        return true;
    }
    if (Canvas::InputField* field = FocusedFieldNamed(name)) {
        field->ProcessEnter();
        return true;
    }
    return false;
}

}  // namespace Platform::UI
