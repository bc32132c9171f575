/*
 * Writes and reads a string list that can be absent, using the count itself to tell absent (-1)
 * from empty (0).
 */
#include "gameplay/kitchen/NullableStringArray.h"

#include "platform/netcode/NetReader.h"
#include "platform/netcode/NetWriter.h"

namespace Hobnook::Gameplay::Kitchen {

void WriteNetValue(Platform::Netcode::NetWriter& writer, const NullableStringArray& values) {
    if (!values.present) {
        writer.WriteCount(-1);
        return;
    }
    writer.WriteCount(static_cast<std::int32_t>(values.items.size()));
    for (const std::string& value : values.items) {
        writer.WriteString(std::string_view(value));
    }
}

bool ReadNetValue(Platform::Netcode::NetReader& reader, NullableStringArray& values) {
    // Each string takes at least its one-byte length.
    const auto count = reader.ReadCount(1);
    if (!count) {
        return false;
    }
    values.items.clear();
    // A count of -1 marks the list missing and skips the loop.
    values.present = *count >= 0;
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto value = reader.ReadString();
        if (!value) {
            // The strings read so far stay in values, so a caller must not use it after false.
            return false;
        }
        values.items.push_back(*value);
    }
    return true;
}

}  // namespace Hobnook::Gameplay::Kitchen
