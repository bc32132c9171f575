/*
 * Works out the kitchen's rules as functions of their arguments alone: nothing is stored here, so
 * callers keep the timers, plate counts and registries and pass them in. Searches return an index
 * into the caller's list, or -1 when nothing qualifies. The plate functions share one budget,
 * maxPlate, and clamp their results to it. The container-id functions build on one another, from a
 * slot search up to choosing an id for a newcomer. Many comparisons are phrased so that a NaN
 * lands on the refusing or neutral side; keep their form when editing.
 */
#include "gameplay/kitchen/KitchenGameplayMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Vector2 = Platform::Engine::Vector2;
using Vector3 = Platform::Engine::Vector3;

// A squared length, so vectors shorter than 0.001 count as having no direction and are replaced by
// a fallback instead of being divided by almost nothing.
constexpr float NormalizeMinSqr = 1e-6f;

// Height is left out, so an item on a shelf and one on the floor below it are at distance 0.
float HorizontalSqrDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::sqrt(HorizontalSqrDistance(a, b));
}

// The value, raised to the floor; a NaN gives the floor, so a bad tuning
// number cannot turn a rule's result into NaN.
float AtLeast(float value, float floor) {
    // std::max(value, floor) would hand a NaN value straight back; this comparison is false for
    // NaN and so yields the floor. Positive infinity still passes through.
    return value > floor ? value : floor;
}

float SqrDistance(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude();
}

// Plate arithmetic runs in 64 bits so extreme counts cannot overflow, and
// every result is clamped back into the int range by the rule itself.
std::int64_t Clamp64(std::int64_t value, std::int64_t low, std::int64_t high) {
    // The upper limit is applied first, so low wins if the limits ever cross.
    return std::max(low, std::min(value, high));
}

// A negative limit counts as no plates at all, which keeps the upper bounds derived from it at 0
// or above.
std::int64_t PlateLimit(int maxPlate) {
    return std::max<std::int64_t>(maxPlate, 0);
}

// The angle is in radians in the x-z plane, and the point keeps the anchor's height.
Vector3 PointOnCircle(const Vector3& anchor, float radius, float angle) {
    return {anchor.x + radius * std::cos(angle), anchor.y, anchor.z + radius * std::sin(angle)};
}

// Also tests that both callbacks are set, so the searches do not call an empty one.
bool RegistryIsUsable(int count, const KitchenGameplayMath::SlotIsLive& isLiveAt,
                      const KitchenGameplayMath::SlotId& idAt) {
    return count > 0 && isLiveAt && idAt;
}

}  // namespace

bool KitchenGameplayMath::IsFinite(float value) {
    return std::isfinite(value);
}

bool KitchenGameplayMath::IsFiniteVector(const Vector3& value) {
    return IsFinite(value.x) && IsFinite(value.y) && IsFinite(value.z);
}

// --- Player action checks ---------------------------------------------------

bool KitchenGameplayMath::IsWithinInteractionRange(const Vector3& playerPosition,
                                                   const Vector3& targetPosition, float maxDistance) {
    if (!IsFiniteVector(playerPosition) || !IsFiniteVector(targetPosition)) {
        return false;
    }
    // A negative limit must be refused before squaring, or -2 would accept the same targets as 2.
    if (!IsFinite(maxDistance) || maxDistance < 0.0f) {
        return false;
    }
    // Compares squares to avoid a root. A target at exactly maxDistance is accepted.
    return SqrDistance(playerPosition, targetPosition) <= maxDistance * maxDistance;
}

// The caller must store the time of each accepted action. With an interval of 0.2 and the last one
// at 10.0, a request at 10.1 is refused and one at 10.3 passes. If now falls behind lastAccepted,
// requests are refused until the clock catches up.
bool KitchenGameplayMath::AcceptsActionRpc(float now, float lastAccepted, float minInterval) {
    return now - lastAccepted >= minInterval;
}

bool KitchenGameplayMath::AcceptsRegisteredInteractTarget(bool targetIsLive, bool targetIsInRegistry) {
    return targetIsLive && targetIsInRegistry;
}

bool KitchenGameplayMath::AcceptsRegisteredInteractTarget(bool targetIsInRegistry) {
    return targetIsInRegistry;
}

// --- Throws -------------------------------------------------------------------

Vector3 KitchenGameplayMath::ClampThrowOrigin(const Vector3& clientOrigin, const Vector3& serverHand,
                                              const Vector3& playerBody, float maxLeadMetres,
                                              float maxBodyDistance) {
    if (!IsFiniteVector(clientOrigin) || !IsFiniteVector(serverHand)) {
        // The hand is the fallback for every rejected origin, so without a finite hand the result
        // is zero even when the client's origin is usable.
        return IsFiniteVector(serverHand) ? serverHand : Vector3::Zero();
    }
    const float lead = AtLeast(maxLeadMetres, 0.0f);
    // An origin too far ahead is replaced by the hand, not pulled back to the limit: with a lead
    // of 1.5, a point 2 away gives the hand itself. A NaN or negative lead counts as 0, which
    // leaves only an origin equal to the hand.
    if (SqrDistance(clientOrigin, serverHand) > lead * lead) {
        return serverHand;
    }
    // This second limit applies only with a positive distance and a finite body position;
    // otherwise the lead check alone decides.
    if (maxBodyDistance > 0.0f && IsFiniteVector(playerBody) &&
        SqrDistance(clientOrigin, playerBody) > maxBodyDistance * maxBodyDistance) {
        return serverHand;
    }
    return clientOrigin;
}

