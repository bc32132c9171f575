/*
 * Puts a button on screen during a test play that leads back to the editor, and keeps it above the
 * safe area's bottom inset. Awake builds it only when the flow session has an editor session to
 * return to; otherwise the handle and pointer stay empty and Update does nothing. Build sets up a
 * private copy of the panel settings, a document and the button, and Update then corrects parent
 * and offset every frame. OnDestroy takes the document off the private settings before they are
 * freed.
 */
#include "gameplay/maps/testplay/MapTestPlayStopButton.h"

#include <stdexcept>

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"
#include "platform/engine/Rect.h"
#include "platform/engine/ResourceStore.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/PanelSettings.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/UIDocument.h"

namespace Hobnook::Gameplay::MapEditor {

namespace {

namespace Doc = Platform::UI::Document;

constexpr const char* EditorStyleSheet = "UI/MapEditor/MapEditor";
constexpr const char* ButtonStyleClass = "map-button";
constexpr const char* ButtonSprite = "UI/Textures/LayerLab/Button01_Blue";
constexpr const char* ButtonFont = "UI/Lobby/Fonts/Fredoka-SemiBold";

}  // namespace

// With a root 700 units high, an inset of 68 px and a screen of 1400 px, the inset scales to 34
// units and the result is 34 + 77 = 111. The screen height must not be zero, which Update checks
// before it calls this.
float MapTestPlayStopButton::BottomOffset(float rootHeight, float safeAreaBottomInsetPixels, float screenHeight) {
    return rootHeight * safeAreaBottomInsetPixels / screenHeight + BottomGap;
}

MapTestPlayStopButton::MapTestPlayStopButton() = default;
MapTestPlayStopButton::~MapTestPlayStopButton() = default;

void MapTestPlayStopButton::Awake() {
    if (!Maps::MapFlowSession::HasReturnEditorSession()) {
        return;
    }
    Build();
}

void MapTestPlayStopButton::Build() {
    Platform::Engine::ResourceStore& store = Platform::Engine::ResourceStore::Shared();
    const std::shared_ptr<const Doc::PanelSettings> shared = store.LoadData<Doc::PanelSettings>(PanelSettingsPath);
    if (shared == nullptr) {
        // The frame loop logs it; Escape still ends the test play.
        throw std::runtime_error(MissingPanelSettingsError);
    }
    // The loaded settings are shared and const, so the changes below go to a copy owned by this
    // component and leave other panels alone.
    _panel = std::make_unique<Doc::PanelSettings>(*shared);
    _panel->scaleMode = Doc::PanelScaleMode::ScaleWithScreenSize;
    _panel->referenceResolution = Platform::Engine::Vector2(1500.0f, 700.0f);
    _panel->screenMatchMode = Doc::ScreenMatchMode::Expand;
    _panel->sortingOrder = 500;
    _panel->textSettings = "UI/Lobby/LobbyTextSettings";
    _panel->themeStyleSheet = "UI/Lobby/LobbyTheme";

    Doc::UIDocument* document = GetGameObject().AddComponent<Doc::UIDocument>();
    document->SetPanelSettings(*_panel);
    _document = Platform::Engine::Handle<Doc::UIDocument>(document);
    Doc::Element& root = document->RootElement();
    root.SetPickingMode(Doc::PickingMode::Ignore);
    Doc::StyleSheetLibrary sheets(&store);
    // Without the style sheet the button still gets its size, place and sprite from the inline
    // style below.
    if (const Doc::StyleSheet::Result sheet = sheets.Load(EditorStyleSheet); sheet.Ok()) {
        root.AddStyleSheet(sheet.sheet);
    }

    auto button = std::make_unique<Doc::Button>(ButtonText);
    button->SetName(ButtonName);
    button->AddToClassList(ButtonStyleClass);
    button->Clicked.Subscribe([] { MapTestPlayReturnHotkey::ReturnToEditor(); });
    Doc::Style& style = button->GetStyle();
    style.position = Doc::Position::Absolute;
    style.width = Doc::Length::Px(ButtonWidth);
    style.height = Doc::Length::Px(ButtonHeight);
    // The left edge sits at the middle of the root and the negative margin pulls it back by half
    // the width, 111 units, which centres the button at any root width.
    style.left = Doc::Length::Percent(50.0f);
    style.margin.left = -ButtonWidth / 2.0f;
    // A starting value without any inset, used until Update has a resolved root height.
    style.bottom = Doc::Length::Px(BottomGap);
    style.backgroundImage = ButtonSprite;
    style.sliceScale = 0.5f;
    if (store.LoadText(ButtonFont).has_value()) {
        style.font = ButtonFont;
    }
    // The root takes ownership of the button. The member is only a pointer for later use and must
    // not be deleted.
    _button = static_cast<Doc::Button*>(root.Add(std::move(button)));
}

void MapTestPlayStopButton::Update() {
    Doc::UIDocument* document = _document.Get();
    if (document == nullptr || _button == nullptr) {
        return;
    }
    Doc::Element& root = document->RootElement();
    // Set again each frame because the root may no longer be the element that Build configured, a
    // case the parent check below also handles.
    root.SetPickingMode(Doc::PickingMode::Ignore);
    if (_button->Parent() != &root) {
        // Removing hands ownership back and Add passes it to the new root. The button object stays
        // the same, so _button and its click subscription remain valid.
        std::unique_ptr<Doc::Element> moved = _button->RemoveFromHierarchy();
        if (moved != nullptr) {
            root.Add(std::move(moved));
        }
    }
    const float rootHeight = root.ResolvedHeight();
    const float screenHeight = Platform::UI::Canvas::Screen::Height();
    // A number differs from itself only when it is NaN, so an unresolved height is skipped and the
    // last offset stays. The second test keeps the division away from a zero screen height.
    if (rootHeight == rootHeight && screenHeight >= 1.0f) {
        const float inset = Platform::UI::Canvas::Screen::SafeArea().y;
        _button->GetStyle().bottom = Doc::Length::Px(BottomOffset(rootHeight, inset, screenHeight));
    }
}

void MapTestPlayStopButton::OnDestroy() {
    // The document may already be gone at this point, which the handle reports as null.
    if (Doc::UIDocument* document = _document.Get()) {
        document->SetPanelSettings(Doc::PanelSettings{});
    }
    _panel.reset();
    _button = nullptr;
}

}  // namespace Hobnook::Gameplay::MapEditor
