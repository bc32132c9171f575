/*
 * Hosts a popup's template tree in a UI document and keeps it in step with the canvas group and
 * screen around it. Initialize must run before the view is enabled, since Attach does nothing
 * without a root; the cloned tree waits in _detachedRoot until Attach moves it under the
 * document's root element. LateUpdate then re-checks placement, sort order, fade, interactivity
 * and safe area. Texts are producers kept in _bindings, run again on enabling and on a language
 * change. OnDestroy releases the locale handler, the bindings and the tree. The remaining helpers
 * dress elements and add icons, rows and submit handling.
 */
#include "ui/toolkit/ToolkitPopupView.h"

#include <stdexcept>
#include <vector>

#include "core/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/RuntimePanelSettings.h"
#include "ui/toolkit/ToolkitPopupRules.h"
#include "ui/toolkit/ToolkitTemplates.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
namespace Doc = Platform::UI::Document;
using Platform::Engine::Handle;
using Platform::Engine::Rect;
using Platform::Engine::Vector2;

namespace {

// Clones the template at path into a new element named name, with the
// template's own style sheet (one at the same path) when there is one.
// The error text when the template is missing or refused.
std::unique_ptr<Doc::Element> CloneTemplate(const std::string& path, const std::string& name, std::string& error) {
    Doc::TemplateLibrary& templates = ToolkitTemplates::Templates();
    // Load returns a text when it fails and nothing when the template is ready.
    if (std::optional<std::string> refused = templates.Load(path)) {
        error = *refused;
        return nullptr;
    }
    auto clone = std::make_unique<Doc::Element>();
    clone->SetName(name);
    const Doc::TemplateLibrary::Instance instance = templates.Instantiate(path, *clone);
    if (!instance.Ok()) {
        error = instance.error;
        return nullptr;
    }
    // A sheet that does not load is no error: the clone is returned without one.
    if (const auto sheet = ToolkitTemplates::StyleSheets().Load(path); sheet.Ok()) {
        clone->AddStyleSheet(sheet.sheet);
    }
    return clone;
}

std::string LastPathPart(const std::string& path) {
    // "UI/Store/StoreScreen" gives "StoreScreen"; a path without a slash is returned whole.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SpriteResourcePath(const std::string& path) { return "UI/" + path; }

// The first text field whose on-screen width is above 0, else the button
// "Close", else none.
Doc::Element* FirstFocusTarget(Doc::Element& root) {
    for (Doc::TextField* field : root.QueryAll<Doc::TextField>()) {
        if (field->IsDisplayed() && field->ResolvedWidth() > 0.0f) {
            return field;
        }
    }
    return root.Q<Doc::Button>("Close");
}

void SetEdge(Doc::Element& element, Doc::Length Doc::Style::*edge, const char* property, float value) {
    element.GetStyle().*edge = Doc::Length::Px(value);
    element.MarkStyleWritten(property);
}

// What Submit follows for one field: the keyboard it listens to and
// whether an input-method composition is under way.
struct SubmitState {
    std::function<void()> action;
    // Borrowed from the input system; null while nothing is followed.
    Platform::Input::Keyboard* keyboard = nullptr;
    // 0 stands for no subscription.
    std::uint64_t compositionToken = 0;
    bool composing = false;

    // Ends in the idle state whatever came before, so a repeated call does nothing more.
    void StopFollowing() {
        // A keyboard that is no longer the current one may be gone with its
        // input system: it is not touched.
        if (keyboard != nullptr && compositionToken != 0 &&
            keyboard == Platform::Input::InputSystem::KeyboardIfPresent()) {
            keyboard->CompositionChanged.Unsubscribe(compositionToken);
        }
        keyboard = nullptr;
        compositionToken = 0;
        composing = false;
    }
};

}  // namespace

// ---- ElementRef ----

void ToolkitPopupView::ElementRef::Set(Doc::Element* target) {
    element = target;
    // The weak token tells whether the element still exists, which the raw pointer alone cannot. A
    // null target stores an empty token, and that counts as expired.
    life = target != nullptr ? target->LifeToken() : std::weak_ptr<const bool>();
}

Doc::Element* ToolkitPopupView::ElementRef::Get() const { return life.expired() ? nullptr : element; }

// ---- set-up ----

void ToolkitPopupView::Initialize(const std::string& tree) {
    // Runs once, before the popup is enabled. Until the template has been cloned nothing is
    // registered elsewhere, so a throw leaves CreateToolkit just the object to destroy.
    _group = GetComponent<Canvas::CanvasGroup>();
    _ownedPanel = RuntimePanelSettings::Create();
    _ownedPanel.scaleMode = Doc::PanelScaleMode::ScaleWithScreenSize;
    _ownedPanel.referenceResolution = {1500.0f, 700.0f};
    _ownedPanel.screenMatchMode = Doc::ScreenMatchMode::Expand;
    _ownedPanel.sortingOrder = ToolkitPopupRules::DefaultSortOrder;

    const std::string path = ToolkitPopupRules::PopupTemplatePath(tree);
    std::string error;
    std::unique_ptr<Doc::Element> root = CloneTemplate(path, LastPathPart(path), error);
    if (root == nullptr) {
        Platform::Engine::Log::Error("[ToolkitPopupView] " + error);
        // The log above carries the detailed cause; the exception carries the name as the caller
        // passed it.
        throw std::logic_error("Missing popup template " + tree);
    }

    Doc::UIDocument* document = GetComponent<Doc::UIDocument>();
    if (document == nullptr) {
        document = GetGameObject().AddComponent<Doc::UIDocument>();
    }
    _document = document;
    document->SetPanelSettings(_ownedPanel);
    if (!_ownedPanel.themeStyleSheet.empty()) {
        const auto theme = ToolkitTemplates::StyleSheets().Load(_ownedPanel.themeStyleSheet);
        // A theme that fails to load costs a warning, not the popup, unlike a missing template.
        if (theme.Ok()) {
            document->GetPanel().SetThemeStyleSheet(theme.sheet);
        } else {
            Platform::Engine::Log::Warning("[ToolkitPopupView] theme: " + theme.error);
        }
    }

    root->GetStyle().flexGrow = 1.0f;
    root->MarkStyleWritten("flex-grow");
    root->GetStyle().font = RootFont;
    root->MarkStyleWritten("font");
    // The references are taken while this function still owns the tree. Moving the unique_ptr into
    // _detachedRoot below does not move the element, so they stay valid.
    _root.Set(root.get());
    _content.Set(root->Q("MainPanel"));
    // The callbacks capture a handle rather than this, and resolve it on each call, so one that
    // fires after the view is gone does nothing.
    Handle<ToolkitPopupView> self(this);
    root->RegisterCallback(Doc::EventType::GeometryChanged, [self](Doc::Event&) {
        if (ToolkitPopupView* view = self.Get()) {
            view->Layout();
        }
    });
    _detachedRoot = std::move(root);

    // The token is kept because OnDestroy needs it to remove the handler.
    _localeToken = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler([self](const std::string&) {
        if (ToolkitPopupView* view = self.Get()) {
            view->RefreshText();
        }
    });
}

Doc::UIDocument* ToolkitPopupView::Document() const { return _document.Get(); }

Doc::Element* ToolkitPopupView::Root() const { return _root.Get(); }

Doc::Element* ToolkitPopupView::Content() const { return _content.Get(); }

void ToolkitPopupView::SetSortingOrder(int order) {
    // Remembered as well as applied: ApplySortOrder recomputes the order each frame, and without
    // _stackOrder it would fall back to the canvas's order.
    _stackOrder = order;
    _ownedPanel.sortingOrder = order;
    if (Doc::UIDocument* document = _document.Get()) {
        document->SetPanelSettings(_ownedPanel);
    }
}

void ToolkitPopupView::Attach() {
    Doc::UIDocument* document = _document.Get();
    Doc::Element* root = _root.Get();
    // Does nothing before Initialize has supplied a root, or once the document or root is gone.
    if (document == nullptr || root == nullptr) {
        return;
    }
    Doc::Element& host = document->RootElement();
    Doc::Style& style = host.GetStyle();
    style.position = Doc::Position::Absolute;
    // Zero on all four edges with absolute positioning stretches the host over its parent.
    style.left = style.top = style.right = style.bottom = Doc::Length::Px(0.0f);
    for (const char* property : {"position", "left", "top", "right", "bottom"}) {
        host.MarkStyleWritten(property);
    }
    // Attach runs each frame, so the tree is moved just when it is not already the host's child.
    if (root->Parent() != &host) {
        host.Clear();
        // On the first attach the tree is still owned by _detachedRoot. Later it has to be taken
        // from its current parent, whose ownership passes to the new host.
        if (_detachedRoot != nullptr) {
            host.Add(std::move(_detachedRoot));
        } else if (std::unique_ptr<Doc::Element> taken = root->RemoveFromHierarchy()) {
            host.Add(std::move(taken));
        }
    }
}

// ---- texts ----

bool ToolkitPopupView::ShowText(const Binding& binding) {
    // A label that has been destroyed gives null here, and the cast keeps it null, so the binding
    // is skipped.
    auto* label = dynamic_cast<Doc::TextElement*>(binding.label.Get());
    if (label == nullptr || !binding.producer) {
        return false;
    }
    label->SetText(binding.producer());
    return true;
}

void ToolkitPopupView::Bind(Doc::TextElement* label, TextProducer producer) {
    if (label == nullptr) {
        return;
    }
    Doc::Element* root = _root.Get();
    // Removes the label's earlier binding, so a label has one producer at most, and drops labels
    // that are destroyed or outside the tree, so rebuilt rows do not pile up. A label bound before
    // it is added to the tree is shown once but lost at the next Bind if it is still outside.
    std::erase_if(_bindings, [root, label](const Binding& binding) {
        Doc::Element* bound = binding.label.Get();
        return bound == nullptr || bound == label || root == nullptr || !root->Contains(bound);
    });
    Binding binding;
    binding.label.Set(label);
    binding.producer = std::move(producer);
    // Runs before the binding is stored: a producer that throws here reaches the caller and is not
    // kept.
    ShowText(binding);
    _bindings.push_back(std::move(binding));
}

void ToolkitPopupView::RefreshText() {
    // Loops over a copy because a producer may itself call Bind, which erases from and appends to
    // _bindings.
    for (const Binding& binding : std::vector<Binding>(_bindings)) {
        try {
            // Caught per binding, so one failing text is logged and the others are still
            // refreshed.
            ShowText(binding);
        } catch (const std::exception& error) {
            Platform::Engine::Log::Error(std::string("[ToolkitPopupView] text binding failed: ") + error.what());
        }
    }
}

// ---- every frame ----

void ToolkitPopupView::OnEnable() {
    Attach();
    // Runs the producers again on each enabling, so texts built from changing data are current
    // when the popup appears.
    RefreshText();
}

// Forgetting the state makes the next interactive frame count as a change, so focus is scheduled
// again after the popup is re-enabled.
void ToolkitPopupView::OnDisable() { _interactive = false; }

Canvas::CanvasGroup* ToolkitPopupView::Group() {
    // Looked up again while the handle is empty, so a group added after Initialize is still found.
    if (!_group) {
        _group = GetComponent<Canvas::CanvasGroup>();
    }
    return _group.Get();
}

void ToolkitPopupView::LateUpdate() {
    Attach();
    if (_root.Get() == nullptr) {
        return;
    }
    ApplySortOrder();
    ApplyFade();
    ApplyInteractivity();
    const Rect safeArea = Canvas::Screen::SafeArea();
    const int width = static_cast<int>(Canvas::Screen::Width());
    const int height = static_cast<int>(Canvas::Screen::Height());
    // Layout is run for a changed screen or safe area; a resize of the root itself arrives through
    // the GeometryChanged callback. Sizes are compared as whole pixels, so a fractional change is
    // ignored.
    if (width != _lastScreenW || height != _lastScreenH || !(safeArea == _lastSafeArea)) {
        _lastScreenW = width;
        _lastScreenH = height;
        _lastSafeArea = safeArea;
        Layout();
    }
}

void ToolkitPopupView::ApplySortOrder() {
    if (!_canvas) {
        _canvas = GetComponent<Canvas::Canvas>();
    }
    std::optional<int> canvasOrder;
    if (Canvas::Canvas* canvas = _canvas.Get()) {
        canvasOrder = canvas->SortingOrder();
    }
    // With no stack order and a canvas at 120 the document gets 120; with neither it gets 300.
    _ownedPanel.sortingOrder = ToolkitPopupRules::DocumentSortOrder(_stackOrder, canvasOrder);
    Doc::UIDocument* document = _document.Get();
    // Settings are handed over just when the order differs, not on each frame.
    if (document != nullptr && document->SortingOrder() != _ownedPanel.sortingOrder) {
        document->SetPanelSettings(_ownedPanel);
    }
}

void ToolkitPopupView::ApplyFade() {
    Canvas::CanvasGroup* group = Group();
    Doc::Element* root = _root.Get();
    // An unchanged alpha returns early, so the styles are not written and marked again on each
    // frame of a steady popup.
    if (group == nullptr || root == nullptr || group->Alpha() == _lastAlpha) {
        return;
    }
    _lastAlpha = group->Alpha();
    root->GetStyle().opacity = _lastAlpha;
    root->MarkStyleWritten("opacity");
    // The flag, not the reference, records the search, so a template without "Reveal" is not
    // searched again at each step of the fade.
    if (!_revealLooked) {
        _revealLooked = true;
        _reveal.Set(root->Q("Reveal"));
    }
    if (Doc::Element* reveal = _reveal.Get()) {
        // Halfway through the fade, alpha 0.5 gives a scale of 0.9; with ScaleReveal off it stays
        // 1.
        const float scale = ToolkitPopupRules::RevealScale(_lastAlpha, ScaleReveal);
        reveal->GetStyle().scale = {scale, scale};
        reveal->MarkStyleWritten("scale");
    }
}

void ToolkitPopupView::ApplyInteractivity() {
    Canvas::CanvasGroup* group = Group();
    Doc::Element* root = _root.Get();
    if (root == nullptr) {
        return;
    }
    // Both flags are needed, and a missing group counts as not interactive, which disables the
    // whole tree.
    const bool active = group != nullptr && group->Interactable() && group->BlocksRaycasts();
    root->SetEnabled(active);
    // Focus is scheduled on the change from inactive to active. Doing it each frame would keep
    // pulling focus away from what the player selected.
    if (active && !_interactive) {
        ScheduleFocus();
    }
    _interactive = active;
}

void ToolkitPopupView::ScheduleFocus() {
    Doc::Element* root = _root.Get();
    if (root == nullptr) {
        return;
    }
    Handle<ToolkitPopupView> self(this);
    // Focusing is left to the scheduler, so the popup may have closed, left its panel or been
    // disabled by then; the conditions are therefore checked when the task runs.
    root->Schedule([self] {
        ToolkitPopupView* view = self.Get();
        Doc::Element* tree = view != nullptr ? view->Root() : nullptr;
        if (tree == nullptr || tree->GetPanel() == nullptr || !tree->EnabledInHierarchy()) {
            return;
        }
        if (Doc::Element* target = FirstFocusTarget(*tree)) {
            target->Focus();
        }
    });
}

void ToolkitPopupView::Layout() {
    Doc::Element* root = _root.Get();
    if (root == nullptr) {
        return;
    }
    // Searched once, whether or not the template has a "Safe" element; without one, Layout has
    // nothing to place.
    if (!_safeLooked) {
        _safeLooked = true;
        _safe.Set(root->Q("Safe"));
    }
    Doc::Element* safe = _safe.Get();
    if (safe == nullptr) {
        return;
    }
    const float screenW = Canvas::Screen::Width();
    const float screenH = Canvas::Screen::Height();
    Rect area = Canvas::Screen::SafeArea();
    // When rendering into a texture the screen's cut-outs do not apply, so the area is the whole
    // screen and each inset comes out as the plain 24 margin.
    if (_ownedPanel.rendersIntoTexture) {
        area = Rect(0.0f, 0.0f, screenW, screenH);
    }
    const std::optional<ToolkitPopupRules::Insets> insets =
        ToolkitPopupRules::SafeInsets(root->ResolvedWidth(), root->ResolvedHeight(), screenW, screenH,
                                      {area.x, area.y, area.width, area.height});
    // While the root has no finite size the edges keep their earlier values.
    if (!insets) {
        return;
    }
    SetEdge(*safe, &Doc::Style::left, "left", insets->left);
    SetEdge(*safe, &Doc::Style::right, "right", insets->right);
    SetEdge(*safe, &Doc::Style::top, "top", insets->top);
    SetEdge(*safe, &Doc::Style::bottom, "bottom", insets->bottom);
}

// ---- teardown ----

void ToolkitPopupView::DetachRoot() {
    // The tree is owned either here or by its parent. If it was never attached, this frees it and
    // _root yields none below; otherwise this is a no-op and the parent has to let it go.
    _detachedRoot.reset();
    if (Doc::Element* root = _root.Get(); root != nullptr && root->Parent() != nullptr) {
        root->Parent()->Remove(root);
    }
    _root.Set(nullptr);
}

void ToolkitPopupView::OnDestroy() {
    // The token is absent when Initialize threw before registering, a case that still comes
    // through here when CreateToolkit destroys the object.
    if (_localeToken) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(*_localeToken);
        _localeToken.reset();
    }
    _bindings.clear();
    DetachRoot();
    if (Doc::UIDocument* document = _document.Get()) {
        // Initialize may have found this document already on the object, so it is given default
        // settings rather than destroyed.
        document->SetPanelSettings(Doc::PanelSettings{});
    }
    _ownedPanel = Doc::PanelSettings{};
}