Vector3 KitchenGameplayMath::ClampThrowOrigin(const Vector3& clientOrigin, const Vector3& serverHand,
                                              float maxLeadMetres) {
    // The zero distance switches the body check off, so the hand passed as the body has no effect
    // on the result.
    return ClampThrowOrigin(clientOrigin, serverHand, serverHand, maxLeadMetres, 0.0f);
}

Vector3 KitchenGameplayMath::NormalizeThrowDirection(const Vector3& direction,
                                                     const Vector3& fallbackForward) {
    constexpr float MinSqr = 1e-4f;
    for (const Vector3& choice : {direction, fallbackForward}) {
        const float sqr = choice.SqrMagnitude();
        // The squared length needs its own check: a finite component of 1e20 overflows to infinity
        // when squared, and dividing by that would give a zero direction. Lengths of 0.01 or less
        // are passed over too, first to the fallback and then to Forward.
        if (IsFiniteVector(choice) && IsFinite(sqr) && sqr > MinSqr) {
            return choice / std::sqrt(sqr);
        }
    }
    return Vector3::Forward();
}

bool KitchenGameplayMath::ShouldPlopThrownContact(bool stillThrown, bool contactIsCounter) {
    return stillThrown && !contactIsCounter;
}

bool KitchenGameplayMath::CounterAcceptsThrownEmpty(ThrowCounterKind kind, KitchenActionType action,
                                                    bool recipeAllowsAction, bool ovenHasEnoughIngredients) {
    switch (kind) {
        case ThrowCounterKind::Deliver:
        case ThrowCounterKind::FoodSpawn:
            return false;
        case ThrowCounterKind::Cutting:
            return recipeAllowsAction;
        case ThrowCounterKind::Stove:
            // The ingredient count matters only for the Oven action. With too few ingredients, Fry
            // is still accepted where the recipe allows it, while Oven is refused.
            return recipeAllowsAction && (action != KitchenActionType::Oven || ovenHasEnoughIngredients);
        // The remaining kinds take the item whatever the recipe says.
        default:
            return true;
    }
}

// Chooses the eligible holder nearest to the probe, which need not be the counter that was
// touched. The touched one sets the search radius and serves as the last resort, so an invalid
// contact index ends the search at once.
int KitchenGameplayMath::SelectNearestCounterAfterContact(
    const Vector3& probePosition, int contactCandidateIndex,
    const std::vector<ThrowAttachCandidate>& candidates) {
    const int count = static_cast<int>(candidates.size());
    if (count == 0 || contactCandidateIndex < 0 || contactCandidateIndex >= count) {
        return -1;
    }
    // The flag that matters depends on occupancy: a full counter must be able to merge, an empty
    // one must accept the item.
    auto isEligible = [](const ThrowAttachCandidate& c) {
        return (c.HasObject && c.CanMerge) || (!c.HasObject && c.AcceptsEmpty);
    };
    const ThrowAttachCandidate& contacted = candidates[contactCandidateIndex];
    const float contactDistance = std::sqrt(SqrDistance(probePosition, contacted.HolderPosition));
    // The radius follows the distance to the touched counter's holder, so neighbours about as near
    // can compete with it, and it does not fall below ThrowAttachMinRadius.
    const float radius = std::max(contactDistance + ThrowAttachContactRadiusPad, ThrowAttachMinRadius);
    const float radiusSq = radius * radius;

    int best = -1;
    float bestSq = std::numeric_limits<float>::infinity();
    for (int index = 0; index < count; ++index) {
        const ThrowAttachCandidate& candidate = candidates[index];
        if (!isEligible(candidate)) {
            continue;
        }
        const float sq = SqrDistance(probePosition, candidate.HolderPosition);
        if (sq <= radiusSq && sq < bestSq) {  // strict: the earlier index wins a tie
            best = index;
            bestSq = sq;
        }
    }
    if (best >= 0) {
        return best;
    }
    // Reached when no eligible holder passed the distance test. A NaN probe position fails that
    // test for each candidate, and the touched counter is then still used if it is eligible.
    return isEligible(contacted) ? contactCandidateIndex : -1;
}

// --- Input and HUD ----------------------------------------------------------

