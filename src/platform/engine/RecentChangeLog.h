#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Platform::Engine {

// Which object took each recent version number of a counter shared by many
// objects, kept by the number modulo Size: lets a cache of many objects find
// the few that changed since it last looked instead of looking at all. Made
// per thread; numbers taken by other threads leave older names in their
// slots, so a reader gets extra names, never fewer, as long as no more than
// Size numbers were taken since. Names may be of objects destroyed since:
// callers compare them, never follow them.
template <typename T, std::uint64_t Size>
class RecentChangeLog {
public:
    void Record(const T* changed, std::uint64_t version) { _byVersion[version % Size] = changed; }

    // Adds the names of the numbers after `after` up to latest; false, adding
    // nothing, when more were taken than the log keeps.
    bool Since(std::uint64_t after, std::uint64_t latest, std::vector<const T*>& changed) const {
        if (latest <= after) {
            return true;
        }
        if (latest - after > Size) {
            return false;
        }
        for (std::uint64_t version = after + 1; version <= latest; ++version) {
            if (const T* name = _byVersion[version % Size]) {
                changed.push_back(name);
            }
        }
        return true;
    }

private:
    std::array<const T*, Size> _byVersion{};
};

}  // namespace Platform::Engine
