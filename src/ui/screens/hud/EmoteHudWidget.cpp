/*
 * Builds and runs the HUD's emote button and the picker it opens. Ensure creates the button, its
 * icon, the cooldown wipe and the hidden picker once per screen; a click toggles the picker, and a
 * cell's click goes to Pick, which asks the active player for the emote and starts the cooldown if
 * it is accepted. Update moves the wipe, the icon's idle preview and, while open, the cells. All
 * timing is unscaled, so it goes on while the time scale is 0. Picker cells are made once from the
 * source in force at build time, while the button icon asks the current source.
 */
#include "ui/screens/hud/EmoteHudWidget.h"

#include <algorithm>
#include <cmath>

#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/hud/CatalogHudEmoteSource.h"
#include "ui/screens/hud/GameHudCommon.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Gameplay::Player::LocalCharacterControl;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;
using Platform::Tween::TimeBase;
using Platform::Tween::Tweens;

namespace {

// Borrowed, not owned: a source set here must stay alive as long as it is in use. Null means the
// shared catalogue.
const IHudEmoteSource* g_chosenSource = nullptr;

const IHudEmoteSource& Source() {
    return g_chosenSource != nullptr ? *g_chosenSource : CatalogHudEmoteSource::Shared();
}

// Held in a function so that it is created on first use, and returned by reference so that the
// setter can replace it. Empty means the engine's random numbers are used.
std::function<int(int)>& RandomPick() {
    static std::function<int(int)> pick;
    return pick;
}

constexpr Color CooldownTint{0.41f, 0.41f, 0.41f, 0.72f};
constexpr Color PickerColor{1.0f, 0.96f, 0.9f, 0.98f};

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

void PlayUiClick() {
    if (Hobnook::Gameplay::Feel::IFeelCuePlayer* audio = Hobnook::Gameplay::Feel::IFeelCuePlayer::Current()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::UiClick);
    }
}

// Time base and ease are set before the tween is handed to the driver. Delays and completion
// callbacks are set by the caller beforehand, since the tween is already playing on return.
template <typename T>
std::shared_ptr<T> Unscaled(std::shared_ptr<T> tween, Ease ease) {
    tween->SetTimeBase(TimeBase::Unscaled);
    tween->SetEase(ease);
    return Platform::Tween::TweenDriver::Shared().Play(std::move(tween));
}

Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

// A negative count from a source is treated as none, so loops and ranges built on it stay valid.
int EmoteCount() {
    return std::max(0, Source().Count());
}

// An id out of range gives an empty list without asking the source; callers take an empty list to
// mean nothing to show.
IHudEmoteSource::Frames FramesOf(int emoteId) {
    if (emoteId < 0 || emoteId >= EmoteCount()) {
        return {};
    }
    return Source().LoadFrames(emoteId);
}

}  // namespace

// ---------------------------------------------------------------- statics

void EmoteHudWidget::SetEmoteSource(const IHudEmoteSource* source) {
    g_chosenSource = source;
}

const IHudEmoteSource& EmoteHudWidget::EmoteSource() {
    return Source();
}

void EmoteHudWidget::SetRandomPick(std::function<int(int)> pick) {
    RandomPick() = std::move(pick);
}

// Affects later lookups only: a widget already built keeps the cells and frames it loaded from the
// earlier source.
void EmoteHudWidget::ResetStatics() {
    g_chosenSource = nullptr;
    RandomPick() = nullptr;
}

// Turns a time into a looping frame index: 1.25 s at 10 frames a second is 12.5, floored to 12,
// and with 8 frames that shows frame 4. Negative time counts as 0. The result is 0 for an empty
// list too, so callers must check for that before indexing.
int EmoteHudWidget::FrameAt(float elapsedSeconds, float fps, int frameCount) {
    if (frameCount <= 0) {
        return 0;
    }
    const float frames = std::max(0.0f, elapsedSeconds) * fps;
    // Converting an infinite or not-a-number value to int is undefined, so it is caught before the
    // cast.
    if (!std::isfinite(frames)) {
        return 0;
    }
    return static_cast<int>(std::floor(frames)) % frameCount;
}