Vector2 KitchenGameplayMath::ApplyAnalogDeadzone(const Vector2& axis, float deadzone) {
    if (!IsFinite(axis.x) || !IsFinite(axis.y)) {
        return Vector2::Zero();
    }
    // A zone at or just below 1 would make the divisor 1 - zone further down zero or tiny, so the
    // stick is treated as fully dead instead.
    if (deadzone >= 0.0f && (deadzone > 1.0f || deadzone >= 0.999999f)) {
        return Vector2::Zero();
    }
    const float zone = AtLeast(deadzone, 0.0f);  // negative and NaN count as 0
    const float magnitude = std::sqrt(axis.SqrMagnitude());
    if (magnitude < 1e-6f || magnitude <= zone) {
        return Vector2::Zero();
    }
    // Rescales what lies beyond the zone so output grows from 0 at its edge without a jump. With a
    // zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 in the same direction. A diagonal
    // (1, 1), about 1.41 long, is held to length 1.
    const float t = std::clamp((magnitude - zone) / (1.0f - zone), 0.0f, 1.0f);
    return axis * (t / magnitude);
}

KitchenGameplayMath::HudButtonVisibility KitchenGameplayMath::ResolveHudButtons(bool nearCuttingCounter,
                                                                                bool holdingThrowable,
                                                                                int localCharacterCount) {
    // Being near a cutting counter takes precedence: the second flag stays off there even with a
    // throwable in hand, so the first two are not on together.
    return HudButtonVisibility(nearCuttingCounter, holdingThrowable && !nearCuttingCounter,
                               localCharacterCount > 1);
}

KitchenGameplayMath::DashCooldown KitchenGameplayMath::DashCooldownDisplay(float remainingFraction) {
    // NaN is handled apart because std::clamp would return it. A remaining 0.25 displays as 0.75
    // and still cooling; NaN displays as 1 and ready.
    const float r = std::isnan(remainingFraction) ? 0.0f : std::clamp(remainingFraction, 0.0f, 1.0f);
    return DashCooldown{1.0f - r, r > 0.0f};
}

// --- Loose items and rest positions -----------------------------------------

Vector3 KitchenGameplayMath::SeparateFreeRestPosition(const Vector3& candidate,
                                                      const std::vector<Vector3>& existingFreePositions,
                                                      float minSeparation, int attemptIndex) {
    // The minimum of 0.01 keeps the circle radius above zero, so a moved item really leaves the
    // spot it overlapped.
    const float separation = AtLeast(minSeparation, 0.01f);
    const float separationSq = separation * separation;
    const float originSq = SuspiciousOriginEpsilon * SuspiciousOriginEpsilon;
    const int attempt = std::max(attemptIndex, 0);

    Vector3 result = candidate;
    if (candidate.SqrMagnitude() <= originSq) {
        // A rest at the world origin is a bad rest: move it beside the last
        // loose item (when that one is itself sound) or off the origin.
        Vector3 anchor = Vector3::Zero();
        if (!existingFreePositions.empty() && existingFreePositions.back().SqrMagnitude() > originSq) {
            anchor = existingFreePositions.back();
        }
        // Each attempt turns by a further golden angle, so repeated tries from the same anchor
        // point in different directions.
        result = PointOnCircle(anchor, separation, static_cast<float>(attempt) * GoldenAngleRadians);
    }
    if (existingFreePositions.empty()) {
        return result;
    }
    // One pass moves the item away from the first neighbour it overlaps, and the next checks the
    // new spot against the whole list again, since the move may have caused another overlap.
    for (int pass = 0; pass < FreeSeparationMaxPasses; ++pass) {
        int overlapIndex = -1;
        for (int index = 0; index < static_cast<int>(existingFreePositions.size()); ++index) {
            const float sq = HorizontalSqrDistance(existingFreePositions[index], result);
            // Only horizontal distance counts, so items at different heights still push each other
            // apart.
            if (sq < separationSq || sq <= 1e-8f) {
                overlapIndex = index;
                break;
            }
        }
        if (overlapIndex < 0) {
            return result;
        }
        // The circle widens by 35% of the separation per pass: with 0.5 the radii run 0.5, 0.675,
        // 0.85. This lets a crowded spot be escaped instead of circled at one distance.
        const float radius = std::max(separation * (1.0f + 0.35f * static_cast<float>(pass)), 0.01f);
        // Added in 64 bits because an attempt near the int maximum plus the pass and index would
        // overflow. Mixing in all three varies the angle between passes.
        const std::int64_t step = std::max<std::int64_t>(std::int64_t{attempt} + pass + overlapIndex, 0);
        result = PointOnCircle(existingFreePositions[overlapIndex], radius,
                               static_cast<float>(step) * GoldenAngleRadians);
    }
    // The passes are used up: this last spot has not been checked and may still overlap something.
    return result;
}

bool KitchenGameplayMath::IsSuspiciousOriginRest(const Vector3& position, float epsilon) {
    return position.SqrMagnitude() <= epsilon * epsilon;
}

// Index 0 lies on the +x side of the anchor and each later index turns by one more golden angle.
// Negative indices share the place of index 0.
Vector3 KitchenGameplayMath::OffsetByIndex(const Vector3& anchor, int index, float radius) {
    const float r = AtLeast(radius, 0.01f);
    const float angle = static_cast<float>(std::max(index, 0)) * GoldenAngleRadians;
    return PointOnCircle(anchor, r, angle);
}

