// The value displays of the match HUD: clock, scores with their count-up and
// flash, the dash disc, versus layout, hurt flash and flying delivery scores.

#include <cmath>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/AnimatedScoreLabel.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/GameHudValueRules.h"
#include "ui/toolkit/HNTween.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;

namespace {

// Team scores are bare digits with no words to translate, so they use this as their formatter and
// skip the translation lookup.
std::string PlainInteger(int value) {
    return std::to_string(value);
}

}  // namespace

void GameHudScreen::SetTimeLeft(float seconds) {
    Canvas::Text* label = TimeLabel.Get();
    if (label == nullptr) {
        return;
    }
    // The text is compared before it is assigned, so calls within the same displayed second leave
    // the label untouched: 59.7 and then 59.2 both give 01:00.
    std::string text = GameHudValueRules::ClockText(seconds);
    if (label->text != text) {
        label->text = std::move(text);
    }
}

// ---------------------------------------------------------------- main score

void GameHudScreen::SetScore(int score) {
    // An equal score is a repeat only if the label already has the plain format. After a day score
    // of 30, a plain score of 30 must still go through to change the wording.
    if (ScoreLabel.Get() == nullptr || (_scoreInit && !_dayScoreFormat && _prevScore == score)) {
        return;
    }
    _dayScoreFormat = false;
    SetMainScore(score, [](int value) { return Hobnook::Core::Loc::Tr("Score: %d", {value}); });
}

void GameHudScreen::SetDayScore(int day, int maxDay, int score) {
    // The day and its maximum belong to the repeat check, since they can change while the score
    // does not: going from day 2/5 to day 3/5 at 30 points needs new text.
    if (ScoreLabel.Get() == nullptr || (_scoreInit && _dayScoreFormat && _prevScore == score &&
                                        _scoreDay == day && _scoreMaxDay == maxDay)) {
        return;
    }
    _dayScoreFormat = true;
    _scoreDay = day;
    _scoreMaxDay = maxDay;
    // The day values are captured by copy, so a count already running keeps its own wording if the
    // members change later.
    SetMainScore(score, [day, maxDay](int value) {
        return Hobnook::Core::Loc::Tr("Day %d/%d - Score: %d", {day, maxDay, value});
    });
}

// Expects a live ScoreLabel, which both callers check first. The first value is shown at once;
// later ones count up or down through AnimateScore and finish by running bindFinal.
void GameHudScreen::SetMainScore(int score, Formatter formatter) {
    Canvas::Text* label = ScoreLabel.Get();
    // Runs at the end of a count, when the label may already be destroyed, so it holds a handle
    // and checks it. It passes on a function that rebuilds the text, not a finished string.
    const auto bindFinal = [label = Ref<Canvas::Text>(label), formatter, score] {
        if (Canvas::Text* text = label.Get()) {
            Hobnook::Core::Loc::BindDynamic(text, [formatter, score] { return formatter(score); });
        }
    };
    // There is no earlier value to count from yet. Without this branch the first score, say 12,
    // would count up from the initial 0 and flash.
    if (!_scoreInit) {
        _scoreInit = true;
        _prevScore = score;
        bindFinal();
        return;
    }
    // The stored score moves to the new target straight away, not when the count ends. If 20 is
    // replaced by 25 halfway, the next count runs from 20 to 25, whatever number was on show.
    const int from = _prevScore;
    _prevScore = score;
    const std::optional<Color> flash = GameHudValueRules::FlashColor(from, score);
    // Has to come before AnimateScore. Settling the old count restores the label's colour;
    // otherwise the new count would record the flash colour as the normal one and leave it there
    // for good.
    StopAnim(_scoreAnim);
    if (IsActiveAndEnabled()) {
        // The white fallback is only a filler for the parameter: when there is no flash colour,
        // the flash argument is false and the colour is not applied.
        _scoreAnim = AnimateScore({label}, from, score, formatter, flash.has_value(),
                                  flash.value_or(Color::White()), bindFinal);
    } else {
        bindFinal();
    }
}

// ---------------------------------------------------------------- team scores

void GameHudScreen::SetBlueTeamScore(int score) {
    // Both teams share SetTeamScore and differ in the state passed by reference, so a blue change
    // cannot stop or restart the red count.
    SetTeamScore(score, _prevBlue, _blueInit, _blueAnim, BlueTeamScoreLabel.Get(), PvpBlueScoreLabel.Get());
}

void GameHudScreen::SetRedTeamScore(int score) {
    SetTeamScore(score, _prevRed, _redInit, _redAnim, RedTeamScoreLabel.Get(), PvpRedScoreLabel.Get());
}

