/*
 * Finds distances, overlaps and first contacts for boxes and capsules, with a capsule treated as a
 * segment plus a radius. Box queries turn the point into the box's own frame, clamp it there and
 * turn the result back. Penetrate picks a routine by the pair of kinds, and the normal it returns
 * points from b towards a. SphereCast advances by signed distance, while ShapeCast repeats
 * Penetrate along the path and then narrows down the first contact. No state is kept between
 * calls, but both casts need a unit direction for their distances to be right.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace Platform::Physics {
namespace {

constexpr float Epsilon = 1e-6f;
constexpr int MaxCastIterations = 512;
constexpr int BisectionSteps = 24;

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Component(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 BoxAxis(const CollisionShape& box, int axis) {
    const Vector3 unit = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
    return box.rotation * unit;
}

Vector3 ToBoxLocal(const CollisionShape& box, const Vector3& point) {
    // The centre comes off before the rotation is undone, because the box turns about its centre;
    // FromBoxLocal reverses the two steps in the opposite order.
    return Quaternion::Inverse(box.rotation) * (point - box.center);
}

Vector3 FromBoxLocal(const CollisionShape& box, const Vector3& local) {
    return box.center + box.rotation * local;
}

Vector3 ClampToBox(const Vector3& local, const Vector3& half) {
    return {std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
            std::clamp(local.z, -half.z, half.z)};
}

// The two nearest points of segments p1-q1 and p2-q2.
void ClosestPointsOfSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                             Vector3& onFirst, Vector3& onSecond) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // a and e are squared lengths, so a segment no longer than about 0.001 counts as a point.
    // Sorting these cases out first keeps the divisions by a and e from meeting zero, and lets a
    // capsule with equal ends act as a sphere.
    if (a <= Epsilon && e <= Epsilon) {
        onFirst = p1;
        onSecond = p2;
        return;
    }
    if (a <= Epsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= Epsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments bring the denominator to about zero; s = 0 serves then, as
            // parallel lines are equally far apart everywhere. For (-1, 0, 0) to (1, 0, 0) against
            // (0, 0.5, -1) to (0, 0.5, 1), a = e = 4, b = 0, c = -2 and f = 2, so s = 8 / 16 = 0.5
            // and t = 2 / 4 = 0.5.
            s = denominator > Epsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // A t outside 0 to 1 is fixed at the end it passed, and s is worked out again for that
            // end, since the earlier s belonged to the unclamped t.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

// The point of a capsule's segment nearest to a box, found by walking between
// the two convex sets; a few rounds settle it for the sizes the game uses.
Vector3 SegmentPointNearestBox(const CollisionShape& capsule, const CollisionShape& box) {
    Vector3 onSegment = ShapeMath::ClosestPointOnSegment(capsule.pointA, capsule.pointB, box.center);
    for (int round = 0; round < 8; ++round) {
        // Clamping leaves a point inside the box where it is, so once the segment point is inside,
        // the next round barely moves and the loop ends.
        const Vector3 onBox = FromBoxLocal(box, ClampToBox(ToBoxLocal(box, onSegment), box.halfExtents));
        const Vector3 next = ShapeMath::ClosestPointOnSegment(capsule.pointA, capsule.pointB, onBox);
        if ((next - onSegment).SqrMagnitude() < Epsilon * Epsilon) {
            break;
        }
        onSegment = next;
    }
    return onSegment;
}

}  // namespace

Vector3 ShapeMath::ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    const Vector3 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    if (lengthSquared <= Epsilon) {
        return a;
    }
    const float t = std::clamp(Vector3::Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ShapeMath::ClosestPoint(const CollisionShape& shape, const Vector3& point) {
    if (shape.kind == CollisionShape::Kind::Box) {
        return FromBoxLocal(shape, ClampToBox(ToBoxLocal(shape, point), shape.halfExtents));
    }
    const Vector3 axisPoint = ClosestPointOnSegment(shape.pointA, shape.pointB, point);
    const Vector3 offset = point - axisPoint;
    const float distance = offset.Magnitude();
    // Also catches a point on the axis itself, so the division below does not meet a zero
    // distance.
    if (distance <= shape.radius) {
        return point;
    }
    return axisPoint + offset * (shape.radius / distance);
}

float ShapeMath::SignedDistance(const CollisionShape& shape, const Vector3& point) {
    if (shape.kind == CollisionShape::Kind::Capsule) {
        return (point - ClosestPointOnSegment(shape.pointA, shape.pointB, point)).Magnitude() - shape.radius;
    }
    // q is how far the point lies beyond the faces on each axis, negative within them. Outside,
    // the positive parts form the distance; inside, the largest q gives the nearest face. With
    // half extents of 0.5, local (0, 0, 0.4) gives q = (-0.5, -0.5, -0.1) and a result of -0.1.
    const Vector3 q = Abs(ToBoxLocal(shape, point)) - shape.halfExtents;
    const Vector3 outside = Vector3::Max(q, Vector3::Zero());
    const float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
    return outside.Magnitude() + inside;
}

Vector3 ShapeMath::SurfaceNormal(const CollisionShape& shape, const Vector3& point) {
    if (shape.kind == CollisionShape::Kind::Capsule) {
        const Vector3 offset = point - ClosestPointOnSegment(shape.pointA, shape.pointB, point);
        // On the axis no direction stands out, and normalizing a near-zero offset would give no
        // usable normal, so Up is returned.
        return offset.SqrMagnitude() > Epsilon * Epsilon ? offset.Normalized() : Vector3::Up();
    }
    const Vector3 local = ToBoxLocal(shape, point);
    const Vector3 outside = local - ClampToBox(local, shape.halfExtents);
    if (outside.SqrMagnitude() > Epsilon * Epsilon) {
        return shape.rotation * outside.Normalized();
    }
    // Inside (or on) the box: the nearest face wins; ties go to the lower axis.
    const Vector3 q = Abs(local) - shape.halfExtents;
    int axis = 0;
    if (q.y > Component(q, axis)) {
        axis = 1;
    }
    if (q.z > Component(q, axis)) {
        axis = 2;
    }
    // A coordinate of exactly zero counts as positive, so the centre of a cube yields its own
    // Right axis.
    const float sign = Component(local, axis) < 0.0f ? -1.0f : 1.0f;
    return BoxAxis(shape, axis) * sign;
}

Bounds ShapeMath::WorldBounds(const CollisionShape& shape) {
    if (shape.kind == CollisionShape::Kind::Capsule) {
        const Vector3 r{shape.radius, shape.radius, shape.radius};
        return Bounds::FromMinMax(Vector3::Min(shape.pointA, shape.pointB) - r,
                                  Vector3::Max(shape.pointA, shape.pointB) + r);
    }
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        // A turned box reaches along a world axis by the sum of what its three half edges
        // contribute. Half extents (0.5, 1, 0.5) turned 45 degrees about Y reach 0.3536 + 0.3536 =
        // 0.7071 in x.
        extents += Abs(BoxAxis(shape, axis)) * Component(shape.halfExtents, axis);
    }
    return Bounds::FromMinMax(shape.center - extents, shape.center + extents);
}

std::optional<Penetration> ShapeMath::Penetrate(const CollisionShape& a, const CollisionShape& b) {
    const bool aIsBox = a.kind == CollisionShape::Kind::Box;
    const bool bIsBox = b.kind == CollisionShape::Kind::Box;
    if (aIsBox && bIsBox) {
        return BoxBox(a, b);
    }
    if (!aIsBox && !bIsBox) {
        return CapsuleCapsule(a, b);
    }
    if (!aIsBox) {
        return CapsuleBox(a, b);
    }
    std::optional<Penetration> reversed = CapsuleBox(b, a);
    if (reversed) {
        // CapsuleBox answered for b against a, so its point lies on a's surface and its normal
        // leads from a to b. The point must move to b's surface before the normal is flipped. For
        // a unit cube a at the origin and a capsule b of radius 0.8 with its lower end at y = 1.2,
        // the point goes from y = 0.5 down by 0.1 to 0.4, the capsule's lowest point.
        reversed->point = reversed->point - reversed->normal * reversed->depth;
        reversed->normal = -reversed->normal;
    }
    return reversed;
}

std::optional<Penetration> ShapeMath::CapsuleCapsule(const CollisionShape& a, const CollisionShape& b) {
    Vector3 onA;
    Vector3 onB;
    ClosestPointsOfSegments(a.pointA, a.pointB, b.pointA, b.pointB, onA, onB);
    const Vector3 offset = onA - onB;
    const float distance = offset.Magnitude();
    const float depth = a.radius + b.radius - distance;
    if (depth <= 0.0f) {
        // Shapes that just touch, with a depth of exactly zero, do not count as overlapping.
        return std::nullopt;
    }
    const Vector3 normal = distance > Epsilon ? offset / distance : Vector3::Up();
    return Penetration{normal, depth, onB + normal * b.radius};
}

std::optional<Penetration> ShapeMath::CapsuleBox(const CollisionShape& capsule, const CollisionShape& box) {
    const Vector3 core = SegmentPointNearestBox(capsule, box);
    const float distance = SignedDistance(box, core);
    const float depth = capsule.radius - distance;
    if (depth <= 0.0f) {
        return std::nullopt;
    }
    const Vector3 normal = SurfaceNormal(box, core);
    // ClosestPoint would return a core inside the box unchanged, so there the core is pushed out
    // along the normal instead. A core at z = 0.4 in a unit cube has distance -0.1 and lands on
    // the face at z = 0.5.
    const Vector3 surface = distance > 0.0f ? ClosestPoint(box, core) : core - normal * distance;
    return Penetration{normal, depth, surface};
}

std::optional<Penetration> ShapeMath::BoxBox(const CollisionShape& a, const CollisionShape& b) {
    // Two boxes are apart exactly when some axis separates their projections, and it is enough to
    // try the three face axes of each and the nine cross products of their edges. The face axes
    // must fill the first six places, because the choice below tells them apart by k < 6.
    const Vector3 between = b.center - a.center;
    Vector3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        axes[count++] = BoxAxis(a, i);
    }
    for (int i = 0; i < 3; ++i) {
        axes[count++] = BoxAxis(b, i);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 cross = Vector3::Cross(BoxAxis(a, i), BoxAxis(b, j));
            // Nearly parallel edges give a cross product too short to normalize, and the face axes
            // already cover that direction.
            if (cross.SqrMagnitude() > 1e-6f) {
                axes[count++] = cross.Normalized();
            }
        }
    }
    float bestDepth = 0.0f;
    Vector3 bestAxis;
    bool found = false;
    for (int k = 0; k < count; ++k) {
        const Vector3& axis = axes[k];
        float reachA = 0.0f;
        float reachB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Half the length of the box's shadow on the axis, so the shadows overlap when the two
            // reaches together exceed the distance between the centres.
            reachA += std::fabs(Vector3::Dot(BoxAxis(a, i), axis)) * Component(a.halfExtents, i);
            reachB += std::fabs(Vector3::Dot(BoxAxis(b, i), axis)) * Component(b.halfExtents, i);
        }
        const float gap = Vector3::Dot(between, axis);
        const float depth = reachA + reachB - std::fabs(gap);
        // One axis without overlap proves the boxes apart, whatever the remaining axes would show.
        if (depth <= 0.0f) {
            return std::nullopt;
        }
        // Face axes come first; an edge axis must be clearly better to win, which
        // keeps resting contacts on faces.
        const bool better = !found || (k < 6 ? depth < bestDepth : depth < bestDepth * 0.95f - 1e-5f);
        // With a face depth of 0.1 in the lead, an edge axis needs a depth below 0.09499 to take
        // over.
        if (better) {
            found = true;
            bestDepth = depth;
            // A positive gap means b lies ahead along the axis, so the axis is flipped to lead
            // from b towards a.
            bestAxis = gap > 0.0f ? -axis : axis;
        }
    }
    return Penetration{bestAxis, bestDepth, ClosestPoint(b, a.center)};
}

std::optional<CastHit> ShapeMath::SphereCast(const CollisionShape& target, const Vector3& origin,
                                             const Vector3& direction, float radius, float maxDistance) {
    if (SignedDistance(target, origin) - radius <= 0.0f) {
        return std::nullopt;
    }
    float travelled = 0.0f;
    for (int iteration = 0; iteration < MaxCastIterations; ++iteration) {
        const Vector3 at = origin + direction * travelled;
        const float gap = SignedDistance(target, at) - radius;
        // On a slanting approach the gap shrinks without quite reaching zero, so a small remainder
        // counts as touching.
        if (gap < CastTolerance) {
            return CastHit{travelled, ClosestPoint(target, at), SurfaceNormal(target, at)};
        }
        // Nothing of the target is nearer than the gap, so moving that far cannot pass through it.
        // A ray from z = -3 towards a unit cube at the origin moves 2.5 in one step and finds a
        // gap of zero.
        travelled += gap;
        if (travelled > maxDistance) {
            return std::nullopt;
        }
    }
    // A path that runs close beside the target can use up the iterations on tiny steps; it is
    // reported as a miss.
    return std::nullopt;
}

std::optional<CastHit> ShapeMath::ShapeCast(const CollisionShape& moving, const CollisionShape& target,
                                            const Vector3& direction, float maxDistance) {
    if (Penetrate(moving, target)) {
        return std::nullopt;
    }
    // Steps no longer than the moving shape's smallest half size cannot step over
    // anything: the stretch of the path where the two overlap is longer than that.
    const float step = std::max(moving.SmallestHalfSize(), 1e-3f);
    // The last distance known to be free of overlap; zero qualifies because of the check at the
    // top.
    float clear = 0.0f;
    // Capping t at maxDistance makes the final, possibly shorter, step test the end of the path
    // itself.
    for (float t = std::min(step, maxDistance);; t = std::min(t + step, maxDistance)) {
        if (Penetrate(moving.Translated(direction * t), target)) {
            float touching = t;
            for (int i = 0; i < BisectionSteps; ++i) {
                // The shapes are apart at clear and overlap at touching, and each halving keeps it
                // so while closing in on the first contact between them.
                const float middle = (clear + touching) * 0.5f;
                if (Penetrate(moving.Translated(direction * middle), target)) {
                    touching = middle;
                } else {
                    clear = middle;
                }
            }
            const CollisionShape atHit = moving.Translated(direction * touching);
            // The normal has to come from the overlapping side, as Penetrate returns nothing at
            // clear. The reported distance is clear, so a shape moved that far does not overlap
            // the target.
            const std::optional<Penetration> contact = Penetrate(atHit, target);
            const Vector3 normal = contact ? contact->normal : -direction;
            return CastHit{clear, ClosestPoint(target, atHit.center), normal};
        }
        clear = t;
        if (t >= maxDistance) {
            return std::nullopt;
        }
    }
}

}  // namespace Platform::Physics