Vector3 KitchenGameplayMath::RelocateRestOffCounter(const Vector3& rest, const Vector3& counterHolder,
                                                    float floorY, float tileHalf, float clearance,
                                                    int quarterTurns) {
    Vector3 direction(rest.x - counterHolder.x, 0.0f, rest.z - counterHolder.z);
    const float sqr = direction.SqrMagnitude();
    // A rest straight above or below the holder has no horizontal direction, so Forward stands in.
    direction = sqr > NormalizeMinSqr ? direction / std::sqrt(sqr) : Vector3::Forward();

    // The remainder of a negative number is negative in C++, so it is shifted and reduced again:
    // -1 gives -1, then 3, and one turn backwards becomes three forwards.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    for (int turn = 0; turn < turns; ++turn) {
        // A quarter turn in the x-z plane that keeps the length: (0, 0, 1) becomes (1, 0, 0), and
        // four turns lead back to the start.
        direction = Vector3(direction.z, 0.0f, -direction.x);
    }
    // Measured from the holder's centre, not from the old rest: a tileHalf of 0.5 with clearance
    // 0.1 puts the item 0.6 away, however far off it was before.
    const float reach = AtLeast(tileHalf, 0.01f) + AtLeast(clearance, 0.0f);
    return {counterHolder.x + reach * direction.x, floorY, counterHolder.z + reach * direction.z};
}

int KitchenGameplayMath::SelectNearestFreeForAutoFill(const Vector3& holderPos,
                                                      const std::vector<Vector3>& candidatePositions,
                                                      float maxDistanceSq) {
    // The limit is already squared, so a reach of 1.5 is passed as 2.25. A negative one finds
    // nothing.
    if (candidatePositions.empty() || maxDistanceSq < 0.0f) {
        return -1;
    }
    int best = -1;
    float bestSq = std::numeric_limits<float>::infinity();
    for (int index = 0; index < static_cast<int>(candidatePositions.size()); ++index) {
        const float sq = SqrDistance(holderPos, candidatePositions[index]);
        if (sq <= maxDistanceSq && sq <= bestSq) {  // not strict: the later index wins a tie
            best = index;
            bestSq = sq;
        }
    }
    return best;
}

bool KitchenGameplayMath::IsWithinBumpRange(const Vector3& playerPos, const Vector3& itemPos, float radius) {
    const float dy = itemPos.y - playerPos.y;
    // Height has its own band, so an item directly overhead can be out of range at horizontal
    // distance 0. The negated form also turns away a NaN height.
    if (!(dy >= -BumpRangeVerticalBand && dy <= BumpRangeVerticalBand)) {
        return false;
    }
    return HorizontalSqrDistance(playerPos, itemPos) <= radius * radius;
}

bool KitchenGameplayMath::IsClosingOnItem(const Vector3& playerPos, const Vector3& previousPlayerPos,
                                          const Vector3& itemPos, const Vector3& previousItemPos, float dt,
                                          float minClosingSpeed) {
    // Rejects zero, negative and NaN time steps before the division below.
    if (!(dt > 0.0f)) {
        return false;
    }
    const float before = HorizontalDistance(previousItemPos, previousPlayerPos);
    const float now = HorizontalDistance(itemPos, playerPos);
    // Measures how fast the gap shrinks, whoever moves: from 1.0 to 0.9 in 0.05 seconds is a
    // closing speed of 2. A player following an item at equal speed scores 0, and a growing gap
    // gives a negative speed.
    return (before - now) / dt >= minClosingSpeed;
}

// --- Sink plate economy -------------------------------------------------------

int KitchenGameplayMath::ComputeDirtyPlateTarget(int maxPlate, int platesInWorld, int cleanPlates,
                                                 int otherSinksPlateStock) {
    const std::int64_t m = PlateLimit(maxPlate);
    const std::int64_t clean = Clamp64(cleanPlates, 0, m);
    // The dirty stack is what remains of the budget once the other plates are counted. With 6
    // plates, 2 in the world, 1 at other sinks and 1 clean, 2 are dirty. When the counts exceed
    // the budget the result is held at 0.
    const std::int64_t target = m - std::max<std::int64_t>(platesInWorld, 0) -
                                std::max<std::int64_t>(otherSinksPlateStock, 0) - clean;
    return static_cast<int>(Clamp64(target, 0, m - clean));
}

KitchenGameplayMath::PlateCounts KitchenGameplayMath::AfterTakeCleanPlate(int maxPlate, int cleanBefore,
                                                                          int platesInWorldAfterTake,
                                                                          int otherSinksPlateStock) {
    const std::int64_t m = PlateLimit(maxPlate);
    const std::int64_t clean = Clamp64(std::int64_t{cleanBefore} - 1, 0, m);
    // Needs the world count from after the take. With 5 plates, 3 clean before and 1 now in the
    // world, clean is 2 and dirty is 5 - 1 - 2 = 2. A count from before the take would be 0 and
    // give 3 dirty, one plate too many.
    const std::int64_t dirty = Clamp64(m - std::max<std::int64_t>(otherSinksPlateStock, 0) -
                                           std::max<std::int64_t>(platesInWorldAfterTake, 0) - clean,
                                       0, m - clean);
    return PlateCounts{static_cast<int>(clean), static_cast<int>(dirty)};
}