void GameHudScreen::SetTeamScore(int score, int& previous, bool& initialised, ScoreAnim& anim,
                                 Canvas::Text* slotLabel, Canvas::Text* barLabel) {
    if (initialised && previous == score) {
        return;
    }
    std::vector<Ref<Canvas::Text>> labels;
    // Either label may be missing; whichever ones exist are collected and animated together.
    for (Canvas::Text* label : {slotLabel, barLabel}) {
        if (label != nullptr) {
            labels.emplace_back(label);
        }
    }
    // Returns before the state is touched, so a score that had nowhere to be shown is not recorded
    // and a later call still counts as the first.
    if (labels.empty()) {
        return;
    }
    if (!initialised) {
        initialised = true;
        previous = score;
        for (const auto& label : labels) {
            label->text = PlainInteger(score);
        }
        return;
    }
    const int from = previous;
    previous = score;
    const std::optional<Color> flash = GameHudValueRules::FlashColor(from, score);
    // As with the main score, the old count is settled first so that the labels have their normal
    // colour back when AnimateScore records it.
    StopAnim(anim);
    if (IsActiveAndEnabled()) {
        anim = AnimateScore(labels, from, score, &PlainInteger, flash.has_value(),
                            flash.value_or(Color::White()), nullptr);
    } else {
        for (const auto& label : labels) {
            label->text = PlainInteger(score);
        }
    }
}

// ---------------------------------------------------------------- count-up

GameHudScreen::ScoreAnim GameHudScreen::AnimateScore(std::vector<Ref<Canvas::Text>> labels, int from, int to,
                                                     Formatter formatter, bool flash, Color flashColor,
                                                     std::function<void()> onComplete) {
    // Held by shared pointer because the count callback and the settle function both use it after
    // AnimateScore has returned.
    struct Shared {
        std::vector<Ref<Canvas::Text>> labels;
        std::vector<Color> colours;
        bool settled = false;
    };
    auto shared = std::make_shared<Shared>();
    shared->labels = std::move(labels);
    for (const auto& label : shared->labels) {
        // A colour is stored for each label even without a flash, which keeps both lists the same
        // length and lets settle use one index for them.
        shared->colours.push_back(label->color);
        if (flash) {
            label->color = flashColor;
        }
    }
    // Runs once whichever way the count ends: completed, killed or settled by hand.
    auto settle = [shared, to, formatter, flash, onComplete = std::move(onComplete)] {
        if (shared->settled) {
            return;
        }
        shared->settled = true;
        for (std::size_t i = 0; i < shared->labels.size(); ++i) {
            if (Canvas::Text* label = shared->labels[i].Get()) {
                label->text = formatter(to);
                if (flash) {
                    label->color = shared->colours[i];
                }
            }
        }
        // Runs after the final text is written, so the main score's binding has the last word on
        // the label.
        if (onComplete) {
            onComplete();
        }
    };

    // Holds the last number written, so frames that land on the same integer do not format and
    // assign it again. It starts empty and not at 0, so a first value of 0 is still written.
    auto last = std::make_shared<std::optional<int>>();
    auto count =
        Platform::Tween::Tweens::Count(from, to, ScoreCountSeconds, [shared, last, formatter](int value) {
            if (last->has_value() && **last == value) {
                return;
            }
            *last = value;
            for (const auto& label : shared->labels) {
                if (Canvas::Text* text = label.Get()) {
                    text->text = formatter(value);
                }
            }
        });
    count->SetEase(Platform::Tween::Ease::OutQuart);
    ScoreAnim anim;
    anim.sequence = HNTween::NewSequence(GetGameObject(), true);
    anim.sequence->Insert(0.0f, count);
    // Completion, killing and StopAnim can each call settle for the same count; the settled flag
    // turns the later calls into no-ops.
    anim.sequence->OnComplete(settle);
    anim.sequence->OnKill(settle);
    anim.settle = settle;
    return anim;
}

// The count is killed first so that it cannot write an intermediate number after the final one.
// Settle is then called directly, so the end state does not depend on the kill callback, and an
// empty ScoreAnim passes through unharmed.
void GameHudScreen::StopAnim(ScoreAnim& anim) {
    if (anim.sequence != nullptr) {
        anim.sequence->Kill();
    }
    if (anim.settle) {
        anim.settle();
    }
    anim = ScoreAnim{};
}

void GameHudScreen::StopAllScoreAnims() {
    StopAnim(_scoreAnim);
    StopAnim(_blueAnim);
    StopAnim(_redAnim);
}

// ---------------------------------------------------------------- dash, versus, hurt

void GameHudScreen::SetDashCooldown(float progress, bool onCooldown) {
    if (Canvas::Image* fill = DashCooldownFill.Get()) {
        fill->SetFillAmount(GameHudValueRules::DashFill(progress, onCooldown));
    }
}

