/*
 * Builds tweens that start from an element's computed style and write to its inline style. The
 * three builders differ in the property and its value type; each passes its tween through On,
 * which ties it to the element before the caller gets it.
 */
#include "platform/ui/document/DocumentTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/StyleCascade.h"

namespace Platform::UI::Document {
namespace {

using Tween::Tweens;

DocumentTweens::TweenPtr On(DocumentTweens::TweenPtr tween, Element& element) {
    tween->SetTarget(&element);
    // The getters and setters hold a raw element pointer, so this link is what stops them from
    // running once the element is gone. It is weak, so a waiting tween does not prolong the life
    // token.
    tween->SetLink(std::weak_ptr<const void>(element.LifeToken()));
    return tween;
}

}  // namespace

DocumentTweens::TweenPtr DocumentTweens::Opacity(Element& element, float to, float duration) {
    Element* e = &element;
    // Reads the computed value, not the inline one, so a fade can start from an opacity that only
    // a style sheet sets.
    return On(Tweens::Float([e] { return StyleCascade::Compute(*e).opacity; },
                            [e](float value) {
                                e->GetStyle().opacity = value;
                                // Marks the property as set inline; otherwise an end value equal
                                // to the default, such as opacity 1, could not be told from one
                                // never written.
                                e->MarkStyleWritten("opacity");
                            },
                            to, duration),
              element);
}

DocumentTweens::TweenPtr DocumentTweens::Scale(Element& element, Engine::Vector2 to, float duration) {
    Element* e = &element;
    return On(Tweens::Vector2To([e] { return StyleCascade::Compute(*e).scale; },
                                [e](Engine::Vector2 value) {
                                    e->GetStyle().scale = value;
                                    e->MarkStyleWritten("scale");
                                },
                                to, duration),
              element);
}

DocumentTweens::TweenPtr DocumentTweens::Translate(Element& element, Engine::Vector2 to, float duration) {
    Element* e = &element;
    return On(Tweens::Vector2To([e] { return StyleCascade::Compute(*e).translate; },
                                [e](Engine::Vector2 value) {
                                    e->GetStyle().translate = value;
                                    e->MarkStyleWritten("translate");
                                },
                                to, duration),
              element);
}

}  // namespace Platform::UI::Document