KitchenGameplayMath::PlateCounts KitchenGameplayMath::AfterWashComplete(int maxPlate, int cleanBefore,
                                                                        int dirtyBefore) {
    const std::int64_t m = PlateLimit(maxPlate);
    const std::int64_t clean = std::min<std::int64_t>(std::int64_t{cleanBefore} + 1, m);
    std::int64_t dirty = std::max<std::int64_t>(std::int64_t{dirtyBefore} - 1, 0);
    // Clean plates keep priority when the total passes the limit. With a maximum of 4, 3 clean and
    // 3 dirty become 4 and 2, and dirty is then cut to 0.
    if (clean + dirty > m) {
        dirty = m - clean;
    }
    dirty = std::max<std::int64_t>(dirty, 0);
    // clean can only fall below the int range from a cleanBefore of INT_MIN.
    return PlateCounts{static_cast<int>(std::max<std::int64_t>(clean, std::numeric_limits<int>::min())),
                       static_cast<int>(std::min<std::int64_t>(dirty, std::numeric_limits<int>::max()))};
}

bool KitchenGameplayMath::CanStartWash(bool isWashing, int dirtyPlates) {
    return !isWashing && dirtyPlates > 0;
}

bool KitchenGameplayMath::CanTakeCleanPlateEmptyHand(int cleanPlates, bool handOccupied, bool handReserved) {
    // A reserved hand is refused even while it is still empty, so a plate cannot take the place
    // held for another item.
    return cleanPlates > 0 && !handOccupied && !handReserved;
}

bool KitchenGameplayMath::CanTakeCleanPlate(int cleanPlates, bool handOccupied, bool handReserved) {
    return CanTakeCleanPlateEmptyHand(cleanPlates, handOccupied, handReserved);
}

bool KitchenGameplayMath::CanOfferPlateToHeld(int cleanPlates, bool handOccupied) {
    // Needs an occupied hand where CanTakeCleanPlate needs a free one, so for the same hand state
    // at most one of the two is true.
    return handOccupied && cleanPlates > 0;
}

int KitchenGameplayMath::ResolvePrimarySinkContainerId(const std::vector<int>& sinkContainerIds) {
    if (sinkContainerIds.empty()) {
        return NoPrimarySinkId;
    }
    // The lowest id wins whatever the list order, so callers holding the same ids agree on the
    // sink.
    return *std::min_element(sinkContainerIds.begin(), sinkContainerIds.end());
}

bool KitchenGameplayMath::IsPrimarySinkContainerId(int thisContainerId,
                                                   const std::vector<int>& allSinkContainerIds) {
    // The empty check keeps NoPrimarySinkId from being compared with a real id when there are no
    // sinks.
    return !allSinkContainerIds.empty() &&
           thisContainerId == ResolvePrimarySinkContainerId(allSinkContainerIds);
}

KitchenGameplayMath::PlateCounts KitchenGameplayMath::InitialStockForSink(bool isPrimary, int maxPlate,
                                                                          int debugInitialDirty) {
    // Only the primary sink receives stock; otherwise each further sink would add another maxPlate
    // plates. With a limit of 6 and 2 dirty, the primary starts with 4 clean and 2 dirty, the
    // others with none.
    if (!isPrimary) {
        return PlateCounts{0, 0};
    }
    const std::int64_t m = PlateLimit(maxPlate);
    const std::int64_t dirty = Clamp64(debugInitialDirty, 0, m);
    return PlateCounts{static_cast<int>(std::max<std::int64_t>(m - dirty, 0)), static_cast<int>(dirty)};
}

int KitchenGameplayMath::InitialCleanForSink(int maxPlate, int debugInitialDirty, int sinkIndexAmongSinks) {
    // Here the index decides who is primary, not the id, so the caller must order its sinks to
    // match ResolvePrimarySinkContainerId if it uses both.
    return InitialStockForSink(sinkIndexAmongSinks < 1, maxPlate, debugInitialDirty).Clean;
}

int KitchenGameplayMath::InitialDirtyForSink(int maxPlate, int debugInitialDirty, int sinkIndexAmongSinks) {
    return InitialStockForSink(sinkIndexAmongSinks < 1, maxPlate, debugInitialDirty).Dirty;
}

bool KitchenGameplayMath::CanStationAccept(bool hasObject, bool hasPlate, bool recipeAllows) {
    return hasObject && !hasPlate && recipeAllows;
}

// --- Conveyor -----------------------------------------------------------------

