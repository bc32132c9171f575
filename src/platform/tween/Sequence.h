#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace Platform::Tween {

// Tweens and callbacks laid out on one timeline. Append places a tween after
// everything so far; Join places it beside the last appended one (same start);
// Insert places it at a time. A tween taken in stops playing on its own; its
// OnComplete runs when the timeline passes its end, and each callback runs once
// when the timeline reaches its time. The sequence's ease is ignored: each
// tween keeps its own.
class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    int ItemCount() const { return static_cast<int>(_items.size()); }

protected:
    Sequence() : Tween(0.0f) {}

    void Apply(float localTime, float eased) override;
    void OnRoundBegin() override;

private:
    struct Item {
        float start = 0.0f;
        TweenPtr tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    void Place(float start, const TweenPtr& tween);
    void Extend(float end);

    std::vector<Item> _items;  // kept in start order; equal starts in insertion order
    float _end = 0.0f;
    float _lastAppendStart = 0.0f;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Platform::Tween