// ---- helpers ----

void ToolkitPopupView::Visible(Doc::Element* element, bool visible) {
    if (element == nullptr) {
        return;
    }
    // Shows or hides through the class alone; no inline style is written, so the look depends on
    // the style sheet's rule for it.
    element->EnableInClassList(HiddenClass, !visible);
}

void ToolkitPopupView::Skin(Doc::Element* element, const std::string& path) {
    if (element == nullptr) {
        return;
    }
    const std::shared_ptr<Platform::Render::Sprite> sprite = HNUIAssets::LoadSprite(path);
    Doc::Style& style = element->GetStyle();
    // A sprite that does not load clears the background, so an earlier skin does not stay behind.
    style.backgroundImage = sprite != nullptr ? SpriteResourcePath(path) : std::string();
    element->MarkStyleWritten("background-image");
    static constexpr const char* SliceSides[] = {"slice-left", "slice-top", "slice-right", "slice-bottom"};
    if (sprite != nullptr && !sprite->HasBorder()) {
        const Rect rect = sprite->TextureRect();
        // A 60 x 40 sprite gets 16 on each side, a 200 x 200 one the cap of 20.
        const float margin = static_cast<float>(ToolkitPopupRules::SkinSliceMargin(rect.width, rect.height));
        style.sliceMargins = {margin, margin, margin, margin};
        for (const char* side : SliceSides) {
            element->MarkStyleWritten(side);
        }
        style.sliceScale = 1.0f;
    } else {
        // For a sprite with its own border, or none at all, the margins are zeroed and unmarked,
        // so those of an earlier borderless skin no longer apply.
        style.sliceMargins = {};
        for (const char* side : SliceSides) {
            element->UnmarkStyleWritten(side);
        }
        style.sliceScale = 0.5f;
    }
    element->MarkStyleWritten("slice-scale");
    element->MarkDirtyRepaint();
}

