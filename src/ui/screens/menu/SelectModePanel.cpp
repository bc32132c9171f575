/*
 * Builds the mode picker out of canvas objects and turns its clicks into a connect intent followed
 * by an event. Build lays out the content once and selects two players; from then on SelectMode
 * restyles the tiles and ApplyModeVisibility works out which buttons show from the selected mode
 * and the custom-map flag. The press handlers resolve and apply the intent through
 * SelectModeIntentRules before they raise, so a subscriber already finds it written. The lock
 * overlay's active state doubles as the lock flag that the tile handler reads.
 */
#include "ui/screens/menu/SelectModePanel.h"

#include "core/Utils.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/GridLayoutGroup.h"
#include "platform/ui/canvas/HorizontalLayoutGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/Toggle.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/menu/SelectModeIntentRules.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/MiscSprites.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Utils;
using Hobnook::Net::Session::LobbyMatchPolicy;
using Hobnook::Net::Session::LobbySessionIntent;
using Hobnook::Net::Session::ProductLobbySession;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;
using Action = SelectModeIntentRules::Action;

namespace {

constexpr Vector2 BottomCentre{0.5f, 0.0f};

void ApplyTitleOutline(Canvas::Text* label) {
    if (label != nullptr) {
        label->outlineColor = Color::Black();
        label->outlineWidth = 0.4f;
    }
}

// Places a rect by its bottom centre. The position is set again after the pivot changes, so
// offset.y measures from the parent's bottom edge to the rect's own bottom edge: a 78 high button
// at 118 ends at 196, 14 below the one at 210.
Canvas::RectTransform* BottomAnchored(const std::string& name, Canvas::RectTransform* parent, Vector2 size,
                                      Vector2 offset) {
    Canvas::RectTransform* rect = HNUIFactory::CreateRect(name, parent);
    HNUIFactory::SetAnchored(rect, BottomCentre, size, offset);
    rect->SetPivot(BottomCentre);
    rect->SetAnchoredPosition(offset);
    return rect;
}

Canvas::Image* SlicedImage(Canvas::RectTransform* rect, const std::string& path) {
    auto* image = rect->GetGameObject().AddComponent<Canvas::Image>();
    const auto sprite = HNUIAssets::LoadSprite(path);
    HNUIAssets::SetSprite(*image, sprite);
    image->type = Canvas::ImageType::Sliced;
    // The multiplier changes only for a sprite that loaded and has a border; otherwise the image
    // keeps its default.
    if (sprite != nullptr && sprite->HasBorder()) {
        image->pixelsPerUnitMultiplier = 2.0f;
    }
    return image;
}

// Puts the button and its press scaling on the image's own object, so hiding the button through
// SetShown hides the picture and its children too.
Canvas::Button* PressableButton(Canvas::Image* target) {
    auto* button = target->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = target;
    target->GetGameObject().AddComponent<HNButtonScale>();
    return button;
}

// Switches the component's whole game object, not just the component. A null component is ignored,
// so callers can pass Get() of an empty handle.
void SetShown(Platform::Engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(shown);
    }
}

}  // namespace

GameObject* SelectModePanel::Build(Canvas::RectTransform& parent) {
    auto* panel = CreateShell<SelectModePanel>("SelectModePanel", &parent, PanelSize, false);
    panel->BuildContent();
    // Has to follow BuildContent: it styles the tiles and shows or hides buttons that exist only
    // after that call.
    panel->SelectMode(GameMode::TwoPlayers);
    return &panel->GetGameObject();
}