KitchenGameplayMath::ConveyerMove KitchenGameplayMath::ResolveConveyerMove(bool hasObject, bool hasNextBelt,
                                                                           bool nextBeltHasObject) {
    if (!hasObject) {
        return ConveyerMove::None;
    }
    // A blocked or missing next belt sends the item to its own holder, where it waits until the
    // way is free.
    return (hasNextBelt && !nextBeltHasObject) ? ConveyerMove::TowardNextHolder
                                               : ConveyerMove::TowardOwnHolder;
}

bool KitchenGameplayMath::ConveyerUpstreamHasPending(bool upstreamHasSettledObject,
                                                     float itemDistSqFromUpstreamHolder, float pullRangeSq) {
    // An item close to the upstream holder does not count as pending; it must have moved beyond
    // pullRangeSq first. Distances and range are squared here and in the other belt checks.
    return upstreamHasSettledObject && itemDistSqFromUpstreamHolder > pullRangeSq;
}

bool KitchenGameplayMath::CanConveyerPull(bool selfHasObject, bool upstreamHasPending,
                                          float itemDistSqFromSelfHolder, float pullRangeSq) {
    return upstreamHasPending && !selfHasObject && itemDistSqFromSelfHolder <= pullRangeSq;
}

int KitchenGameplayMath::NextConveyerPendingIndex(int current, int pendingCount) {
    // Steps round the list: with 3 pending, 0, 1 and 2 are followed by 0. The test against the int
    // maximum comes first so that current + 1 cannot overflow. An empty list also gives 0, so the
    // count must be checked before indexing.
    if (pendingCount > 0 && current < std::numeric_limits<int>::max() && current + 1 < pendingCount) {
        return current + 1;
    }
    return 0;
}

bool KitchenGameplayMath::CanConveyerPushToStation(bool hasObject, float itemDistSqFromOwnHolder,
                                                   float cooldownRemaining, float pushRangeSq) {
    // The item must be strictly inside the push range, whereas pulling accepts the exact limit. A
    // NaN cooldown counts as run out.
    return hasObject && itemDistSqFromOwnHolder < pushRangeSq && !(cooldownRemaining > 0.0f);
}

bool KitchenGameplayMath::CanConveyerPlaceOnStation(bool stationHasObject, bool stationAcceptsItem) {
    return stationAcceptsItem && !stationHasObject;
}

bool KitchenGameplayMath::CanConveyerCombineOnStation(bool stationHasObject, bool stationCanBeMergeCounter) {
    return stationHasObject && stationCanBeMergeCounter;
}

bool KitchenGameplayMath::IsInConveyerFacingCone(const Vector3& origin, const Vector3& forward,
                                                 const Vector3& target, float maxDistance, float facingDot) {
    const Vector3 toTarget = target - origin;
    const float reach = AtLeast(maxDistance, 0.01f);
    const float sqr = toTarget.SqrMagnitude();
    // A target at the origin has no direction to compare, so it is refused, as is a NaN distance.
    if (!(sqr <= reach * reach) || sqr < 1e-6f) {
        return false;
    }
    const float forwardSqr = forward.SqrMagnitude();
    const Vector3 direction =
        forwardSqr > NormalizeMinSqr ? forward / std::sqrt(forwardSqr) : Vector3::Forward();
    // facingDot is the cosine of the cone's half angle: 0.5 admits targets less than 60 degrees
    // off forward. The test is strict, so the edge itself is outside.
    return Vector3::Dot(direction, toTarget / std::sqrt(sqr)) > facingDot;
}

// --- Orders -------------------------------------------------------------------

bool KitchenGameplayMath::CanGenerateOrder(bool generating, int pendingCount, int maxPending) {
    // A negative maxPending counts as 0 and stops new orders altogether.
    return generating && pendingCount < std::max(maxPending, 0);
}

float KitchenGameplayMath::ScaledOrderInterval(float baseInterval, int playerCount) {
    const int players = playerCount < 2 ? 1 : playerCount;
    float reduction = 0.0f;
    if (players >= 3) {
        // Each player beyond the second takes a quarter off the interval, up to three quarters. A
        // base of 10 stays 10 for one or two players, then becomes 7.5, 5 and 2.5 for three, four
        // and five; more players change nothing further.
        reduction = std::clamp(static_cast<float>(players - 2) * 0.25f, 0.0f, 0.75f);
    }
    return AtLeast(baseInterval, 0.01f) * (1.0f - reduction);
}

bool KitchenGameplayMath::IsOrderExpired(float elapsed, float totalWaitingTime, bool freezeExpiry) {
    // A waiting time of 0 or less means the order does not expire, however much time has passed.
    return elapsed >= totalWaitingTime && totalWaitingTime > 0.0f && !freezeExpiry;
}

int KitchenGameplayMath::TimeoutPenalty(int recipePoint, float penaltyFactor) {
    const float factor = AtLeast(penaltyFactor, 0.0f);
    const float points = static_cast<float>(std::max(recipePoint, 0));
    // Fractions are dropped in the player's favour: a factor of 0.5 on 25 points costs 12.
    const float penalty = std::floor(factor * points);
    // The negated test also catches NaN, which an infinite factor times 0 points produces.
    if (!(penalty > 0.0f)) {
        return 0;
    }
    // A huge factor would overflow the score type; hold it at the largest penalty.
    if (penalty >= 2147483647.0f) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(penalty);
}

