#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Hobnook::Telemetry {

// One payload value. std::monostate is a null value, which is never sent.
// The unsigned 64-bit integer and the character have no analytics kind of
// their own and travel as text.
using AnalyticsValue =
    std::variant<std::monostate, std::string, bool, float, double, std::int8_t, std::int16_t, std::int32_t,
                 std::int64_t, std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, char>;

// The value's default text form, as the debug line shows it.
std::string AnalyticsValueText(const AnalyticsValue& value);

// An event's keys and values in the order they were added. Setting a key that
// is already present overwrites it where it stands, so a caller's key can
// replace a context key without moving it.
class AnalyticsPayload {
public:
    struct Entry {
        std::string key;
        AnalyticsValue value;
    };

    void Set(std::string_view key, AnalyticsValue value);
    void AddText(std::string_view key, std::string value) { Set(key, AnalyticsValue(std::move(value))); }
    void AddInt(std::string_view key, std::int32_t value) { Set(key, AnalyticsValue(value)); }
    // Yes-or-no values travel as the integers 1 and 0.
    void AddFlag(std::string_view key, bool value) { Set(key, AnalyticsValue(std::int32_t{value ? 1 : 0})); }
    void AddReal(std::string_view key, float value) { Set(key, AnalyticsValue(value)); }
    void AddDouble(std::string_view key, double value) { Set(key, AnalyticsValue(value)); }

    const AnalyticsValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<Entry>& MutableEntries() { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    // Keeps the first `count` entries.
    void TruncateTo(std::size_t count);

    // "{key=value, ...}" for the debug line.
    std::string Format() const;

private:
    std::vector<Entry> _entries;
};

}  // namespace Hobnook::Telemetry