void SelectModePanel::BuildContent() {
    Canvas::RectTransform* main = MainPanel.Get();
    if (auto* image = main->GetGameObject().GetComponent<Canvas::Image>()) {
        image->color = PanelColor;
    }
    if (Platform::Engine::Transform* border = main->GetTransform().Find("Border")) {
        border->GetGameObject().SetActive(false);
    }
    Canvas::RectTransform* content = HNUIFactory::CreateRect("Content", main);
    HNUIFactory::SetAnchored(content, {0.5f, 0.5f}, {ContentW, ContentH});
    // The content is laid out at 570 by 880 and shrunk to the panel's height: 596 / 880 is about
    // 0.677, which also brings the width of 570 to about 386, the panel's width. Offsets and sizes
    // below are in the unscaled units.
    const float scale = PanelSize.y / ContentH;
    content->GetTransform().SetLocalScale({scale, scale, 1.0f});
    _content = content;

    Canvas::Text* title = HNUIFactory::CreateText("Title", content, "Select Mode", 40.0f, HNTheme::TextWhite,
                                                  HNTheme::FontBlack(), Canvas::TextAlignment::Center);
    ApplyTitleOutline(title);
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {400.0f, 64.0f},
                             {0.0f, -12.0f});

    Canvas::RectTransform* grid = HNUIFactory::CreateRect("ModeGrid", content);
    HNUIFactory::SetAnchored(grid, {0.5f, 0.5f}, {520.0f, 520.0f}, {0.0f, 90.0f});
    // Two 240 cells and a 6 gap take 486 of the grid's 520 in each direction. Tiles are added in
    // the order built below, which is not the order of the enum.
    HNUIFactory::AddGrid(&grid->GetGameObject(), {240.0f, 240.0f}, {6.0f, 6.0f}, 2);
    TwoPlayersButton = BuildModeTile(grid, "TwoPlayers", GameMode::TwoPlayers, 817, 58, 445, 464);
    FourPlayersButton = BuildModeTile(grid, "FourPlayers", GameMode::FourPlayers, 272, 544, 446, 431);
    TwoVsTwoButton = BuildModeTile(grid, "TwoVsTwo", GameMode::TwoVsTwo, 817, 544, 445, 431);
    SinglePlayerButton = BuildModeTile(grid, "SinglePlayer", GameMode::Singleplay, 272, 58, 446, 464);
    // Needs the TwoVsTwo tile to be built already, since it reads the slot that BuildModeTile
    // fills.
    BuildPvpLockOverlay(_tiles[static_cast<int>(GameMode::TwoVsTwo)].Get());

    RandomMatchButton = BuildBottomButton("RandomMatch", "Random Match", "Textures/LayerLab/Button02_Blue",
                                          "Textures/LayerLab/Icon_PictoIcon_Search", {0.0f, 210.0f});
    CreateRoomButton = BuildBottomButton("CreateRoom", "Create Room", "Textures/LayerLab/Button01_Orange",
                                         "Textures/LayerLab/Icon_PictoIcon_Edit", {0.0f, 118.0f});
    // Shares offset 118 with Create Room, so the two must never show together. This one starts
    // hidden and ApplyModeVisibility swaps them.
    StartGameButton =
        BuildBottomButton("StartGame", "Start Game", "Textures/LayerLab/Button01_Orange", "", {0.0f, 118.0f});
    SetShown(StartGameButton.Get(), false);
    // The click handlers capture a handle and test it, rather than a bare this, so a click that
    // outlives the panel does nothing.
    const Handle<SelectModePanel> self(this);
    RandomMatchButton->onClick.Subscribe([self] {
        if (self) {
            self->OnRandomMatchPressed();
        }
    });
    CreateRoomButton->onClick.Subscribe([self] {
        if (self) {
            self->OnCreateRoomPressed();
        }
    });
    StartGameButton->onClick.Subscribe([self] {
        if (self) {
            self->OnStartGamePressed();
        }
    });
    BuildCompactTextButton();
    BuildJoinByIdRow();
    BuildPublicRoomRow();
    CloseButton = MiscSprites::CreateCloseButton(content, [self] {
        if (self) {
            self->Hide();
        }
    });
}

// Cuts the tile's picture out of the shared atlas by the rectangle x, y, w, h and wires its click
// to the given mode. A region that fails to load still yields a working tile, only without a
// sprite.
Canvas::Button* SelectModePanel::BuildModeTile(Canvas::RectTransform* grid, const std::string& name, GameMode mode,
                                               float x, float y, float w, float h) {
    std::shared_ptr<Platform::Render::Sprite> sprite =
        MiscSprites::LoadAtlasRegion(MiscSprites::SelectModeAtlas, Platform::Engine::Rect{x, y, w, h});
    if (sprite != nullptr) {
        // The panel holds its own reference to the cut sprite until OnDestroy.
        _ownedModeSprites.push_back(sprite);
    }
    Canvas::Image* image = HNUIFactory::CreateImage(name, grid, sprite);
    image->raycastTarget = true;
    Canvas::Button* button = PressableButton(image);
    const Handle<SelectModePanel> self(this);
    button->onClick.Subscribe([self, mode] {
        if (self) {
            self->OnModeTilePressed(mode);
        }
    });
    // The slot is the mode's integer value, and SelectMode and ApplyModeVisibility look tiles up
    // the same way. The array has four slots and operator[] does not check, so the values must
    // stay within 0 to 3.
    _tiles[static_cast<int>(mode)] = &Canvas::RectTransform::Of(image->GetGameObject());
    return button;
}

