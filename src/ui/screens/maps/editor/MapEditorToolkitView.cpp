/*
 * Builds a map editor template into a UI document on its owner and keeps it placed while it lives.
 * The constructor loads the assets, joins the settings of a document further up or makes its own,
 * and hangs a named root with style sheet and font under the document's root. Tick then repairs
 * parentage and drawing order and refits the safe area, which geometry changes also trigger.
 * Dispose takes the tree out and clears the element pointers, so the other methods check Alive
 * first. The static helpers make buttons, icons and skins in the editor's style.
 */
#include "ui/screens/maps/editor/MapEditorToolkitView.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleSheet.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/RuntimePanelSettings.h"
#include "ui/toolkit/ToolkitTemplates.h"

namespace HN::UI::Screens {

namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Platform::Engine::GameObject;

// The nearest document on the owner's parents: a popup draws in the HUD's panel settings.
Doc::UIDocument* DocumentAbove(const GameObject& owner) {
    // The search starts at the parent and not at the owner itself, so what it finds is a document
    // the owner is placed under.
    const Platform::Engine::Transform* parent = owner.GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponentInParent<Doc::UIDocument>(true) : nullptr;
}

// Used only when no document lies above the owner; otherwise scaling, text and theme come from
// that document's settings.
Doc::PanelSettings OwnPanelSettings(int sortingOrder) {
    Doc::PanelSettings settings = RuntimePanelSettings::Create();
    settings.scaleMode = Doc::PanelScaleMode::ScaleWithScreenSize;
    settings.referenceResolution = {1500.0f, 700.0f};
    settings.screenMatchMode = Doc::ScreenMatchMode::Expand;
    settings.sortingOrder = sortingOrder;
    settings.textSettings = MapEditorToolkitView::TextSettingsPath;
    settings.themeStyleSheet = MapEditorToolkitView::ThemePath;
    return settings;
}

// Fields written directly on the style are followed by MarkStyleWritten with the property's name;
// a property added here needs its name in the list too.
void FillParent(Doc::Element& element) {
    Doc::Style& style = element.GetStyle();
    style.position = Doc::Position::Absolute;
    style.left = Doc::Length::Px(0.0f);
    style.right = Doc::Length::Px(0.0f);
    style.top = Doc::Length::Px(0.0f);
    style.bottom = Doc::Length::Px(0.0f);
    for (const char* property : {"position", "left", "right", "top", "bottom"}) {
        element.MarkStyleWritten(property);
    }
}

}  // namespace

MapEditorToolkitView::MapEditorToolkitView(GameObject& owner, const std::string& tree, int sortingOrder) {
    Doc::TemplateLibrary& templates = ToolkitTemplates::Templates();
    const std::string templatePath = std::string(TemplateFolder) + tree;
    const Doc::StyleSheet::Result sheet = ToolkitTemplates::StyleSheets().Load(StyleSheetPath);
    // Both assets are checked before the document component is added, so a missing template or
    // style sheet throws with the owner still unchanged.
    if (const std::optional<std::string> error = templates.Load(templatePath)) {
        throw std::logic_error("The map editor's template " + templatePath + " is missing: " + *error);
    }
    if (!sheet.Ok()) {
        throw std::logic_error(std::string("The map editor's style sheet ") + StyleSheetPath +
                               " is missing: " + sheet.error);
    }

    Doc::PanelSettings settings;
    // Whether the panel is shared also decides how Tick orders the tree: alone in its panel it
    // goes to the back, in a shared one to the front.
    if (Doc::UIDocument* shared = DocumentAbove(owner)) {
        _ownsPanel = false;
        settings = shared->Settings();
    } else {
        _ownsPanel = true;
        settings = OwnPanelSettings(sortingOrder);
    }
    // Needed for shared settings, which arrive with the sorting order of the document above.
    settings.sortingOrder = sortingOrder;

    _document = owner.AddComponent<Doc::UIDocument>();
    _document->SetPanelSettings(settings);
    Doc::Element& documentRoot = _document->RootElement();
    FillParent(documentRoot);
    // The document's root and the view's root fill the screen, so they ignore presses; otherwise
    // they would catch those meant for what lies beneath.
    documentRoot.SetPickingMode(Doc::PickingMode::Ignore);

    auto root = std::make_unique<Doc::Element>();
    root->SetName(RootName);
    root->SetPickingMode(Doc::PickingMode::Ignore);
    root->GetStyle().flexGrow = 1.0f;
    root->MarkStyleWritten("flex-grow");
    root->AddStyleSheet(sheet.sheet);
    // The font is named only if its asset loads; without it the root keeps whatever font it would
    // have anyway.
    if (HNUIAssets::Store().LoadFields(FontPath).has_value()) {
        root->GetStyle().font = FontPath;
        root->MarkStyleWritten("font");
    }
    // The raw pointer and life token are taken while the local unique_ptr still owns the element;
    // ownership moves to the document's root below.
    _root = root.get();
    _rootLife = _root->LifeToken();
    const Doc::TemplateLibrary::Instance instance = templates.Instantiate(templatePath, *_root);
    // By now the document is on the owner. On this throw the popup's Create destroys the whole
    // object, so no half-built one remains.
    if (!instance.Ok() || instance.Root() == nullptr) {
        throw std::logic_error("The map editor's template " + templatePath + " did not build: " + instance.error);
    }
    _templateTop = instance.Root();
    _templateTop->GetStyle().flexGrow = 1.0f;
    _templateTop->MarkStyleWritten("flex-grow");
    // Nothing under an open popup can be pressed; the HUD lets presses through
    // everywhere but on its controls.
    _templateTop->SetPickingMode(tree == ModalTree ? Doc::PickingMode::Position : Doc::PickingMode::Ignore);
    // May be null if the template has no such element; UpdateSafeArea then does nothing.
    _safe = _root->Q(SafeAreaName);
    documentRoot.Add(std::move(root));

    _root->RegisterCallback(Doc::EventType::GeometryChanged, [this](Doc::Event&) { UpdateSafeArea(); });
    // The document is matched to the screen before the first fit, so the margins don't have to
    // wait for a tick.
    _document->SyncToScreen();
    UpdateSafeArea();
}

