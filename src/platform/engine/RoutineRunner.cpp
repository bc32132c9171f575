/*
 * Keeps started coroutines in a list and resumes those whose waits are over, in start order. Start
 * and ResumeReady both go through Advance, which tests the wait kept on the innermost promise,
 * resumes that coroutine and hands an ended routine to Finish. Finish destroys the coroutine but
 * leaves its entry in the list; Sweep erases it once no pass is under way. That split lets a
 * routine, or its cleanup, start and stop others while loops over _entries are running: _passDepth
 * counts the nested passes, and only the outermost one sweeps.
 */
#include "platform/engine/RoutineRunner.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Platform::Engine {

namespace {

using Promise = Routine::promise_type;
using Coroutine = Routine::CoroutineHandle;

// The routine that actually waits: the innermost nested routine still running.
Coroutine Innermost(Coroutine top) {
    // With A awaiting B and B awaiting C, this returns C. Once C is done it returns B, whose wait
    // is still Nested and so counts as ready in Advance.
    Coroutine current = top;
    while (current.promise().wait == Routine::WaitKind::Nested && current.promise().nested &&
           !current.promise().nested.done()) {
        current = current.promise().nested;
    }
    return current;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = ++_lastId;
    entry->host = host;
    entry->hasHost = host != nullptr;
    entry->routine = std::move(routine);
    // The entry has its own heap block, so this reference holds even if the first step starts more
    // routines and _entries reallocates.
    Entry& started = *entry;
    const std::uint64_t id = started.id;
    _entries.push_back(std::move(entry));
    // The first step runs at once, like the rest of the caller's code.
    started.routine.Coroutine().promise().wait = Routine::WaitKind::None;
    ++_passDepth;
    Advance(started);
    --_passDepth;
    // A routine that ended in its first step is swept here: read nothing of it after.
    if (_passDepth == 0) {
        Sweep();
    }
    return {id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    ++_passDepth;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (entry.id == handle.id && !entry.finished) {
            // A coroutine can't be destroyed while it is executing, so a running one is only
            // marked; Advance finishes it when control comes back from resume.
            if (entry.running) {
                entry.stopRequested = true;
            } else {
                Finish(entry);
            }
            break;
        }
    }
    --_passDepth;
    if (_passDepth == 0) {
        Sweep();
    }
}

void RoutineRunner::StopAll(const Component* host) {
    ++_passDepth;
    // Fixed before the loop: a routine that a cleanup starts for the same host lies past count and
    // keeps running.
    const int count = static_cast<int>(_entries.size());
    for (int i = 0; i < count; ++i) {
        Entry& entry = *_entries[static_cast<size_t>(i)];
        if (entry.hasHost && entry.host.Raw() == host && !entry.finished) {
            if (entry.running) {
                entry.stopRequested = true;
            } else {
                Finish(entry);
            }
        }
    }
    --_passDepth;
    if (_passDepth == 0) {
        Sweep();
    }
}

void RoutineRunner::StopEverything() {
    ++_passDepth;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i]->finished && !_entries[i]->running) {
            Finish(*_entries[i]);
        }
    }
    --_passDepth;
    if (_passDepth == 0) {
        Sweep();
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& entry : _entries) {
        if (entry->id == handle.id) {
            return !entry->finished;
        }
    }
    return false;
}

int RoutineRunner::RunningCount() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) { return !entry->finished; }));
}

void RoutineRunner::ResumeReady() {
    ++_passDepth;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.finished) {
            continue;
        }
        // It had a host, and the host is gone. Without hasHost, a routine started with no host
        // would look the same and be ended here.
        if (entry.hasHost && !entry.host) {
            Finish(entry);
            continue;
        }
        Advance(entry);
    }
    --_passDepth;
    if (_passDepth == 0) {
        Sweep();
    }
}

void RoutineRunner::Advance(Entry& entry) {
    const Coroutine top = entry.routine.Coroutine();
    entry.running = true;
    // One turn resumes one coroutine. A nested child that ends keeps the loop going, so its parent
    // continues in the same frame: if C ends inside B inside A, B and then A can run on in this
    // pass.
    while (!entry.stopRequested && !top.done()) {
        const Coroutine current = Innermost(top);
        Promise& promise = current.promise();
        const int frame = Time::FrameCount();
        bool ready = false;
        try {
            switch (promise.wait) {
                case Routine::WaitKind::None:
                    ready = true;
                    break;
                case Routine::WaitKind::NextFrame:
                    ready = frame > promise.yieldFrame;
                    break;
                case Routine::WaitKind::GameTime:
                    ready = frame > promise.yieldFrame && Time::TimeAsDouble() >= promise.until;
                    break;
                case Routine::WaitKind::RealTime:
                    ready = frame > promise.yieldFrame && Time::RealtimeSinceStartup() >= promise.until;
                    break;
                case Routine::WaitKind::Until:
                    ready = frame > promise.yieldFrame && (!promise.predicate || promise.predicate());
                    break;
                case Routine::WaitKind::OtherRoutine:
                    ready = frame > promise.yieldFrame && !IsRunning({promise.otherRoutine});
                    break;
                case Routine::WaitKind::Nested:
                    ready = true;  // Innermost stops here only once the nested routine has ended
                    break;
            }
        } catch (const std::exception& error) {
            Log::Error(std::string("routine wait condition failed: ") + error.what());
            entry.stopRequested = true;
            break;
        }
        if (!ready) {
            break;
        }
        // Cleared before resume, because the coroutine may set its next wait and predicate during
        // that call.
        promise.wait = Routine::WaitKind::None;
        promise.predicate = nullptr;
        current.resume();
        // A nested routine that just ended hands straight back to its parent;
        // anything else has reached its next wait.
        if (!current.done() || current == top) {
            break;
        }
    }
    entry.running = false;
    // The error is read while the promise still exists; Finish destroys it. Only the top routine's
    // error is logged here, since a nested one is rethrown at its parent's co_await.
    if (top.done()) {
        if (top.promise().error) {
            const std::string host =
                entry.hasHost && entry.host ? " of " + entry.host->Name() : std::string();
            Log::Error("routine" + host + " failed: " + Describe(top.promise().error));
        }
        Finish(entry);
    } else if (entry.stopRequested) {
        Finish(entry);
    }
}

void RoutineRunner::Finish(Entry& entry) {
    // Set first, so that Stop, StopAll or IsRunning called from the cleanup sees this routine as
    // ended and doesn't finish it twice.
    entry.finished = true;
    // Destroying the coroutine runs its cleanup, which may start or stop other routines.
    Routine dying = std::move(entry.routine);
    (void)dying;
}

void RoutineRunner::Sweep() {
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) { return entry->finished; });
}

}  // namespace Platform::Engine
