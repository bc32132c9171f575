#pragma once

#include <string>
#include <vector>

namespace Platform::Netcode {
class NetReader;
class NetWriter;
}  // namespace Platform::Netcode

namespace Hobnook::Gameplay::Kitchen {

// An array of strings on the wire that may be missing (count -1) as well as
// empty: a broadcast that carries no tokens at all is told apart from one
// whose token list is empty.
struct NullableStringArray {
    bool present = true;
    std::vector<std::string> items;

    static NullableStringArray Missing() { return NullableStringArray{false, {}}; }
    static NullableStringArray Of(std::vector<std::string> values) { return NullableStringArray{true, std::move(values)}; }

    bool operator==(const NullableStringArray&) const = default;
};

// An int32 varint count (-1 when missing), then each string (itself -1 for
// a missing one, which reads back as empty).
void WriteNetValue(Platform::Netcode::NetWriter& writer, const NullableStringArray& values);
bool ReadNetValue(Platform::Netcode::NetReader& reader, NullableStringArray& values);

}  // namespace Hobnook::Gameplay::Kitchen