MapEditorToolkitView::~MapEditorToolkitView() { Dispose(); }

// The tree and the document can each go without the view being told, so both are checked along
// with the view's own flag.
bool MapEditorToolkitView::Alive() const { return !_disposed && !_rootLife.expired() && _document.IsAlive(); }

// Converts the screen's safe rectangle from pixels into panel units and adds the margin on each
// side. For a panel 1500 wide on a 3000 pixel screen with safe.x = 120 and safe.width = 2760, left
// and right each come to 60 plus the margin.
void MapEditorToolkitView::UpdateSafeArea() {
    if (!Alive() || _safe == nullptr) {
        return;
    }
    const float screenWidth = Platform::UI::Canvas::Screen::Width();
    const float screenHeight = Platform::UI::Canvas::Screen::Height();
    const float width = _root->ResolvedWidth();
    const float height = _root->ResolvedHeight();
    // An element that has not been laid out yet has NaN sizes, and a screen without size would
    // mean dividing by zero; the fit is left to a later call.
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || std::isnan(width) || std::isnan(height)) {
        return;
    }
    const Platform::Engine::Rect safe = Platform::UI::Canvas::Screen::SafeArea();
    Doc::Style& style = _safe->GetStyle();
    const Doc::Length left = Doc::Length::Px(width * safe.x / screenWidth + SafeAreaMargin);
    const Doc::Length right = Doc::Length::Px(width * (screenWidth - safe.x - safe.width) / screenWidth + SafeAreaMargin);
    // The safe rectangle's y counts from the bottom of the screen, so the top inset is what
    // remains above y + height, while the bottom inset is y itself.
    const Doc::Length top =
        Doc::Length::Px(height * (screenHeight - safe.y - safe.height) / screenHeight + SafeAreaMargin);
    const Doc::Length bottom = Doc::Length::Px(height * safe.y / screenHeight + SafeAreaMargin);
    // Unchanged values are not written again. This method also runs on geometry changes, so a
    // write each time could keep setting off new layouts.
    if (style.left == left && style.right == right && style.top == top && style.bottom == bottom) {
        return;
    }
    style.left = left;
    style.right = right;
    style.top = top;
    style.bottom = bottom;
    for (const char* property : {"left", "right", "top", "bottom"}) {
        _safe->MarkStyleWritten(property);
    }
}

