/*
 * Lays tweens and callbacks out on a timeline and plays them as one tween. The building methods
 * insert items sorted by start time and lengthen the duration to cover them. During play the Tween
 * base calls Apply with the time inside the current round; Apply moves each tween already reached
 * and fires due callbacks. Between rounds OnRoundBegin resets the items. Apply stops at the first
 * item that lies ahead, so it depends on the sorted order.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace Platform::Tween {

std::shared_ptr<Sequence> Sequence::Create() {
    // The constructor is protected, so std::make_shared cannot reach it.
    return std::shared_ptr<Sequence>(new Sequence());
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Noted before Place moves _end, so that a later Join starts beside this tween and not after
    // it.
    _lastAppendStart = _end;
    Place(_end, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(_lastAppendStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    Place(atSeconds > 0.0f ? atSeconds : 0.0f, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (seconds > 0.0f) {
        // An interval adds no item; it only moves the end that the next Append starts from.
        Extend(_end + seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_end, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Item item;
    item.start = atSeconds > 0.0f ? atSeconds : 0.0f;
    item.callback = std::move(callback);
    // upper_bound goes past items with the same start, so equal starts run in the order they were
    // added.
    const auto place = std::upper_bound(_items.begin(), _items.end(), item.start,
                                        [](float start, const Item& other) { return start < other.start; });
    _items.insert(place, std::move(item));
    Extend(atSeconds);
    return *this;
}

void Sequence::Place(float start, const TweenPtr& tween) {
    // A nested tween would be moved by two timelines, and a sequence inside itself would call
    // itself without end.
    if (tween == nullptr || tween.get() == this || tween->IsNested()) {
        Engine::Log::Warning("sequence: a missing, nested or self tween was not added");
        return;
    }
    if (tween->Loops() == InfiniteLoops) {
        // An endless tween would make the timeline endless; inside a sequence it plays one round.
        Engine::Log::Warning("sequence: an endless tween plays one round inside a sequence");
        tween->SetLoops(1);
    }
    tween->MarkNested();
    Item item;
    item.start = start;
    item.tween = tween;
    const auto place = std::upper_bound(_items.begin(), _items.end(), start,
                                        [](float s, const Item& other) { return s < other.start; });
    _items.insert(place, std::move(item));
    // The length is read once, here, with delay and loops included: two rounds of 1 s after a 0.5
    // s delay, placed at 1, end at 3.5. Changing the tween's delay or loops afterwards does not
    // move the end.
    Extend(start + tween->FullDuration());
}

void Sequence::Extend(float end) {
    if (end > _end) {
        _end = end;
        SetDuration(_end);
    }
}

void Sequence::Apply(float localTime, float eased) {
    (void)eased;
    for (Item& item : _items) {
        if (localTime < item.start) {
            break;
        }
        if (item.tween != nullptr) {
            // Also called for tweens already past their end; GoTo returns at once for those, so
            // their callbacks do not repeat.
            item.tween->GoTo(localTime - item.start);
            continue;
        }
        if (item.fired) {
            continue;
        }
        // Set before the call, so a callback that throws still counts as fired for this round.
        item.fired = true;
        try {
            if (item.callback) {
                item.callback();
            }
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("sequence callback failed: ") + error.what());
        } catch (...) {
            Engine::Log::Error("sequence callback failed with an unknown exception");
        }
        if (!IsActive()) {
            return;  // the callback killed the sequence
        }
    }
}

void Sequence::OnRoundBegin() {
    // Going back to the start: later tweens first, so the earliest one's
    // start value is what remains shown.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        it->fired = false;
        if (it->tween != nullptr) {
            // Rewind has to come first: GoTo ignores a tween that has ended. A tween with a delay
            // shows nothing at 0, because GoTo returns before applying a value.
            it->tween->Rewind();
            it->tween->GoTo(0.0f);
        }
    }
}

}  // namespace Platform::Tween
