#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Platform::Engine {

// Which object took each recent version number of a counter shared by many
// objects, kept by the number modulo Size: lets a cache of many objects find
// the few that changed since it last looked instead of looking at all. One
// log serves every thread; a slot not yet written, or written over since,
// makes the reader give up rather than miss a name. Names may be of objects
// destroyed since: callers compare them, never follow them.
template <typename T, std::uint64_t Size>
class RecentChangeLog {
public:
    // Each slot is written as a sequence lock: "busy" first, then the name, then the number.
    void Record(const T* changed, std::uint64_t version) {
        Slot& slot = _slots[version % Size];
        slot.version.store(Busy, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        slot.name.store(changed, std::memory_order_relaxed);
        slot.version.store(version, std::memory_order_release);
    }

    // Adds the names of the numbers after `after` up to latest; false, adding
    // nothing useful, when one of them cannot be read back.
    bool Since(std::uint64_t after, std::uint64_t latest, std::vector<const T*>& changed) const {
        if (latest <= after) {
            return true;
        }
        if (latest - after > Size) {
            return false;
        }
        for (std::uint64_t version = after + 1; version <= latest; ++version) {
            const Slot& slot = _slots[version % Size];
            if (slot.version.load(std::memory_order_acquire) != version) {
                return false;
            }
            const T* name = slot.name.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (slot.version.load(std::memory_order_relaxed) != version) {
                return false;
            }
            changed.push_back(name);
        }
        return true;
    }

private:
    static constexpr std::uint64_t Busy = 0;  // numbers start at 1
    struct Slot {
        std::atomic<std::uint64_t> version{Busy};
        std::atomic<const T*> name{nullptr};
    };
    std::array<Slot, Size> _slots{};
};

}  // namespace Platform::Engine