void MapEditorToolkitView::Tick() {
    if (!Alive()) {
        return;
    }
    Doc::Element& documentRoot = _document->RootElement();
    // The document's root can become a different element from the one the tree was put under. The
    // tree is then moved across with its ownership; one that has no parent is left alone, as there
    // is nobody here to take it from.
    if (_root->Parent() != &documentRoot) {
        documentRoot.SetPickingMode(Doc::PickingMode::Ignore);
        if (_root->Parent() != nullptr) {
            std::unique_ptr<Doc::Element> taken = _root->RemoveFromHierarchy();
            documentRoot.Add(std::move(taken));
        }
    }
    // Reordering lays the tree out again: only when the order is wrong.
    if (_ownsPanel) {
        if (documentRoot.IndexOf(_root) > 0) {
            _root->SendToBack();
        }
    } else if (const Doc::Element* above = documentRoot.Parent();
               above != nullptr && above->IndexOf(&documentRoot) != above->ChildCount() - 1) {
        documentRoot.BringToFront();
    }
    UpdateSafeArea();
}

// True when something other than this view's own full-size containers lies under the screen point.
// A press on the bare background of a popup therefore counts as no hit, although the template's
// top element takes it.
bool MapEditorToolkitView::HitTest(float screenX, float screenY) const {
    if (!Alive() || !_root->IsAttachedToPanel() || !_document->IsActiveAndEnabled()) {
        return false;
    }
    Doc::Panel& panel = _document->GetPanel();
    // Synced first so that the point is converted with the current screen size.
    _document->SyncToScreen();
    const Doc::Element* picked = panel.Pick(panel.ScreenToPanel({screenX, screenY}));
    return picked != nullptr && picked != _root && picked != &_document->RootElement() && picked != _templateTop &&
           picked != _safe;
}

// Runs its body once, so an explicit call followed by the destructor is fine. RemoveFromHierarchy
// hands back the tree's ownership, and dropping that result destroys the tree.
void MapEditorToolkitView::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // The document dies with its object; a view going first takes its tree out now.
    if (!_rootLife.expired() && _root->Parent() != nullptr) {
        (void)_root->RemoveFromHierarchy();
    }
    // Cleared even when the tree had already gone, so no pointer to a destroyed element is kept.
    _root = nullptr;
    _safe = nullptr;
    _templateTop = nullptr;
}

// The text is a key for translation, and with rich text off any tags in the result show as
// written. An empty action leaves the button without a handler.
Doc::Button* MapEditorToolkitView::Button(Doc::Element& parent, const std::string& name, const std::string& text,
                                          std::function<void()> action, const std::string& skinPath) {
    Doc::Button* button = parent.AddNew<Doc::Button>(Loc::Tr(text));
    button->SetName(name);
    button->SetRichText(false);
    button->AddToClassList(ButtonClass);
    if (action) {
        button->Clicked.Subscribe(std::move(action));
    }
    Skin(*button, skinPath);
    return button;
}

// Returns null and adds nothing when the path is empty or the sprite can't be loaded, so callers
// must allow for a missing icon. The sprite is looked up without the "UI/" prefix, but the image
// source needs it.
Doc::Image* MapEditorToolkitView::Icon(Doc::Element& parent, const std::string& spritePath,
                                       const std::string& className) {
    if (spritePath.empty() || HNUIAssets::LoadSprite(spritePath) == nullptr) {
        return nullptr;
    }
    return Icon(parent, "UI/" + spritePath, Platform::Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), className);
}

// Adds the image without checking the source; uv picks the part to show, with (0, 0, 1, 1) for the
// whole picture. The image ignores presses so that a button under it still gets them.
Doc::Image* MapEditorToolkitView::Icon(Doc::Element& parent, const std::string& source,
                                       const Platform::Engine::Rect& uv, const std::string& className) {
    Doc::Image* image = parent.AddNew<Doc::Image>();
    image->SetSource(source);
    image->SetUvRect(uv);
    image->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    image->SetPickingMode(Doc::PickingMode::Ignore);
    if (!className.empty()) {
        image->AddToClassList(className);
    }
    return image;
}

// A missing sprite sets the background to "none" and doesn't leave the old one, so an element can
// be given a new skin or stripped of one. "Textures/A" becomes "UI/Textures/A".
void MapEditorToolkitView::Skin(Doc::Element& element, const std::string& path) {
    const bool present = !path.empty() && HNUIAssets::LoadSprite(path) != nullptr;
    (void)element.SetStyleProperty("background-image", present ? "UI/" + path : std::string("none"));
    (void)element.SetStyleProperty("slice-scale", "0.5");
}

}  // namespace HN::UI::Screens
