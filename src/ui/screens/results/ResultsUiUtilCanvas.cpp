// The canvas helpers of ResultsUiUtil: widgets and animations of the results
// screens built in code (the round summary and the final result screen).

#include <optional>

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/results/ResultsUiUtil.h"
#include "ui/toolkit/FullBleed.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNEase.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::Color;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;
using Platform::Tween::Tweens;

namespace {

// The resting scale the animations below end on, whatever scale the widget had before, so widgets
// passed to them should rest at 1.
constexpr Vector3 One{1.0f, 1.0f, 1.0f};

// Writes the whole rotation: a tilt around x and y is reset to 0 as well.
void SetRotationZ(Platform::Engine::Transform& transform, float degrees) {
    transform.SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace

std::shared_ptr<Platform::Render::Sprite> ResultsUiUtil::CharacterIcon(std::string_view characterId) {
    return HNUIAssets::CharacterIcon(characterId);
}

// Titles and the labels of CreateTexturedButton share this path, so changing the outline width or
// the shadow here changes both.
Canvas::Text* ResultsUiUtil::CreateTitleText(const std::string& name, Canvas::RectTransform* parent,
                                             const std::string& text, float size,
                                             Canvas::TextAlignment alignment) {
    return HNUIFactory::CreateOutlinedText(name, parent, text, size, TitleOutlineWidth, true, alignment);
}

Canvas::Image* ResultsUiUtil::CreateFullscreenBackground(Canvas::RectTransform* parent,
                                                         const std::string& spritePath) {
    Canvas::Image* background =
        HNUIFactory::CreateImage("Background", parent, HNUIAssets::LoadSprite(spritePath));
    // Simple with the aspect free lets the sprite fill a parent of any shape, distorted if need
    // be; a preserved aspect would leave bare strips.
    background->type = Canvas::ImageType::Simple;
    background->preserveAspect = false;
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(background->GetGameObject()));
    background->GetGameObject().AddComponent<FullBleed>();
    return background;
}

void ResultsUiUtil::CreateResultsBackdrop(Canvas::RectTransform* parent) {
    CreateFullscreenBackground(parent, BackdropFirstArt);
    CreateFullscreenBackground(parent, BackdropSecondArt);
}

Canvas::Button* ResultsUiUtil::CreateTexturedButton(const std::string& name, Canvas::RectTransform* parent,
                                                    const std::string& spritePath, const std::string& label,
                                                    float fontSize, std::function<void()> onPress) {
    Canvas::Image* image =
        HNUIFactory::CreateImage(name, parent, HNUIAssets::LoadSprite(spritePath), Color::White());
    Sliced(image);
    image->raycastTarget = true;
    auto* button = image->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = image;
    // An empty std::function is not subscribed: calling one would throw std::bad_function_call on
    // the first press.
    if (onPress) {
        button->onClick.Subscribe(std::move(onPress));
    }
    image->GetGameObject().AddComponent<HNButtonScale>();
    Canvas::Text* text =
        CreateTitleText("Label", &Canvas::RectTransform::Of(image->GetGameObject()), label, fontSize);
    Canvas::RectTransform* labelRect =
        HNUIFactory::FullStretch(&Canvas::RectTransform::Of(text->GetGameObject()));
    // Insets of 10 at the bottom and 6 at the top lift the label's centre by 2: on a button 100
    // high it spans 10 to 94, with its centre at 52.
    labelRect->SetOffsetMin({0.0f, 10.0f});
    labelRect->SetOffsetMax({0.0f, -6.0f});
    return button;
}

void ResultsUiUtil::SetNextButtonPending(Canvas::Button* button, Canvas::Text* label, bool pending) {
    if (button != nullptr) {
        button->interactable = !pending;
    }
    if (label != nullptr) {
        label->text = pending ? PendingLabel : ReadyLabel;
    }
}

void ResultsUiUtil::ApplyOutline(Canvas::Text* text, float width, bool shadow) {
    HNUIFactory::ApplyOutline(text, width, shadow);
}

void ResultsUiUtil::Sliced(Canvas::Image* image) {
    if (image != nullptr) {
        image->type = Canvas::ImageType::Sliced;
        image->preserveAspect = false;
    }
}

std::shared_ptr<Platform::Tween::Tween> ResultsUiUtil::StarPopIn(Canvas::Image* star) {
    if (star == nullptr) {
        return nullptr;
    }
    Platform::Engine::Transform& transform = star->GetTransform();
    // Hidden at once rather than at the first tick, so the star does not flash at full size before
    // the tween starts growing it from 0.
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    auto tween = Tweens::Scale(transform, One, StarPopInSeconds);
    // OutBack runs past 1 and comes back to it, which gives the pop. Unscaled time keeps it going
    // while the game's time scale is 0, and the link ties it to the star's object.
    tween->SetEase(Ease::OutBack);
    tween->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
    tween->SetLink(star->GetGameObject());
    return Platform::Tween::TweenDriver::Shared().Play(std::shared_ptr<Platform::Tween::Tween>(tween));
}

// Runs two things side by side from time 0: the count over the given duration, and a pulse that
// grows to 1.2 by 0.2 s and settles at 1 by 0.5 s. With a duration of 1 s the pulse is over
// halfway through the count.
std::shared_ptr<Platform::Tween::Sequence> ResultsUiUtil::CountUpSample(Canvas::Text* text,
                                                                        const std::string& sampleKey,
                                                                        int endValue, float duration,
                                                                        std::function<void(int)> onValue) {
    if (text == nullptr) {
        return nullptr;
    }
    // The callbacks hold a handle, not the raw pointer, because the text may be destroyed while
    // the sequence exists.
    Platform::Engine::Handle<Canvas::Text> label(text);
    // Shared by the counting callback and the completion callback, which each capture a copy of
    // the pointer. Empty until a value has been written.
    auto lastWritten = std::make_shared<std::optional<int>>();
    auto sequence = HNTween::NewSequence(text->GetGameObject(), true);
    auto count = Tweens::Count(0, endValue, duration, [label, sampleKey, lastWritten, onValue](int value) {
        if (Canvas::Text* target = label.Get()) {
            target->text = Loc::TrSample(sampleKey, {value});
        }
        *lastWritten = value;
        if (onValue) {
            onValue(value);
        }
    });
    count->SetEase(Ease::Linear);
    sequence->Insert(0.0f, count);
    Platform::Engine::Transform& transform = text->GetTransform();
    auto grow = Tweens::Scale(transform, {1.2f, 1.2f, 1.2f}, 0.2f);
    grow->SetEase(Ease::Linear);
    sequence->Insert(0.0f, grow);
    auto settle = Tweens::Scale(transform, One, 0.3f);
    settle->SetEase(Ease::Linear);
    sequence->Insert(0.2f, settle);
    sequence->OnComplete([label, sampleKey, endValue, lastWritten, onValue] {
        Canvas::Text* target = label.Get();
        if (target != nullptr) {
            target->GetTransform().SetLocalScale(One);
        }
        // Reports the final value just once: if the count already delivered 25 of 25, onValue is
        // not called again; if it stopped at 24, or never ran, 25 is delivered here.
        if (*lastWritten != endValue) {
            *lastWritten = endValue;
            if (onValue) {
                onValue(endValue);
            }
        }
        Loc::BindSample(target, sampleKey, {endValue});
    });
    return sequence;
}

// Three tracks start together and end together at 0.7 s: scale (0.3 + 0.4), rotation (0.2 + 0.2 +
// 0.3) and, with a tint, glow (0.2 + 0.5). Completion then sets the end state exactly, so it does
// not depend on where the last sampled step landed.
std::shared_ptr<Platform::Tween::Sequence> ResultsUiUtil::StarCelebrate(Canvas::Image* star,
                                                                        Canvas::Graphic* tint) {
    if (star == nullptr) {
        return nullptr;
    }
    // Read before the glow starts; both the fade back and the completion return to this colour.
    const Color remembered = tint != nullptr ? tint->color : Color::White();
    Platform::Engine::Transform& transform = star->GetTransform();
    Platform::Engine::Handle<Canvas::Image> starHandle(star);
    Platform::Engine::Handle<Canvas::Graphic> tintHandle(tint);
    auto sequence = HNTween::NewSequence(star->GetGameObject(), true);

    auto swell = Tweens::Scale(transform, {1.15f, 1.15f, 1.15f}, 0.3f);
    swell->SetEase([](float x) { return HNEase::OutElastic(x); });
    sequence->Insert(0.0f, swell);
    auto back = Tweens::Scale(transform, One, 0.4f);
    back->SetEase([](float x) { return HNEase::InOutElastic(x); });
    sequence->Insert(0.3f, back);

    // Explicit angles: blending Euler angles read back from the rotation would take the long way round.
    auto rotate = [starHandle](float from, float to, float seconds) {
        auto tween = Tweens::FloatFromTo(from, to, seconds, [starHandle](float degrees) {
            if (Canvas::Image* target = starHandle.Get()) {
                SetRotationZ(target->GetTransform(), degrees);
            }
        });
        tween->SetEase(Ease::Linear);
        return tween;
    };
    // The tilt goes from 0 to -45, on to 15 and back to 0. Each step must start at the angle and
    // the time where the one before ended, or the star would jump.
    sequence->Insert(0.0f, rotate(0.0f, -45.0f, 0.2f));
    sequence->Insert(0.2f, rotate(-45.0f, 15.0f, 0.2f));
    sequence->Insert(0.4f, rotate(15.0f, 0.0f, 0.3f));

    if (tint != nullptr) {
        // Keeping the remembered alpha stops a half transparent tint from turning opaque while it
        // glows.
        sequence->Insert(0.0f,
                         Canvas::CanvasTweens::ColorTo(*tint, Color{1.5f, 1.5f, 1.2f, remembered.a}, 0.2f));
        sequence->Insert(0.2f, Canvas::CanvasTweens::ColorTo(*tint, remembered, 0.5f));
    }
    // Star and tint are looked up separately, so one that was destroyed does not keep the other
    // from being reset.
    sequence->OnComplete([starHandle, tintHandle, remembered] {
        if (Canvas::Image* target = starHandle.Get()) {
            target->GetTransform().SetLocalScale(One);
            SetRotationZ(target->GetTransform(), 0.0f);
        }
        if (Canvas::Graphic* glow = tintHandle.Get()) {
            glow->color = remembered;
        }
    });
    return sequence;
}

}  // namespace HN::UI::Screens