// Covers the tile with a dark sheet, a lock and a hint. With no tile there is no overlay, LockPvp
// stays empty, and the tile handler then treats the mode as unlocked.
void SelectModePanel::BuildPvpLockOverlay(Canvas::RectTransform* tile) {
    if (tile == nullptr) {
        return;
    }
    Canvas::Image* overlay = HNUIFactory::CreateImage("Mode Lock", tile, nullptr, Color{0.0f, 0.0f, 0.0f, 0.78f});
    overlay->raycastTarget = true;
    Canvas::RectTransform* overlayRect = HNUIFactory::FullStretch(&Canvas::RectTransform::Of(overlay->GetGameObject()));
    Canvas::RectTransform* box = HNUIFactory::FullStretch(HNUIFactory::CreateRect("VBox", overlayRect));
    HNUIFactory::AddVLayout(&box->GetGameObject(), 8.0f, Canvas::Padding{8.0f, 8.0f, 30.0f, 8.0f},
                            Canvas::ChildAlignment::MiddleCenter, false);
    Canvas::Image* lock = HNUIFactory::CreateImage("Lock", box, HNUIAssets::LoadSprite("Textures/LayerLab/Pictoicon_Lock"));
    HNUIFactory::SetLayoutSize(lock, 110.0f, 110.0f);
    Canvas::Text* label = HNUIFactory::CreateText("Label", box, "Complete level 2\nto unlock this mode", 20.0f,
                                                  HNTheme::TextWhite, HNTheme::FontBlack());
    HNUIFactory::SetLayoutSize(label, 230.0f, 70.0f);
    // Kept so that SetPvpLocked can toggle the sheet and OnModeTilePressed can ask whether it is
    // up; no separate locked flag exists.
    LockPvp = &overlay->GetGameObject();
    overlay->GetGameObject().SetActive(false);
}

// Makes one of the large buttons: a sliced background with a centred row on top. The label is
// added before the icon and so comes first in the row.
Canvas::Button* SelectModePanel::BuildBottomButton(const std::string& name, const std::string& label,
                                                   const std::string& background, const std::string& icon,
                                                   Vector2 offset) {
    Canvas::RectTransform* rect = BottomAnchored(name, _content.Get(), {330.0f, 78.0f}, offset);
    Canvas::Image* image = SlicedImage(rect, background);
    Canvas::RectTransform* row = HNUIFactory::CreateRect("HBox", rect);
    row->Stretch(0.0f, 0.0f, 0.0f, 8.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Canvas::Text* text =
        HNUIFactory::CreateText("Label", row, label, 30.0f, HNTheme::TextWhite, HNTheme::FontBlack());
    text->wordWrap = false;
    ApplyTitleOutline(text);
    HNUIFactory::SetLayoutSize(text, -1.0f, 44.0f);
    // Start Game passes an empty icon path and gets the label alone.
    if (!icon.empty()) {
        Canvas::Image* iconImage = HNUIFactory::CreateImage("Icon", row, HNUIAssets::LoadSprite(icon));
        HNUIFactory::SetLayoutSize(iconImage, 30.0f, 30.0f);
    }
    return PressableButton(image);
}

void SelectModePanel::BuildCompactTextButton() {
    Canvas::RectTransform* rect = BottomAnchored("JoinByCode", _content.Get(), {300.0f, 46.0f}, {0.0f, 10.0f});
    auto* target = rect->GetGameObject().AddComponent<Canvas::Image>();
    // Fully transparent: the image is there to give the button a target graphic over the whole 300
    // by 46 area, while only the text is seen.
    target->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    Canvas::Text* text =
        HNUIFactory::CreateText("Label", rect, "Join by Code", 24.0f, HNTheme::TextWhite, HNTheme::FontBold());
    text->wordWrap = false;
    ApplyTitleOutline(text);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));
    JoinByCodeButton = PressableButton(target);
    const Handle<SelectModePanel> self(this);
    JoinByCodeButton->onClick.Subscribe([self] {
        if (self) {
            // Raises straight away without writing an intent, so whatever an earlier press wrote
            // stays in place.
            self->JoinByCodeRequested.Raise();
        }
    });
}