// ---------------------------------------------------------------- build

EmoteHudWidget* EmoteHudWidget::Ensure(GameHudScreen* screen, Canvas::RectTransform* column) {
    if (screen == nullptr) {
        return nullptr;
    }
    // A repeated call returns the first widget before anything is touched, so the column is not
    // enlarged twice and no second picker appears.
    if (auto* existing = screen->GetComponentInChildren<EmoteHudWidget>(true)) {
        return existing;
    }
    Canvas::RectTransform& hudRoot = RectOf(*screen);
    // Without a column, one is made at the top right with room for just this button. A given
    // column is instead made taller by one button and one gap.
    const bool ownColumn = column == nullptr;
    if (ownColumn) {
        column = HNUIFactory::CreateRect("EmoteColumn", &hudRoot);
        column->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        column->SetPivot({1.0f, 1.0f});
        column->SetSizeDelta({ButtonSize, ButtonSize});
        column->SetAnchoredPosition({-47.0f, -313.0f});
    } else {
        const Platform::Engine::Vector2 size = column->SizeDelta();
        column->SetSizeDelta({size.x, size.y + ButtonSize + ColumnSpacing});
    }

    Canvas::Image* knob = GameHudCommon::CreateTextureImage(ButtonName, column, KnobSprite);
    knob->preserveAspect = true;
    knob->raycastTarget = true;
    Canvas::RectTransform& knobRect = RectOf(*knob);
    knobRect.SetSizeDelta({ButtonSize, ButtonSize});
    HNUIFactory::SetLayoutSize(knob, ButtonSize, ButtonSize);
    // The column made here has no layout component to place the knob, so the knob fills it.
    if (ownColumn) {
        HNUIFactory::FullStretch(&knobRect);
    }
    GameHudCommon::EnsureSoftDropShadow(knob);
    auto* widget = knob->GetGameObject().AddComponent<EmoteHudWidget>();
    auto* button = knob->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = knob;
    knob->GetGameObject().AddComponent<HNButtonScale>();
    widget->_button = button;

    Canvas::Image* icon = HNUIFactory::CreateImage("Icon", &knobRect);
    RectOf(*icon).Stretch(9.0f, 9.0f, 9.0f, 9.0f);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    widget->_buttonIcon = icon;

    // Uses the knob's own sprite, so the dark wipe has the same outline as the button beneath it.
    // It takes no raycasts; otherwise it would lie over the knob and catch its clicks.
    Canvas::Image* fill =
        HNUIFactory::CreateImage("CooldownFill", &knobRect, HNUIAssets::LoadSprite(KnobSprite), CooldownTint);
    HNUIFactory::FullStretch(&RectOf(*fill));
    fill->preserveAspect = true;
    fill->raycastTarget = false;
    fill->type = Canvas::ImageType::Filled;
    fill->fillMethod = Canvas::FillMethod::Radial360;
    fill->fillOrigin = Canvas::FillOrigin::Top;
    fill->fillClockwise = true;
    // Starts empty, meaning no cooldown. UpdateCooldown sets it to full after an accepted emote
    // and lets it run down.
    fill->SetFillAmount(0.0f);
    widget->_cooldownFill = fill;

    widget->BuildPicker(hudRoot);

    // The click handler holds a handle, so a click after the widget is gone does nothing.
    Platform::Engine::Handle<EmoteHudWidget> self(widget);
    button->onClick.Subscribe([self] {
        if (EmoteHudWidget* shown = self.Get()) {
            shown->Toggle();
        }
    });

    // Looks for the resting emote by key; if no key matches, emote 0 is taken. With an empty
    // source even that has no frames, and the icon is just switched off.
    int resting = 0;
    for (int id = 0; id < EmoteCount(); ++id) {
        if (Source().Key(id) == RestingEmoteKey) {
            resting = id;
            break;
        }
    }
    widget->SetIconEmote(resting);
    widget->_nextIdlePreview = Platform::Engine::Time::UnscaledTime() + FirstIdlePreviewAfter;
    return widget;
}