bool KitchenGameplayMath::DeliveryPlateSatisfied(bool addPlate, int recipeIngredientCount,
                                                 const TokenList& provided) {
    // A recipe with fewer than two ingredients needs no plate, even when addPlate is set.
    if (recipeIngredientCount < 2 || !addPlate) {
        return true;
    }
    return CountToken(provided, PlateItemType) > 0;
}

bool KitchenGameplayMath::DeliveryMatches(std::string_view orderOutput, std::string_view deliveredType,
                                          bool justCompareOutput, bool ingredientsComplete) {
    // Checked first because two empty ids would otherwise compare equal and count as a match.
    if (orderOutput.empty() || deliveredType.empty()) {
        return false;
    }
    return (justCompareOutput || ingredientsComplete) && orderOutput == deliveredType;
}

// --- Round clock and stars ----------------------------------------------------

bool KitchenGameplayMath::IsTimeUp(float timeRemaining, bool matchActive, bool freezeTimer) {
    return matchActive && timeRemaining <= 0.0f && !freezeTimer;
}

float KitchenGameplayMath::TickMatchTimer(float timeRemaining, float dt, bool freezeTimer) {
    if (freezeTimer) {
        return timeRemaining;
    }
    // A negative or NaN dt takes nothing off, so the clock cannot run backwards, and the result
    // stops at 0.
    return AtLeast(timeRemaining - AtLeast(dt, 0.0f), 0.0f);
}

