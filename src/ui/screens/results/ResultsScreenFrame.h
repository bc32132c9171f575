#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/ui/document/PanelSettings.h"

namespace Platform::Engine {
class Component;
class GameObject;
}  // namespace Platform::Engine
namespace Platform::Tween {
class ValueTween;
}
namespace Platform::UI::Document {
class Button;
class Element;
class TextElement;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

struct ResultsLeaveRequest;

// What both document-built results screens do alike around their own
// content: text writes, the Next button, the locale and resize listeners,
// the stat count-ups, starting the leave, fitting the stage and the
// teardown. Main thread only.
class ResultsScreenFrame {
public:
    // Nothing for no label.
    static void SetText(Platform::UI::Document::TextElement* label, const std::string& text);

    // The green Next art and onPress on every click; nothing for no button.
    static void WireNextButton(Platform::UI::Document::Button* next, std::function<void()> onPress);

    // Runs onLocaleChanged after every language change and onGeometryChanged
    // whenever the view is laid out anew; the token that removes the locale
    // handler again (see Release).
    static int Listen(Platform::UI::Document::Element& view, std::function<void()> onLocaleChanged,
                      std::function<void()> onGeometryChanged);

    // Kills and forgets every running count.
    static void StopCounts(std::span<std::shared_ptr<Platform::Tween::ValueTween>> counts);
    // Counts 0..target on real time, the slot-th stat taking 0.3 s longer
    // than the one before it (from 1.2 s), bound to link's life.
    static std::shared_ptr<Platform::Tween::ValueTween> StartCount(int target, std::size_t slot,
                                                                   Platform::Engine::GameObject& link,
                                                                   std::function<void(int)> onValue);

    // Starts the leave sequence with the request's three reaches into the
    // screen filled in: each does nothing once owner is gone.
    static void StartLeave(ResultsLeaveRequest request,
                           Platform::Engine::Handle<Platform::Engine::Component> owner,
                           std::function<void(bool)> setNextButtonPending, bool& adResolved);

    // Scales and places layout inside the screen's safe area; nothing until
    // the view is on a panel.
    static void FitStage(Platform::UI::Document::Element* view, Platform::UI::Document::Element* layout,
                         bool rendersIntoTexture, float minScale);

    // The view back under the document when something took it away, then
    // the stage fitted again.
    static void Reattach(Platform::UI::Document::UIDocument* document, Platform::UI::Document::Element* view,
                         const std::function<void()>& fitStage);

    // Drops the locale handler and the owned panel copy.
    static void Release(Platform::UI::Document::UIDocument* document,
                        Platform::UI::Document::PanelSettings& panel, std::optional<int>& localeToken);
};

}  // namespace HN::UI::Screens