Doc::Image* ToolkitPopupView::Icon(Doc::Element* parent, const std::string& name, const std::string& path) {
    if (parent == nullptr) {
        return nullptr;
    }
    auto* image = parent->AddNew<Doc::Image>();
    image->SetName(name);
    // The image is added even when the sprite is missing, with an empty source, so the caller
    // still gets an element. It belongs to the parent.
    image->SetSource(HNUIAssets::LoadSprite(path) != nullptr ? SpriteResourcePath(path) : std::string());
    image->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    // Pointer events pass through the icon to what lies beneath, so it does not block the button
    // it decorates.
    image->SetPickingMode(Doc::PickingMode::Ignore);
    image->AddToClassList(IconClass);
    return image;
}

void ToolkitPopupView::IconButton(Doc::Button* button, const std::string& background, const std::string& icon,
                                  std::function<void()> action) {
    // Meant for one call per button: a second adds another "Icon" child and subscribes another
    // action beside the first.
    if (button == nullptr) {
        return;
    }
    // The button's own text moves into a child label, added before the icon so that it comes first
    // among the children. Text and rich-text flag are copied before the button's text is cleared.
    if (!button->Text().empty()) {
        auto* caption = button->AddNew<Doc::Label>();
        caption->SetName("Caption");
        caption->SetText(button->Text());
        caption->SetRichText(button->RichText());
        caption->SetPickingMode(Doc::PickingMode::Ignore);
        button->SetText("");
    }
    Skin(button, background);
    Icon(button, "Icon", icon);
    if (action) {
        button->Clicked.Subscribe(std::move(action));
    }
}