void GameHudScreen::SetPvpMode(bool isVersus) {
    for (Platform::Engine::GameObject* shownInVersus :
         {BlueTeamSlot.Get(), RedTeamSlot.Get(), PvpScoreParent.Get()}) {
        // Objects already in the right state are left alone, so repeated calls with the same mode
        // do not switch anything.
        if (shownInVersus != nullptr && shownInVersus->ActiveSelf() != isVersus) {
            shownInVersus->SetActive(isVersus);
        }
    }
    // The shared score must be visible exactly when versus is off, so a label whose active state
    // equals isVersus is in the wrong state. In versus mode an active label gives true == true and
    // is hidden.
    if (Canvas::Text* score = ScoreLabel.Get();
        score != nullptr && score->GetGameObject().ActiveSelf() == isVersus) {
        score->GetGameObject().SetActive(!isVersus);
    }
}

void GameHudScreen::SetHurtIntensity(float value) {
    if (_hurtMat != nullptr) {
        _hurtMat->SetFloat(HurtIntensityProperty, value);
    }
}

void GameHudScreen::PlayHurtFlash() {
    // Counted before the material check, so a request is recorded even when there is no vignette
    // to animate.
    ++_hurtFlashCount;
    if (_hurtMat == nullptr) {
        return;
    }
    // A running flash is stopped before the value is reset, so two sequences never write the
    // intensity against each other. A second hit restarts from 0.
    if (_hurtFlash != nullptr) {
        _hurtFlash->Kill();
    }
    SetHurtIntensity(0.0f);
    // The tween holds the material weakly, so it does not keep it alive; if the material goes
    // first, the remaining steps do nothing.
    std::weak_ptr<Platform::Render::Material> material = _hurtMat;
    const auto set = [material](float value) {
        if (const auto held = material.lock()) {
            held->SetFloat(HurtIntensityProperty, value);
        }
    };
    _hurtFlash = HNTween::NewSequence(GetGameObject(), true);
    _hurtFlash->Append(Platform::Tween::Tweens::FloatFromTo(0.0f, 1.0f, HurtRiseSeconds, set));
    _hurtFlash->Append(Platform::Tween::Tweens::FloatFromTo(1.0f, 0.0f, HurtFallSeconds, set));
}

// ---------------------------------------------------------------- flying scores

void GameHudScreen::OnDeliveryScore(int delta, Vector3 worldPosition, bool perfect, TeamType team) {
    // A zero delta has nothing to show, and a scene whose HudController draws its own interface
    // shows the points itself, so they would appear twice.
    if (delta == 0 || LegacyHudOwnsChrome()) {
        return;
    }
    // Used when there is no main camera: the middle of the width and 35 percent of the height, so
    // a 1500 x 700 screen gives (750, 245).
    Vector2 screenPoint(Canvas::Screen::Width() * 0.5f, Canvas::Screen::Height() * 0.35f);
    if (const Platform::Render::Camera* camera = Platform::Render::Camera::Main()) {
        const Vector3 projected = camera->WorldToScreenPoint(worldPosition);
        screenPoint = Vector2(projected.x, projected.y);
    }
    // The flying label is placed inside this screen, so the screen point is converted to the
    // root's local space. If that fails, the flight starts at the local origin and is not dropped.
    Canvas::RectTransform& root = Canvas::RectTransform::Of(GetGameObject());
    const Vector2 local = Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screenPoint)
                              .value_or(Vector2(0.0f, 0.0f));
    SpawnFlyingScore(delta, local, perfect, team);
}

void GameHudScreen::SpawnFlyingScore(int score, Vector2 start, bool perfect, TeamType team) {
    const Platform::Engine::GameObject* bar = PvpScoreParent.Get();
    // Tests the whole parent chain, not just the bar's own flag, so a bar inside a hidden parent
    // does not attract the score.
    const bool versusBar = bar != nullptr && bar->ActiveInHierarchy();
    Canvas::Text* target = nullptr;
    switch (GameHudValueRules::FlyingScoreTarget(versusBar, team)) {
        case GameHudValueRules::ScoreTarget::RedScore:
            target = PvpRedScoreLabel.Get();
            break;
        case GameHudValueRules::ScoreTarget::BlueScore:
            target = PvpBlueScoreLabel.Get();
            break;
        case GameHudValueRules::ScoreTarget::CoopScore:
            target = ScoreLabel.Get();
            break;
    }
    // Nothing is spawned when the chosen label is missing or hidden, as the flight would end at a
    // place the player cannot see.
    if (target == nullptr || !target->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    AnimatedScoreLabel::Spawn(Canvas::RectTransform::Of(GetGameObject()), score, start,
                              Canvas::RectTransform::Of(target->GetGameObject()), perfect);
}

}  // namespace HN::UI::Screens
