#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace Platform::Tween {

// Which clock moves a tween: the game clock (stops when the time scale is 0)
// or real time (keeps running under a paused game).
enum class TimeBase : int { Scaled = 0, Unscaled = 1 };

// How a looping tween starts its next round: from the start again, or backwards.
enum class LoopType : int { Restart = 0, Yoyo = 1 };

// A timed change played by a TweenManager: a delay, then `loops` rounds of
// `Duration()` seconds. A tween ends in one of two ways:
//   completed  it reached its end: OnComplete, then OnKill run;
//   killed     Kill() (or its linked object died) stopped it early: OnKill
//              runs, OnComplete never does.
// Either way it is no longer active and its manager drops it. Callbacks that
// throw are logged and the tween goes on. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int InfiniteLoops = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings (chainable) ----
    Tween& SetEase(Ease ease);
    // A curve of our own: progress 0..1 in, eased progress out.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // InfiniteLoops for ever
    Tween& SetTimeBase(TimeBase timeBase);
    // Ties the tween's life to an engine object: once it is destroyed the
    // tween is killed (without completing) at its next step.
    Tween& SetLink(const Engine::Object& owner);
    // The same for owners that are not engine objects (document elements):
    // the tween dies once the token has expired.
    Tween& SetLink(std::weak_ptr<const void> lifeToken);
    // Any identity (usually the tweened object) for TweenManager::KillTarget.
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // ---- state ----
    // Neither completed nor killed.
    bool IsActive() const { return !_ended; }
    // Active and not paused.
    bool IsPlaying() const { return !_ended && !_paused; }
    bool IsComplete() const { return _completed; }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    // Delay plus every round; infinite for endless loops.
    float FullDuration() const;
    float Elapsed() const { return _elapsed; }
    TimeBase GetTimeBase() const { return _timeBase; }
    const void* Target() const { return _target; }
    bool IsNested() const { return _nested; }
    // The linked object is gone.
    bool LinkBroken() const;

    // ---- control ----
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    // Stops the tween where it is. With complete, it first jumps to its end
    // and completes (OnComplete runs); endless loops cannot complete and are
    // simply killed.
    void Kill(bool complete = false);
    // Jumps to the end and completes.
    void Complete();

    // Moves the tween's own clock by deltaSeconds (a manager or a sequence calls this).
    void Advance(float deltaSeconds);
    // Puts the tween at elapsed seconds since it began (delay included),
    // firing what lies between; it only moves forward within a round.
    void GoTo(float elapsedSeconds);

    // For a sequence taking this tween in: it no longer plays on its own.
    void MarkNested() { _nested = true; }
    // Back to the beginning without capturing start values again (loops of a sequence).
    void Rewind();

protected:
    explicit Tween(float duration);

    // Called once, when the delay has passed: capture start values here.
    virtual void OnStart() {}
    // Show the state at localTime (0..Duration()) within the current round;
    // eased is the tween's curve applied to localTime / Duration().
    virtual void Apply(float localTime, float eased) = 0;
    // A new round begins (loops only).
    virtual void OnRoundBegin() {}
    void SetDuration(float duration) { _duration = duration; }

private:
    float EasedProgress(float progress) const;
    // Ends each round before `round` in turn, so a sequence's loops all fire.
    void FinishRoundsBefore(int round);
    void Finish(bool completed);
    static void Invoke(const std::function<void()>& callback, const char* what);

    float _duration = 0.0f;
    float _delay = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Default;
    std::function<float(float)> _customEase;
    TimeBase _timeBase = TimeBase::Scaled;
    std::shared_ptr<Engine::ObjectLife> _link;
    bool _linked = false;
    std::weak_ptr<const void> _lifeToken;
    bool _tokenLinked = false;
    const void* _target = nullptr;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    std::function<void()> _onUpdate;

    float _elapsed = 0.0f;
    int _round = 0;
    bool _started = false;
    bool _paused = false;
    bool _ended = false;
    bool _completed = false;
    bool _nested = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Platform::Tween