void EmoteHudWidget::BuildPicker(Canvas::RectTransform& hudRoot) {
    Platform::Engine::Handle<EmoteHudWidget> self(this);

    // An invisible full-screen button behind the picker: a click beside the picker lands here and
    // closes it. The image is fully transparent but must remain a raycast target to receive
    // clicks.
    Canvas::RectTransform* catcher = HNUIFactory::FullStretch(HNUIFactory::CreateRect(CatcherName, &hudRoot));
    auto* catcherImage = catcher->GetGameObject().AddComponent<Canvas::Image>();
    catcherImage->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    catcherImage->raycastTarget = true;
    auto* catcherButton = catcher->GetGameObject().AddComponent<Canvas::Button>();
    catcherButton->transition = Canvas::Transition::None;
    catcherButton->targetGraphic = catcherImage;
    catcherButton->onClick.Subscribe([self] {
        if (EmoteHudWidget* shown = self.Get()) {
            shown->Close();
        }
    });
    catcher->GetGameObject().SetActive(false);
    // Catcher and picker hang under the HUD root and not under this button, so the widget has to
    // hide and destroy them itself.
    _catcher = &catcher->GetGameObject();

    Canvas::Image* panel = HNUIFactory::CreatePanel(PickerName, &hudRoot, PickerColor, true, 25.0f);
    panel->raycastTarget = true;
    Canvas::RectTransform& picker = RectOf(*panel);
    picker.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    picker.SetPivot({1.0f, 1.0f});
    // Cells, the gaps between them and padding on both sides: three columns would need three
    // cells, two gaps and two paddings. The panel is square, so it has room for as many rows as
    // columns.
    const float side = Columns * CellSize + (Columns - 1) * CellGap + 2.0f * PickerPadding;
    picker.SetSizeDelta({side, side});
    picker.SetAnchoredPosition({-131.0f, -79.0f});
    _pickerGroup = HNTween::EnsureCanvasGroup(panel->GetGameObject());
    _picker = &picker;

    Canvas::RectTransform* grid = HNUIFactory::CreateRect("Grid", &picker);
    grid->Stretch(PickerPadding, PickerPadding, PickerPadding, PickerPadding);
    HNUIFactory::AddGrid(&grid->GetGameObject(), {CellSize, CellSize}, {CellGap, CellGap}, Columns);

    for (int id = 0; id < EmoteCount(); ++id) {
        Canvas::Image* cell = GameHudCommon::CreateTextureImage("Cell_" + Source().Key(id), grid, KnobSprite);
        cell->preserveAspect = true;
        cell->raycastTarget = true;
        auto* cellButton = cell->GetGameObject().AddComponent<Canvas::Button>();
        cellButton->targetGraphic = cell;
        cell->GetGameObject().AddComponent<HNButtonScale>();
        // The id is captured by value, as each cell's handler outlives the loop.
        cellButton->onClick.Subscribe([self, id] {
            if (EmoteHudWidget* shown = self.Get()) {
                shown->Pick(id);
            }
        });
        Canvas::Image* icon = HNUIFactory::CreateImage("Icon", &RectOf(*cell));
        RectOf(*icon).Stretch(8.0f, 8.0f, 8.0f, 8.0f);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        Frames frames = FramesOf(id);
        // A cell without a first picture shows only its knob, but it can still be clicked and
        // picked.
        if (frames.empty() || frames.front() == nullptr) {
            icon->SetEnabled(false);
        } else {
            HNUIAssets::SetSprite(*icon, frames.front());
        }
        // These four lists run in parallel with the emote id as index. Each pass must add to all
        // of them, even for an emote without frames, or UpdateCells would pair pictures with the
        // wrong cells.
        _cells.emplace_back(&RectOf(*cell));
        _cellIcons.emplace_back(icon);
        _cellFrames.push_back(std::move(frames));
        _cellShownFrame.push_back(0);
    }
    panel->GetGameObject().SetActive(false);
}

