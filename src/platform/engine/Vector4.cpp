/*
 * Compares two 4D vectors with Mathf's tolerance; a single component out of tolerance makes them
 * differ.
 */
#include "platform/engine/Vector4.h"

#include "platform/engine/Mathf.h"

namespace Platform::Engine {

bool Vector4::Approximately(const Vector4& a, const Vector4& b) {
    return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y) &&
           Mathf::Approximately(a.z, b.z) && Mathf::Approximately(a.w, b.w);
}

}  // namespace Platform::Engine
