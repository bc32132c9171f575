#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/eos/EosWorld.h"
#include "platform/eos/IEosBackend.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

// A back end in the same process: one session of a shared EosWorld. Many
// platforms over one world are many devices in one test, deterministic
// and ticked by the test. What the world sends waits for the platform's
// next tick (or longer, when a test delays or holds delivery), so no
// callback ever runs inside the call that caused it.
class InProcessBackend : public IEosBackend {
public:
    explicit InProcessBackend(EosWorld& world);
    ~InProcessBackend() override;
    InProcessBackend(const InProcessBackend&) = delete;
    InProcessBackend& operator=(const InProcessBackend&) = delete;

    bool Send(std::string text) override;
    // Each call is one tick: hands over what became due.
    std::vector<std::string> Poll() override;
    bool WaitForIncoming(std::chrono::milliseconds timeout) override;
    bool IsConnected() const override;

    // Test hooks.
    // Messages from the world wait this many extra ticks.
    void SetDeliveryDelayTicks(int ticks);
    // While held nothing is delivered; released messages keep their order.
    void HoldDelivery(bool hold);
    // The next request of that kind ("lobby.join", ...) is answered with the
    // code and never reaches the world.
    void ScriptResult(const std::string& kind, Result result);
    // The next request of that kind reaches the world, but its answer is
    // lost: the platform's callback never comes (for time-out roads).
    void DropNextAnswer(const std::string& kind);
    // The next request of that kind reaches the world, but its answer waits
    // until ReleaseHeldAnswers (an answer that comes after the caller gave up).
    void HoldNextAnswer(const std::string& kind);
    // Held answers are delivered at the next tick, in the order they came.
    void ReleaseHeldAnswers();
    std::size_t HeldAnswerCount() const;
    // The next request of that kind makes the call that sends it throw, as
    // the services' calls may; the request goes nowhere and never answers.
    void ThrowOnNextRequest(const std::string& kind);
    // Delivers a message as if the world had sent it: a notification the
    // world would not make by itself (a voice room dropping, a participant
    // starting to speak).
    void InjectMessage(std::string text);
    // The link drops: the world sees the session close, the platform gets
    // the lost notice, and later requests fail with NoConnection.
    void Disconnect();

private:
    struct Incoming {
        std::string Text;
        long long DueTick = 0;
    };

    void Deliver(std::string text);
    // Queues a message from the world, unless its answer is dropped or held.
    void QueueLocked(std::string text);

    EosWorld& _world;
    EosWorld::SessionId _session = 0;
    mutable std::mutex _mutex;
    std::deque<Incoming> _incoming;
    std::multimap<std::string, Result> _scripted;
    std::multiset<std::string> _dropAnswers;
    std::set<std::string> _droppedIds;  // request ids whose answers are dropped
    std::multiset<std::string> _holdAnswers;
    std::set<std::string> _heldIds;  // request ids whose answers are held
    std::vector<std::string> _heldAnswers;
    std::multiset<std::string> _throwOn;
    long long _tick = 0;
    int _delayTicks = 0;
    bool _held = false;
    bool _connected = true;
};

}  // namespace Platform::Eos