// The flag tells a null that was set, meaning there is no character, from never having been set,
// in which case Pick uses the main character control.
void EmoteHudWidget::SetLocalCharacters(LocalCharacterControl* characters) {
    _characters = characters;
    _charactersSet = true;
}

// ---------------------------------------------------------------- picker

void EmoteHudWidget::KillPickerTweens() {
    Platform::Tween::TweenManager& tweens = Platform::Tween::TweenDriver::Shared();
    if (Canvas::RectTransform* picker = _picker.Get()) {
        tweens.KillTarget(&picker->GetTransform());
    }
    if (Canvas::CanvasGroup* group = _pickerGroup.Get()) {
        tweens.KillTarget(group);
    }
    for (const auto& cell : _cells) {
        if (Canvas::RectTransform* rect = cell.Get()) {
            tweens.KillTarget(&rect->GetTransform());
        }
    }
}

void EmoteHudWidget::Open() {
    if (_open) {
        return;
    }
    // Each opening starts the previews afresh, from the cells' fixed offsets.
    _previewClock = 0.0f;
    _open = true;
    Canvas::RectTransform* picker = _picker.Get();
    if (GameObject* catcher = _catcher.Get()) {
        catcher->SetActive(true);
        // The catcher is brought to the front first and the picker after it, so the picker ends up
        // on top. The other way round the catcher would cover the cells and every click would
        // close the picker.
        catcher->GetTransform().SetAsLastSibling();
    }
    if (picker == nullptr) {
        return;
    }
    picker->GetGameObject().SetActive(true);
    picker->GetTransform().SetAsLastSibling();
    // Must come before the start values below, since a closing animation may still be running on
    // the same objects.
    KillPickerTweens();
    picker->GetTransform().SetLocalScale(Uniform(0.7f));
    if (Canvas::CanvasGroup* group = _pickerGroup.Get()) {
        group->SetAlpha(0.0f);
        Unscaled(Canvas::CanvasTweens::Fade(*group, 1.0f, 0.12f), Ease::Linear);
    }
    Unscaled(Tweens::Scale(picker->GetTransform(), Uniform(1.0f), 0.22f), Ease::OutBack);
    // Cells grow one after another, each 0.03 s later than the one before: cell 4 starts at 0.12 s
    // and is full size at 0.30 s. The scale is set to 0 right away, so a cell waiting for its turn
    // is not seen.
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        if (Canvas::RectTransform* cell = _cells[i].Get()) {
            cell->GetTransform().SetLocalScale(Uniform(0.0f));
            auto grow = Tweens::Scale(cell->GetTransform(), Uniform(1.0f), 0.18f);
            grow->SetDelay(static_cast<float>(i) * 0.03f);
            Unscaled(grow, Ease::OutBack);
        }
    }
    PlayUiClick();
}