// Builds the id field and its button side by side: 340 + 8 + 140 takes 488 of the row's 500. The
// row spans 58 to 106 from the bottom, just under the button at 118.
void SelectModePanel::BuildJoinByIdRow() {
    Canvas::RectTransform* row = BottomAnchored("JoinByIdRow", _content.Get(), {500.0f, 48.0f}, {0.0f, 58.0f});
    HNUIFactory::AddHLayout(&row->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    HNUIFactory::InputFieldOptions options;
    options.fontSize = 18.0f;
    options.alignment = Canvas::TextAlignment::Left;
    options.inset = {12.0f, 6.0f};
    options.isPassword = false;
    options.textColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    Canvas::InputField* field = HNUIFactory::CreateInputField("JoinRoomField", row, "Paste room code\u2026", options);
    HNUIFactory::SetLayoutSize(field, 340.0f, 44.0f);
    JoinRoomIdInput = field;

    Canvas::RectTransform* buttonRect = HNUIFactory::CreateRect("JoinRoomBtn", row);
    HNUIFactory::SetLayoutSize(buttonRect, 140.0f, 44.0f);
    Canvas::Image* image = SlicedImage(buttonRect, "Textures/LayerLab/Button02_Blue");
    Canvas::Text* label =
        HNUIFactory::CreateText("Label", buttonRect, "Join Room", 20.0f, HNTheme::TextWhite, HNTheme::FontBlack());
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()));
    JoinByIdButton = PressableButton(image);
    const Handle<SelectModePanel> self(this);
    JoinByIdButton->onClick.Subscribe([self] {
        if (self) {
            self->OnJoinByIdPressed();
        }
    });
    // The row is kept as a game object so that ApplyModeVisibility can hide the field and the
    // button in one step.
    _joinByIdRow = &row->GetGameObject();
}

// Builds the Public Room checkbox, ticked but hidden; SetPublicRoomToggleVisible is what shows it.
// It sits 14 to 58 from the bottom, in the strip that Join by Code also uses (10 to 56).
void SelectModePanel::BuildPublicRoomRow() {
    Canvas::RectTransform* row = BottomAnchored("PublicRoom", _content.Get(), {240.0f, 44.0f}, {0.0f, 14.0f});
    HNUIFactory::AddHLayout(&row->GetGameObject(), 10.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            false);
    Canvas::Image* box = HNUIFactory::CreatePanel("Box", row, Color::White(), true, 8.0f);
    HNUIFactory::SetLayoutSize(box, 36.0f, 36.0f);
    Canvas::Image* check = HNUIFactory::CreateImage("Check", &Canvas::RectTransform::Of(box->GetGameObject()),
                                                    HNUISprites::RoundedRect(6.0f), HNTheme::Positive);
    check->type = Canvas::ImageType::Sliced;
    Canvas::RectTransform::Of(check->GetGameObject()).Stretch(7.0f, 7.0f, 7.0f, 7.0f);
    Canvas::Text* label =
        HNUIFactory::CreateText("Label", row, "Public Room", 26.0f, HNTheme::TextWhite, HNTheme::FontBold());
    HNUIFactory::SetLayoutSize(label, -1.0f, 36.0f);
    // The toggle sits on the row itself, with the box as its target and the check mark as the
    // graphic it switches.
    auto* toggle = row->GetGameObject().AddComponent<Canvas::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    // Ticks the box without running change listeners, so a hidden row still counts as public when
    // a room is created.
    toggle->SetIsOnWithoutNotify(true);
    IsPublicRoomToggle = toggle;
    _publicRoomRow = &row->GetGameObject();
    row->GetGameObject().SetActive(false);
}

void SelectModePanel::SelectMode(GameMode mode) {
    _selectedMode = mode;
    // Restyles every tile, not just the new one, which is how the previous selection loses its
    // highlight. The lock is not consulted here; OnModeTilePressed checks it before calling.
    for (int index = 0; index < static_cast<int>(_tiles.size()); ++index) {
        Canvas::RectTransform* tile = _tiles[index].Get();
        if (tile == nullptr) {
            continue;
        }
        const bool selected = index == static_cast<int>(mode);
        const float scale = selected ? SelectedTileScale : 1.0f;
        tile->GetTransform().SetLocalScale({scale, scale, 1.0f});
        if (auto* image = tile->GetGameObject().GetComponent<Canvas::Image>()) {
            // Only the alpha changes, so the tile keeps its tint.
            image->color.a = selected ? 1.0f : UnselectedTileAlpha;
        }
    }
    ApplyModeVisibility();
}