Doc::Element* ToolkitPopupView::Template(const std::string& name, Doc::Element* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    std::string error;
    // A failure is logged and returned as null, so callers must check the result; Initialize
    // throws in the same situation.
    std::unique_ptr<Doc::Element> row = CloneTemplate(ToolkitPopupRules::RowTemplatePath(name), name, error);
    if (row == nullptr) {
        Platform::Engine::Log::Error("[ToolkitPopupView] row template: " + error);
        return nullptr;
    }
    row->AddToClassList(TemplateRowClass);
    // Ownership passes to the parent, and the returned pointer is borrowed from it.
    return parent->Add(std::move(row));
}

Vector2 ToolkitPopupView::ScreenCenter(const Doc::Element* element) {
    const Vector2 screen = Canvas::Screen::Size();
    // An element outside a panel has no tree to measure against, so the screen's centre stands in.
    if (element == nullptr || element->GetPanel() == nullptr) {
        return {screen.x * 0.5f, screen.y * 0.5f};
    }
    return ToolkitPopupRules::ScreenCenter(element->WorldBound(), element->GetPanel()->Root().WorldBound(), screen);
}

void ToolkitPopupView::Submit(Doc::TextField* field, std::function<void()> action) {
    if (field == nullptr) {
        return;
    }
    // The FocusIn callback holds the one lasting strong reference, so the state lives as long as
    // that callback does. The other callbacks hold weak ones and do nothing once it is gone.
    auto state = std::make_shared<SubmitState>();
    state->action = std::move(action);
    std::weak_ptr<SubmitState> weak = state;
    field->RegisterCallback(Doc::EventType::FocusIn, [state](Doc::Event&) {
        // Drops any earlier subscription first, so two FocusIn events in a row do not leave two
        // behind.
        state->StopFollowing();
        state->keyboard = Platform::Input::InputSystem::KeyboardIfPresent();
        if (state->keyboard == nullptr) {
            return;
        }
        // A composition may already be under way when focus arrives, and no change event would
        // report that.
        state->composing = !state->keyboard->CompositionString().empty();
        // The keyboard can outlive the field, so its handler must not keep the state alive.
        std::weak_ptr<SubmitState> follower = state;
        state->compositionToken = state->keyboard->CompositionChanged.Subscribe([follower](const std::string& text) {
            if (auto followed = follower.lock()) {
                followed->composing = !text.empty();
            }
        });
    });
    const auto stop = [weak](Doc::Event&) {
        if (auto followed = weak.lock()) {
            followed->StopFollowing();
        }
    };
    field->RegisterCallback(Doc::EventType::FocusOut, stop);
    // Covers a field that is taken out of its panel while followed; if FocusOut comes as well, the
    // second call finds nothing to release.
    field->RegisterCallback(Doc::EventType::DetachFromPanel, stop);
    field->RegisterCallback(
        Doc::EventType::KeyDown,
        [weak](Doc::Event& event) {
            auto followed = weak.lock();
            if (followed == nullptr ||
                (event.keyCode != Doc::KeyCode::Return && event.keyCode != Doc::KeyCode::KeypadEnter)) {
                return;
            }
            const auto* target = dynamic_cast<const Doc::TextField*>(event.currentTarget);
            // During a composition Enter belongs to the input method, confirming its text, so it
            // must not submit. The keyboard's state and the field's own are both asked, and either
            // one is enough to hold back.
            if (followed->composing || (target != nullptr && target->IsComposing())) {
                return;
            }
            // Handled while the event trickles down, so Enter is stopped before it travels on, and
            // it is consumed even when no action was given.
            event.StopPropagation();
            event.PreventDefault();
            if (followed->action) {
                followed->action();
            }
        },
        Doc::Phase::TrickleDown);
}

}  // namespace HN::UI
