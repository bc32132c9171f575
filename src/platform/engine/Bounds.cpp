/*
 * Keeps boxes as centre and half-size, and goes through the min and max corners for growing and
 * for queries.
 */
#include "platform/engine/Bounds.h"

#include <algorithm>

namespace Platform::Engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds result;
    result.SetMinMax(min, max);
    return result;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // The extents come first because the centre is built from them: 2 to 6 gives extents 2, then
    // centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

void Bounds::Expand(float amount) {
    // Half goes to each side, so an amount of 2 moves every face by 1.
    extents += Vector3(amount, amount, amount) * 0.5f;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // Boxes meet only if they overlap on all three axes; touching faces count.
    const Vector3 aMin = Min(), aMax = Max(), bMin = o.Min(), bMax = o.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    // std::clamp needs min <= max, so extents must not be negative. A point inside comes back
    // unchanged.
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
}

}  // namespace Platform::Engine