void EmoteHudWidget::Close() {
    if (!_open) {
        return;
    }
    // Set before the tweens start, because the fade's completion looks at it. The catcher goes off
    // at once as well, so it blocks no clicks during the fade.
    _open = false;
    if (GameObject* catcher = _catcher.Get()) {
        catcher->SetActive(false);
    }
    KillPickerTweens();
    Canvas::RectTransform* picker = _picker.Get();
    if (picker == nullptr) {
        return;
    }
    Unscaled(Tweens::Scale(picker->GetTransform(), Uniform(0.7f), 0.12f), Ease::InQuad);
    Canvas::CanvasGroup* group = _pickerGroup.Get();
    if (group == nullptr) {
        // With no group there is no fade whose end could hide the picker, so it is hidden right
        // here.
        picker->GetGameObject().SetActive(false);
        return;
    }
    Platform::Engine::Handle<EmoteHudWidget> self(this);
    // The fade's end, not the scale's, hides the picker: at 0.1 s it finishes before the 0.12 s
    // shrink. The unfinished scale does not matter, as Open sets its own start value.
    auto fade = Canvas::CanvasTweens::Fade(*group, 0.0f, 0.1f);
    fade->OnComplete([self] {
        EmoteHudWidget* widget = self.Get();
        // Checked again on completion, so that a picker reopened in the meantime is not hidden.
        if (widget != nullptr && !widget->_open) {
            if (Canvas::RectTransform* shown = widget->_picker.Get()) {
                shown->GetGameObject().SetActive(false);
            }
        }
    });
    Unscaled(fade, Ease::Linear);
}

void EmoteHudWidget::Toggle() {
    if (_open) {
        Close();
    } else {
        Open();
    }
}

void EmoteHudWidget::Pick(int emoteId) {
    LocalCharacterControl* characters = _charactersSet ? _characters : &LocalCharacterControl::Main();
    Hobnook::Gameplay::Player::PlayerController* active =
        characters != nullptr ? characters->Active() : nullptr;
    // With nobody to perform the emote the picker shakes sideways and stays open; no cooldown
    // starts and the icon is unchanged.
    if (active == nullptr) {
        if (Canvas::RectTransform* picker = _picker.Get()) {
            Platform::Tween::TweenDriver::Shared().KillTarget(&picker->GetTransform());
            Unscaled(
                Tweens::PunchPosition(picker->GetTransform(), Vector3(8.0f, 0.0f, 0.0f), 0.25f, 12, 0.6f),
                Ease::Default);
        }
        return;
    }
    // A refused request still clicks and closes the picker, but it leaves the button, the cooldown
    // and the icon as they were.
    const bool accepted = active->RequestEmote(emoteId);
    PlayUiClick();
    if (accepted) {
        const float now = Platform::Engine::Time::UnscaledTime();
        // Update hands the button back once this time has passed. The button is disabled here
        // because the picker could otherwise be opened again during the wipe.
        _cooldownUntil = now + SendCooldown;
        if (Canvas::Button* button = _button.Get()) {
            button->interactable = false;
        }
        SetIconEmote(emoteId);
        // Ends a running preview, whose start time belonged to the previous icon's frames, and
        // puts the next one a full interval away so that the chosen emote stays on the button.
        _idlePreviewStart = -1.0f;
        _nextIdlePreview = now + IdlePreviewEvery;
    }
    Close();
}

// ---------------------------------------------------------------- icon

void EmoteHudWidget::SetIconEmote(int emoteId) {
    _iconEmote = emoteId;
    _iconFrames = FramesOf(emoteId);
    ShowIconFrame(0);
}

void EmoteHudWidget::ShowIconFrame(int frame) {
    Canvas::Image* icon = _buttonIcon.Get();
    if (icon == nullptr) {
        return;
    }
    // Any missing frame hides the image; the next valid one turns it on again below.
    if (_iconFrames.empty() || frame < 0 || frame >= static_cast<int>(_iconFrames.size()) ||
        _iconFrames[static_cast<std::size_t>(frame)] == nullptr) {
        icon->SetEnabled(false);
        return;
    }
    HNUIAssets::SetSprite(*icon, _iconFrames[static_cast<std::size_t>(frame)]);
    icon->SetEnabled(true);
}

// ---------------------------------------------------------------- frames

void EmoteHudWidget::Update() {
    const float now = Platform::Engine::Time::UnscaledTime();
    UpdateCooldown(now);
    UpdateIdlePreview(now);
    if (_open) {
        _previewClock += Platform::Engine::Time::UnscaledDeltaTime();
        UpdateCells();
    }
}

