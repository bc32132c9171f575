#include "telemetry/AnalyticsPayload.h"

#include <charconv>

namespace Hobnook::Telemetry {
namespace {

template <typename Number>
std::string ShortestText(Number number) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    return std::string(buffer, result.ptr);
}

struct ValueText {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(float number) const { return ShortestText(number); }
    std::string operator()(double number) const { return ShortestText(number); }
    std::string operator()(std::int8_t number) const { return std::to_string(number); }
    std::string operator()(std::int16_t number) const { return std::to_string(number); }
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(std::uint8_t number) const { return std::to_string(number); }
    std::string operator()(std::uint16_t number) const { return std::to_string(number); }
    std::string operator()(std::uint32_t number) const { return std::to_string(number); }
    std::string operator()(std::uint64_t number) const { return std::to_string(number); }
    std::string operator()(char character) const { return std::string(1, character); }
};

}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
    return std::visit(ValueText{}, value);
}

void AnalyticsPayload::Set(std::string_view key, AnalyticsValue value) {
    for (Entry& entry : _entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    _entries.push_back(Entry{std::string(key), std::move(value)});
}

const AnalyticsValue* AnalyticsPayload::Find(std::string_view key) const {
    for (const Entry& entry : _entries) {
        if (entry.key == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

void AnalyticsPayload::TruncateTo(std::size_t count) {
    if (_entries.size() > count) {
        _entries.resize(count);
    }
}

std::string AnalyticsPayload::Format() const {
    std::string text = "{";
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        if (index > 0) {
            text += ", ";
        }
        text += _entries[index].key;
        text += "=";
        text += AnalyticsValueText(_entries[index].value);
    }
    text += "}";
    return text;
}

}  // namespace Hobnook::Telemetry
