/*
 * Static helpers that keep no state of their own: the calling screen passes in its document, view,
 * panel settings, count tweens and locale token, and holds them between calls. Listen hands out
 * the token that Release later takes back, and StartCount makes the tweens that StopCounts ends.
 * StartLeave gives a detached task callbacks into the screen, guarded by the owner handle because
 * the task is not tied to the screen's life. FitStage takes its numbers from ResultsScreenRules
 * and leaves the placing to ResultsDocument.
 */
#include "ui/screens/results/ResultsScreenFrame.h"

#include <utility>

#include "core/LocalizationManager.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/results/ResultsDocument.h"
#include "ui/screens/results/ResultsLeaveSequence.h"
#include "ui/screens/results/ResultsScreenRules.h"
#include "ui/toolkit/HNTween.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Platform::Engine::Component;
using Platform::Engine::Handle;

void ResultsScreenFrame::SetText(Doc::TextElement* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void ResultsScreenFrame::WireNextButton(Doc::Button* next, std::function<void()> onPress) {
    if (next == nullptr) {
        return;
    }
    next->GetStyle().backgroundImage = "UI/Lobby/Art/button-green";
    next->MarkStyleWritten("background-image");
    next->Clicked.Subscribe(std::move(onPress));
}

int ResultsScreenFrame::Listen(Doc::Element& view, std::function<void()> onLocaleChanged,
                               std::function<void()> onGeometryChanged) {
    // The handler sits in the shared manager, not in the view, and calls onLocaleChanged without a
    // life check. The caller must keep the token and pass it to Release before anything the
    // callback captures goes away.
    const int token = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler(
        [onLocaleChanged = std::move(onLocaleChanged)](const std::string&) { onLocaleChanged(); });
    view.RegisterCallback(Doc::EventType::GeometryChanged, [onGeometryChanged = std::move(onGeometryChanged)](
                                                               Doc::Event&) { onGeometryChanged(); });
    return token;
}

// Takes the caller's own slots and empties them, so a second call finds nothing to kill. Slots
// that never held a count are skipped.
void ResultsScreenFrame::StopCounts(std::span<std::shared_ptr<Platform::Tween::ValueTween>> counts) {
    for (std::shared_ptr<Platform::Tween::ValueTween>& count : counts) {
        if (count) {
            count->Kill();
            count.reset();
        }
    }
}

std::shared_ptr<Platform::Tween::ValueTween> ResultsScreenFrame::StartCount(
    int target, std::size_t slot, Platform::Engine::GameObject& link, std::function<void(int)> onValue) {
    // Slot 0 runs 1.2 s, slot 1 1.5 s and slot 2 1.8 s, so counts started together finish one
    // after the other.
    const float seconds = 1.2f + 0.3f * static_cast<float>(slot);
    std::shared_ptr<Platform::Tween::ValueTween> count =
        HNTween::CountUp(0, target, seconds, std::move(onValue));
    if (count) {
        // Unscaled time keeps the count running at its normal pace when game time is slowed or
        // paused.
        count->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
        count->SetLink(link);
    }
    return count;
}

// Overwrites the screen callbacks in the request, so values the caller put there are lost.
// adResolved must be a member of the object behind owner, as its address is kept after this call
// returns.
void ResultsScreenFrame::StartLeave(ResultsLeaveRequest request, Handle<Component> owner,
                                    std::function<void(bool)> setNextButtonPending, bool& adResolved) {
    // The flag lives in the screen, so it is only touched while the screen does.
    bool* resolved = &adResolved;
    request.alive = [owner] { return owner.Get() != nullptr; };
    request.setNextButtonPending = [owner,
                                    setNextButtonPending = std::move(setNextButtonPending)](bool pending) {
        if (owner.Get() != nullptr) {
            setNextButtonPending(pending);
        }
    };
    // The owner test has to stand first: && then skips reading through the pointer once the screen
    // is gone, and the answer is false.
    request.adResolved = [owner, resolved] { return owner.Get() != nullptr && *resolved; };
    request.markAdResolved = [owner, resolved] {
        if (owner.Get() != nullptr) {
            *resolved = true;
        }
    };
    Platform::Async::DetachedTask::Start("results leave", ResultsLeaveSequence::RunAsync(std::move(request)));
}

void ResultsScreenFrame::FitStage(Doc::Element* view, Doc::Element* layout, bool rendersIntoTexture,
                                  float minScale) {
    if (view == nullptr || layout == nullptr || view->GetPanel() == nullptr) {
        return;
    }
    const Platform::Engine::Rect safe = Platform::UI::Canvas::Screen::SafeArea();
    const std::optional<ResultsScreenRules::StageFit> fit = ResultsScreenRules::FitStage(
        view->ResolvedWidth(), view->ResolvedHeight(), Platform::UI::Canvas::Screen::Width(),
        Platform::UI::Canvas::Screen::Height(), {safe.x, safe.y, safe.width, safe.height}, rendersIntoTexture,
        minScale);
    // No fit comes back while the view's width or height is not positive; the layout then keeps
    // the placement it had.
    if (fit) {
        ResultsDocument::PlaceStage(*layout, *fit);
    }
}

void ResultsScreenFrame::Reattach(Doc::UIDocument* document, Doc::Element* view,
                                  const std::function<void()>& fitStage) {
    // The stage is fitted again only when ResultsDocument reports true, so a call that changes
    // nothing costs no new layout.
    if (document != nullptr && ResultsDocument::Reattach(*document, view)) {
        fitStage();
    }
}

void ResultsScreenFrame::Release(Doc::UIDocument* document, Doc::PanelSettings& panel,
                                 std::optional<int>& localeToken) {
    // Clearing the token makes a repeated Release skip the removal, and a screen that never
    // listened passes an empty one.
    if (localeToken) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(*localeToken);
        localeToken.reset();
    }
    if (document != nullptr) {
        document->SetPanelSettings(Doc::PanelSettings{});
    }
    panel = Doc::PanelSettings{};
}

}  // namespace HN::UI::Screens