void EmoteHudWidget::UpdateCooldown(float now) {
    const float remaining = _cooldownUntil - now;
    // The share of the cooldown still to run: halfway through, the wipe covers half the button. It
    // is written only when it changes, so an idle button is not touched each frame.
    const float fill = remaining > 0.0f ? std::clamp(remaining / SendCooldown, 0.0f, 1.0f) : 0.0f;
    if (Canvas::Image* wipe = _cooldownFill.Get(); wipe != nullptr && wipe->FillAmount() != fill) {
        wipe->SetFillAmount(fill);
    }
    if (remaining <= 0.0f) {
        if (Canvas::Button* button = _button.Get(); button != nullptr && !button->interactable) {
            button->interactable = true;
        }
    }
}

// Either plays the current preview or waits for the next; a start time of -1 means none is
// playing. A preview runs through its frames once, count / ButtonPreviewFps seconds, and then
// rests on frame 0.
void EmoteHudWidget::UpdateIdlePreview(float now) {
    if (_idlePreviewStart >= 0.0f) {
        const int count = static_cast<int>(_iconFrames.size());
        const float elapsed = now - _idlePreviewStart;
        if (count == 0 || elapsed >= static_cast<float>(count) / ButtonPreviewFps) {
            _idlePreviewStart = -1.0f;
            ShowIconFrame(0);
        } else {
            ShowIconFrame(FrameAt(elapsed, ButtonPreviewFps, count));
        }
        return;
    }
    // An open picker only holds back new previews; one already playing is handled above and runs
    // to its end.
    if (_open || now < _nextIdlePreview) {
        return;
    }
    // Moved on before the source is looked at, so an empty source is asked again after a full
    // interval and not on every frame.
    _nextIdlePreview = now + IdlePreviewEvery;
    const int count = EmoteCount();
    if (count <= 0) {
        return;
    }
    int picked = RandomPick() ? RandomPick()(count) : Platform::Engine::Random::Range(0, count);
    // A pick function that was set from outside may return anything: -1 becomes 0, and count
    // becomes count - 1.
    picked = std::clamp(picked, 0, count - 1);
    SetIconEmote(picked);
    if (!_iconFrames.empty()) {
        _idlePreviewStart = now;
    }
}

void EmoteHudWidget::UpdateCells() {
    for (std::size_t i = 0; i < _cellFrames.size(); ++i) {
        const Frames& frames = _cellFrames[i];
        Canvas::Image* icon = _cellIcons[i].Get();
        if (frames.empty() || icon == nullptr) {
            continue;
        }
        // Each cell is 0.13 s ahead of the one before, so they do not all move in step; cell 3
        // shows the picture for 0.39 s when the clock is at 0.
        const int frame = FrameAt(static_cast<float>(i) * 0.13f + _previewClock, PreviewFps,
                                  static_cast<int>(frames.size()));
        // The sprite is set only when the frame changes. A gap in the frames keeps the last good
        // picture, and the remembered index stays with it.
        if (frame != _cellShownFrame[i] && frames[static_cast<std::size_t>(frame)] != nullptr) {
            _cellShownFrame[i] = frame;
            HNUIAssets::SetSprite(*icon, frames[static_cast<std::size_t>(frame)]);
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void EmoteHudWidget::OnDisable() {
    Close();
}

// Tweens go first, while their targets still exist. Both objects are then destroyed explicitly,
// because removing the button does not take them along.
void EmoteHudWidget::OnDestroy() {
    KillPickerTweens();
    if (Canvas::RectTransform* picker = _picker.Get()) {
        Platform::Engine::Object::Destroy(&picker->GetGameObject());
    }
    if (GameObject* catcher = _catcher.Get()) {
        Platform::Engine::Object::Destroy(catcher);
    }
}

}  // namespace HN::UI::Screens