// Recomputes what shows from the mode and the custom-map flag. Singleplay swaps Create Room for
// Start Game and drops Random Match and the TwoVsTwo tile. The custom-map variant drops those last
// two in any mode, plus both ways of joining by code or id. The lock overlay and the Public Room
// row are left alone.
void SelectModePanel::ApplyModeVisibility() {
    const bool solo = LobbyMatchPolicy::IsModePickerSoloCommit(_selectedMode);
    SetShown(StartGameButton.Get(), solo);
    SetShown(CreateRoomButton.Get(), !solo);
    SetShown(RandomMatchButton.Get(), !solo && !_createMapMode);
    SetShown(_tiles[static_cast<int>(GameMode::TwoVsTwo)].Get(), !solo && !_createMapMode);
    SetShown(JoinByCodeButton.Get(), !_createMapMode);
    if (GameObject* row = _joinByIdRow.Get()) {
        row->SetActive(!_createMapMode);
    }
}

void SelectModePanel::SetPvpLocked(bool locked) {
    if (GameObject* overlay = LockPvp.Get()) {
        overlay->SetActive(locked);
    }
}

// Holds only until the next SelectMode, which works out both buttons again from the mode.
void SelectModePanel::ShowStartGameButton(bool show) {
    SetShown(StartGameButton.Get(), show);
    SetShown(CreateRoomButton.Get(), !show);
}

void SelectModePanel::SetPublicRoomToggleVisible(bool visible) {
    if (GameObject* row = _publicRoomRow.Get()) {
        row->SetActive(visible);
    }
}

void SelectModePanel::PrepareForCreateMap() {
    // Within this panel the LAN flag only feeds the log lines.
    IsLanMode = false;
    // Set before SelectMode, whose visibility pass reads it. Nothing in this class clears it, so
    // the panel keeps this variant for the rest of its life.
    _createMapMode = true;
    SelectMode(GameMode::TwoPlayers);
    // Writes a Host intent at once, before any click: label TwoPlayers, not versus, and public
    // because Resolve leaves isPublic at its default.
    SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::PrepareForCreateMap, _selectedMode, true));
    if (Canvas::Toggle* toggle = IsPublicRoomToggle.Get()) {
        // Brings the box in line with the public intent just written, again without notifying
        // listeners.
        toggle->SetIsOnWithoutNotify(true);
    }
    ApplyModeVisibility();
}

void SelectModePanel::SetBusy(bool busy) {
    // The list type is spelled out because the handles give Button, InputField and Toggle
    // pointers, which share only the Selectable base. A control added to the panel has to be added
    // here too, or it stays live while busy.
    for (Canvas::Selectable* control :
         std::initializer_list<Canvas::Selectable*>{SinglePlayerButton.Get(), TwoPlayersButton.Get(),
                                                    FourPlayersButton.Get(), TwoVsTwoButton.Get(),
                                                    CreateRoomButton.Get(), StartGameButton.Get(),
                                                    RandomMatchButton.Get(), JoinByCodeButton.Get(),
                                                    JoinByIdButton.Get(), CloseButton.Get(), JoinRoomIdInput.Get(),
                                                    IsPublicRoomToggle.Get()}) {
        if (control != nullptr) {
            // Only the controls are disabled. The public handlers do not look at the busy state,
            // so a direct call to one still runs.
            control->interactable = !busy;
        }
    }
}

void SelectModePanel::OnModeTilePressed(GameMode mode) {
    // A locked press ends here, before the selection, the analytics and the intent are touched;
    // the player only gets a toast.
    if (mode == GameMode::TwoVsTwo && LockPvp && LockPvp->ActiveSelf()) {
        Utils::Log("[SelectModePanel] PvP mode requires level 2 completion");
        Utils::SpawnNotification("PvP mode requires level 2 completion", ToastSeconds);
        return;
    }
    SelectMode(mode);
    const std::string label = SelectModeIntentRules::ModeLabel(mode);
    AnalyticsEvents::TrackModeSelected("story", label);
    // A tile press already commits a full intent, not just a highlight: FourPlayers writes a
    // public Host, Singleplay writes Solo. It comes before the raise so that subscribers read the
    // new mode's intent.
    SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::Tile, mode, true));
    ModeSelected.Raise(mode);
    // Logged after the raise, so the line shows the intent as the subscribers left it.
    Utils::Log("[SelectModePanel] Mode selected: " + label +
               " solo=" + (LobbySessionIntent::ResolveIsSingleplay() ? "True" : "False") +
               " intent=" + LobbySessionIntent::IntentName(LobbySessionIntent::Intent));
}