int KitchenGameplayMath::StarTargetScore(int baseTargetScore, int players, int star) {
    if (star < 1 || star > 3) {
        return UnreachableStarScore;
    }
    // Each step is rounded to single precision on purpose: the targets the
    // HUD and the results screen show depend on it (1.95 is stored a little
    // below 1.95).
    const float factor = players <= 2 ? 1.0f : static_cast<float>(players - 1) * 0.65f;
    const float base = factor * static_cast<float>(baseTargetScore);
    // Each star after the first adds half the base: a base target of 100 with one or two players
    // gives 100, 150 and 200.
    const float half = base * 0.5f;
    const float target = std::floor(base + half * static_cast<float>(star - 1));
    // Values from 2147483647 up do not fit the conversion to int below, which would be undefined,
    // so they become the unreachable score.
    if (!(target < 2147483647.0f)) {
        return UnreachableStarScore;
    }
    if (target <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(target);
}

int KitchenGameplayMath::StarsEarned(int finalScore, int baseTargetScore, int players) {
    int stars = 0;
    for (int star = 1; star <= 3; ++star) {
        // Keeps the highest star whose target is met. With a base target of 0 the three targets
        // are all 0, so a score of 0 earns three stars.
        if (finalScore >= StarTargetScore(baseTargetScore, players, star)) {
            stars = star;
        }
    }
    return stars;
}

// --- Ingredient lists ---------------------------------------------------------

int KitchenGameplayMath::CountToken(const TokenList& list, std::string_view token) {
    if (token.empty()) {
        return 0;
    }
    return static_cast<int>(std::count(list.begin(), list.end(), token));
}

bool KitchenGameplayMath::IsPlatingPair(const TokenList& combined) {
    // Exactly one of the two tokens must be a plate, so two plates together are not a plating.
    return combined.size() == 2 && CountToken(combined, PlateItemType) == 1;
}

TokenList KitchenGameplayMath::StripPlate(const TokenList& ingredients) {
    TokenList food;
    for (const std::string& token : ingredients) {
        // Empty tokens are dropped along with plates, so neither affects the size comparison in
        // SameFoodMultiset. The order of the rest is kept.
        if (!token.empty() && token != PlateItemType) {
            food.push_back(token);
        }
    }
    return food;
}

bool KitchenGameplayMath::SameFoodMultiset(const TokenList& a, const TokenList& b) {
    const TokenList first = StripPlate(a);
    const TokenList second = StripPlate(b);
    // With equal sizes, finding a partner for each token of the second list proves that none is
    // left over in the first, so one scan is enough.
    if (first.size() != second.size()) {
        return false;
    }
    std::map<std::string, int> counts;
    for (const std::string& token : first) {
        ++counts[token];
    }
    for (const std::string& token : second) {
        auto found = counts.find(token);
        // A count of 0 means the second list holds more copies than the first: bread, bread
        // against bread, cheese fails on the second bread.
        if (found == counts.end() || found->second == 0) {
            return false;
        }
        --found->second;
    }
    return true;
}

// --- Map entries --------------------------------------------------------------

Vector3 KitchenGameplayMath::SanitizePlacementScale(const Vector3& scale) {
    // A scale of almost zero would collapse the object to a point, so it is taken as unset and
    // becomes one.
    return scale.SqrMagnitude() < 1e-10f ? Vector3::One() : scale;
}

Vector3 KitchenGameplayMath::ResolveMapWorldPosition(const Vector3& worldPosition,
                                                     const Vector2& gridPosition, float gridSize) {
    // The grid is used only when the world position is practically zero and the grid position is
    // not. Grid y becomes world z: (2, 3) with a size of 1.5 gives (3, 0, 4.5). An entry meant for
    // the world origin must therefore leave its grid position at zero.
    if (worldPosition.SqrMagnitude() < 1e-10f && !(gridPosition.SqrMagnitude() < 1e-10f)) {
        const float size = gridSize > 0.0f ? gridSize : 1.0f;
        return {gridPosition.x * size, 0.0f, gridPosition.y * size};
    }
    return worldPosition;
}

bool KitchenGameplayMath::IsDecorLayer(int type, bool catalogSaysDecor) {
    return type == MapObjectLayerDecor || catalogSaysDecor;
}

// --- Counter-id registry --------------------------------------------------------

bool KitchenGameplayMath::ShouldClearContainerRegistryBeforeRebuild(bool destroyExistingCountersInScene) {
    return destroyExistingCountersInScene;
}

bool KitchenGameplayMath::MayClearContainerRegistryOnServer(bool isServerInitialized) {
    return isServerInitialized;
}

int KitchenGameplayMath::FindLiveContainerIndexById(int count, const SlotIsLive& isLiveAt, const SlotId& idAt,
                                                    int wantId) {
    if (!RegistryIsUsable(count, isLiveAt, idAt)) {
        return -1;
    }
    for (int slot = 0; slot < count; ++slot) {
        // The id is read only from live slots, so this order of the two tests matters. The first
        // match wins when several share an id.
        if (isLiveAt(slot) && idAt(slot) == wantId) {
            return slot;
        }
    }
    return -1;
}

int KitchenGameplayMath::CountLiveContainersWithId(int count, const SlotIsLive& isLiveAt, const SlotId& idAt,
                                                   int wantId) {
    if (!RegistryIsUsable(count, isLiveAt, idAt)) {
        return 0;
    }
    int matches = 0;
    for (int slot = 0; slot < count; ++slot) {
        // A result above 1 means that live containers share the id, which
        // FindLiveContainerIndexById alone cannot show.
        if (isLiveAt(slot) && idAt(slot) == wantId) {
            ++matches;
        }
    }
    return matches;
}

bool KitchenGameplayMath::LiveRegistryOwnsId(int wantId, int liveCount, const SlotIsLive& isLiveAt,
                                             const SlotId& idAt) {
    return FindLiveContainerIndexById(liveCount, isLiveAt, idAt, wantId) >= 0;
}

int KitchenGameplayMath::NextUnownedContainerId(int startId, int liveCount, const SlotIsLive& isLiveAt,
                                                const SlotId& idAt) {
    int id = std::max(startId, 0);
    // With n slots at most n ids are taken, so n + 1 tries are enough to meet a free one; the 64
    // on top is spare. It also bounds the loop. With ids 3 and 4 taken, a start at 3 returns 5.
    std::int64_t budget = liveCount < 1 ? 64 : std::int64_t{liveCount} + 64;
    while (budget > 0) {
        --budget;
        if (!LiveRegistryOwnsId(id, liveCount, isLiveAt, idAt)) {
            return id;
        }
        // Stops before the increment below would overflow a signed int.
        if (id == std::numeric_limits<int>::max()) {
            break;
        }
        ++id;
    }
    return id;
}

int KitchenGameplayMath::ResolveUniqueContainerIdOnRegister(int requestedId, int liveCount,
                                                            const SlotIsLive& isLiveAt, const SlotId& idAt,
                                                            int nextFreeId) {
    // A negative request means no preference. The newcomer must not be in the registry yet, or its
    // own entry makes the id look taken and it is given another. If 7 is taken and nextFreeId is
    // 5, the search starts at 5.
    if (requestedId >= 0 && !LiveRegistryOwnsId(requestedId, liveCount, isLiveAt, idAt)) {
        return requestedId;
    }
    return NextUnownedContainerId(std::max(nextFreeId, 0), liveCount, isLiveAt, idAt);
}

int KitchenGameplayMath::ResolveContainerIndexAfterRebuildClear(bool destroyExistingCountersInScene,
                                                                int preClearCount,
                                                                const SlotIsLive& preIsLiveAt,
                                                                const SlotId& preIdAt, int postClearCount,
                                                                const SlotIsLive& postIsLiveAt,
                                                                const SlotId& postIdAt, int wantId) {
    // The index belongs to whichever registry was searched: the new one after a clear, the old one
    // otherwise. The caller must apply it to that same list.
    if (destroyExistingCountersInScene) {
        return FindLiveContainerIndexById(postClearCount, postIsLiveAt, postIdAt, wantId);
    }
    return FindLiveContainerIndexById(preClearCount, preIsLiveAt, preIdAt, wantId);
}

}  // namespace Hobnook::Gameplay::Kitchen
