/*
 * Turns elapsed time into values for a derived class. Advance adds a step and passes the total to
 * GoTo, which takes off the delay, finds the current round, closes the rounds skipped over and
 * calls Apply with the time in the round and the eased progress. Each ending goes through Finish,
 * which runs the callbacks once. Callbacks and Apply may kill the tween, so _ended is checked
 * again after such calls. A sequence calls GoTo directly and so bypasses the pause check in
 * Advance.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/tween/EaseMath.h"

namespace Platform::Tween {
namespace {

// A very short round under a huge step would otherwise spin through millions
// of rounds in one frame; beyond this many the tween jumps to the current one.
constexpr int MaxRoundsPerStep = 1000;

}  // namespace

// Written as a "greater than" test so that NaN also becomes 0, as in SetDelay.
Tween::Tween(float duration) : _duration(duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // A custom curve takes precedence in EasedProgress, so it must be cleared for the named ease
    // to take effect.
    _customEase = nullptr;
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    _customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and zero is raised to one round.
    _loops = loops < 0 ? InfiniteLoops : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetTimeBase(TimeBase timeBase) {
    _timeBase = timeBase;
    return *this;
}

Tween& Tween::SetLink(const Engine::Object& owner) {
    _link = owner.Life();
    // The flag tells a tween that was never linked from one whose owner gave no life record; the
    // latter counts as broken.
    _linked = true;
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> lifeToken) {
    _lifeToken = std::move(lifeToken);
    // Needed because an empty weak_ptr also reports itself as expired, which would end tweens that
    // never had a token.
    _tokenLinked = true;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    _target = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

float Tween::FullDuration() const {
    if (_loops == InfiniteLoops) {
        return std::numeric_limits<float>::infinity();
    }
    // The delay counts once, before the first round: 0.5 s of delay and three rounds of 2 s make
    // 6.5 s.
    return _delay + _duration * static_cast<float>(_loops);
}

bool Tween::LinkBroken() const {
    return (_linked && (_link == nullptr || !_link->alive)) || (_tokenLinked && _lifeToken.expired());
}

void Tween::Kill(bool complete) {
    if (_ended) {
        return;
    }
    // An endless tween has no end to jump to, so it is just killed and OnComplete does not run.
    if (complete && _loops != InfiniteLoops) {
        // Reaching the end normally finishes the tween inside GoTo, with OnComplete and then
        // OnKill, hence the check that follows.
        GoTo(FullDuration());
        if (_ended) {
            return;
        }
    }
    Finish(false);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::Advance(float deltaSeconds) {
    if (_ended || _paused) {
        return;
    }
    if (LinkBroken()) {
        Finish(false);
        return;
    }
    if (!(deltaSeconds > 0.0f)) {
        deltaSeconds = 0.0f;  // NaN and negative steps move nothing
    }
    GoTo(_elapsed + deltaSeconds);
}

void Tween::GoTo(float elapsedSeconds) {
    if (_ended) {
        return;
    }
    // Keeps the callbacks below from freeing the tween under our feet.
    const std::shared_ptr<Tween> keepAlive = weak_from_this().lock();
    if (LinkBroken()) {
        // Checked here too, not only in Advance: a sequence moves its tweens
        // through GoTo, and their objects may die while it plays.
        Finish(false);
        return;
    }
    // Stored before the delay check, because Advance adds to it; otherwise the delay would never
    // run out.
    _elapsed = elapsedSeconds;
    if (elapsedSeconds < _delay) {
        return;
    }
    if (!_started) {
        // Rewind leaves this set, so OnStart runs once even when a looping sequence replays the
        // tween.
        _started = true;
        OnStart();
    }
    const float inRounds = elapsedSeconds - _delay;
    // An endless tween of zero length is not treated as endless: its total is 0, so it ends at
    // once and never reaches the division by _duration below.
    const bool endless = _loops == InfiniteLoops && _duration > 0.0f;
    const float total = _duration * static_cast<float>(_loops);
    if (!endless && inRounds >= total) {
        const int lastRound = _loops > 0 ? _loops - 1 : 0;
        FinishRoundsBefore(lastRound);
        if (_ended) {
            return;
        }
        // With Yoyo the odd rounds run backwards, counted from 0. Two rounds therefore end in
        // round 1, back at the start value.
        const bool backwards = _loopType == LoopType::Yoyo && lastRound % 2 == 1;
        const float endTime = backwards ? 0.0f : _duration;
        Apply(endTime, EasedProgress(backwards ? 0.0f : 1.0f));
        Invoke(_onUpdate, "update");
        Finish(true);
        return;
    }
    // With a delay of 0.5 and rounds of 2 s, 3 s elapsed leave 2.5 in rounds: round 1, local time
    // 0.5, or 1.5 when that round runs backwards.
    const int round = static_cast<int>(std::floor(inRounds / _duration));
    FinishRoundsBefore(round);
    if (_ended) {
        return;
    }
    float local = inRounds - static_cast<float>(round) * _duration;
    if (_loopType == LoopType::Yoyo && round % 2 == 1) {
        local = _duration - local;
    }
    Apply(local, EasedProgress(local / _duration));
    Invoke(_onUpdate, "update");
}

void Tween::FinishRoundsBefore(int round) {
    if (round - _round > MaxRoundsPerStep) {
        // Leaves exactly one round for the loop below, so the last one before the target is still
        // closed properly. The rounds jumped over get no Apply, and a sequence fires none of their
        // callbacks.
        _round = round - 1;
    }
    while (_round < round && !_ended) {
        const bool backwards = _loopType == LoopType::Yoyo && _round % 2 == 1;
        // Each round is brought to its end before the next begins, so a sequence can fire its last
        // items before OnRoundBegin resets them.
        Apply(backwards ? 0.0f : _duration, EasedProgress(backwards ? 0.0f : 1.0f));
        ++_round;
        OnRoundBegin();
    }
}

void Tween::Rewind() {
    // Makes an ended tween playable again from its first round; the settings and callbacks stay.
    _elapsed = 0.0f;
    _round = 0;
    _ended = false;
    _completed = false;
}

float Tween::EasedProgress(float progress) const {
    if (_customEase) {
        try {
            return _customEase(progress);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("tween ease curve failed: ") + error.what());
            // A failing curve falls back to linear progress for this call, so the tween goes on
            // moving.
            return progress;
        }
    }
    return EaseMath::Evaluate(_ease, progress);
}

void Tween::Finish(bool completed) {
    if (_ended) {
        return;
    }
    const std::shared_ptr<Tween> keepAlive = weak_from_this().lock();
    // Set before the callbacks, so a Kill or Complete called from inside them returns at once and
    // nothing runs twice.
    _ended = true;
    _completed = completed;
    if (completed) {
        Invoke(_onComplete, "complete");
    }
    // Runs for each kind of ending, after OnComplete when the tween completed.
    Invoke(_onKill, "kill");
}

void Tween::Invoke(const std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    // Exceptions stop here, so a failing callback cannot interrupt the step that called it or keep
    // OnKill from following OnComplete.
    try {
        callback();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("tween ") + what + " callback failed: " + error.what());
    } catch (...) {
        Engine::Log::Error(std::string("tween ") + what + " callback failed with an unknown exception");
    }
}

}  // namespace Platform::Tween