bool SelectModePanel::IsPublicToggleOn() const {
    const Canvas::Toggle* toggle = IsPublicRoomToggle.Get();
    // A missing toggle counts as public.
    return toggle == nullptr || toggle->IsOn();
}

void SelectModePanel::OnCreateRoomPressed() {
    // Read once, so the intent and the event carry the same answer.
    const bool isPublic = IsPublicToggleOn();
    CommitIntentForSelectedMode(isPublic, true);
    CreateRoomRequested.Raise(_selectedMode, isPublic);
}

// Differs from Create Room only in not reporting a lobby creation. The event still carries the
// checkbox value for Singleplay, although a Solo intent ignores it.
void SelectModePanel::OnStartGamePressed() {
    const bool isPublic = IsPublicToggleOn();
    CommitIntentForSelectedMode(isPublic, false);
    CreateRoomRequested.Raise(_selectedMode, isPublic);
}

// Writes the intent for the selected mode and raises nothing; the two callers raise
// CreateRoomRequested afterwards.
void SelectModePanel::CommitIntentForSelectedMode(bool isPublic, bool reportCreation) {
    const std::string label = SelectModeIntentRules::ModeLabel(_selectedMode);
    // The policy here and the Singleplay test in Resolve have to agree. If the policy called
    // another mode solo, the log would say solo while Resolve produced Host.
    if (LobbyMatchPolicy::IsModePickerSoloCommit(_selectedMode)) {
        SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::StartGame, _selectedMode, isPublic));
        Utils::Log("[SelectModePanel] Play commit \u2192 solo intent (product lobby by subscriber)");
        return;
    }
    // Solo has returned by now, so a single-player start is never reported as a lobby creation.
    if (reportCreation) {
        AnalyticsEvents::TrackLobbyCreateStarted(isPublic, label, "", 4);
    }
    // CreateRoom is passed for both callers, which changes nothing: Resolve treats it and
    // StartGame alike.
    SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::CreateRoom, _selectedMode, isPublic));
    Utils::Log("[SelectModePanel] Play commit \u2192 Host mode=" + label + " public=" + (isPublic ? "True" : "False") +
               " lan=" + (IsLanMode ? "True" : "False"));
}

void SelectModePanel::OnRandomMatchPressed() {
    // The button is hidden for solo modes, so this branch serves a direct call. Resolve turns the
    // action into a Solo write, and no join attempt is reported.
    if (LobbyMatchPolicy::IsModePickerSoloCommit(_selectedMode)) {
        SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::RandomMatch, _selectedMode, true));
        Utils::Log("[SelectModePanel] Random on Singleplay \u2192 solo 1-slot lobby");
    } else {
        AnalyticsEvents::TrackLobbyJoinAttempt("", "random");
        SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::RandomMatch, _selectedMode, true));
        Utils::Log(std::string("[SelectModePanel] Random Match pressed (lan=") + (IsLanMode ? "True" : "False") +
                   ") intent=JoinRandom");
    }
    // Raised for solo as well, so the subscriber must read the intent to tell a solo start from a
    // random join.
    RandomMatchRequested.Raise(_selectedMode);
}

void SelectModePanel::OnJoinByIdPressed() {
    const Canvas::InputField* field = JoinRoomIdInput.Get();
    // A missing field and a field of blanks both end up as an empty id, which is refused below
    // without an intent or an event.
    const std::string id = field != nullptr ? SelectModeIntentRules::Trim(field->GetText()) : std::string();
    if (id.empty()) {
        Utils::SpawnNotification("Paste a room code first", ToastSeconds);
        Utils::Log("[SelectModePanel] Join by id blocked \u2014 empty room code");
        return;
    }
    // Analytics and the log get the shortened id; the intent gets the full one.
    const std::string shortId = ProductLobbySession::ShortId(id);
    AnalyticsEvents::TrackLobbyJoinAttempt(shortId, "join_by_id_ui");
    SelectModeIntentRules::Apply(SelectModeIntentRules::Resolve(Action::JoinById, _selectedMode, true, id));
    Utils::Log("[SelectModePanel] Join Room pressed id=" + shortId + " mode=" +
               SelectModeIntentRules::ModeLabel(_selectedMode));
    // Raised although no tile was pressed, and ahead of the join event, so mode listeners are up
    // to date when the join begins.
    ModeSelected.Raise(_selectedMode);
    JoinByIdRequested.Raise();
}

// Drops the panel's references to the atlas cuts; a sprite that something else still holds lives
// on.
void SelectModePanel::OnDestroy() { _ownedModeSprites.clear(); }

}  // namespace HN::UI::Screens
