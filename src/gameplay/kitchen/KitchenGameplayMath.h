/*
 * Answers kitchen rule questions from plain values. A caller gathers positions, counts, ids and
 * flags, passes them to a static function, and applies the returned bool, number, position or
 * small struct itself. Whatever must survive between calls, such as the last accepted time, the
 * remaining match time or a sink's plate counts, is therefore stored by the caller and handed back
 * in next time. Many rules come in pairs, a check that permits a step and a function that gives
 * the state after it, and the caller has to run them in that order. Counter lookups reach the
 * registry through callbacks, so they depend on no particular container.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/KitchenActionType.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// The pure rule functions that the kitchen's server code, its clients and
// the touch HUD share. Nothing here keeps state, logs, or touches the
// network or the scene. Arithmetic is single precision, y is up,
// "horizontal" means x and z, and distances are compared squared. Absent
// lists are passed as empty ones; bad numbers give the neutral result of
// each rule instead of failing.
class KitchenGameplayMath {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;

    // A plain length, not a squared one. Both ClampThrowOrigin overloads use it as their default
    // lead, so changing it moves the limit for every caller that omits the argument.
    static constexpr float ThrowOriginMaxLeadMetres = 4.0f;
    static constexpr float DefaultTouchMoveDeadzone = 0.12f;
    // Plain length; its squared form is 0.1225. It is the default spacing between loose items and
    // also the default clearance in RelocateRestOffCounter, so one edit affects both.
    static constexpr float FreeObjectMinSeparation = 0.35f;
    static constexpr float SuspiciousOriginEpsilon = 0.05f;
    static constexpr int FreeSeparationMaxPasses = 16;
    // Already squared. At 1.0 the squared and plain values happen to coincide, but a reach of 2
    // units would need 4.0 here.
    static constexpr float ConveyerPullRangeSq = 1.0f;
    // Squared, so the actual reach is about 0.316 units, not 0.1.
    static constexpr float ConveyerStationPushRangeSq = 0.1f;
    static constexpr int MapObjectLayerDecor = 3;
    static constexpr float ThrowAttachContactRadiusPad = 0.75f;
    static constexpr float ThrowAttachMinRadius = 1.0f;
    static constexpr float ThrowAttachCooldownSeconds = 0.2f;
    // Half the width of a tile, so a whole counter tile spans 2 units from edge to edge.
    static constexpr float CounterTileHalf = 1.0f;
    // Squared reach, equal to about 1.71 units. Compare it with a squared distance only.
    static constexpr float AutoFillMaxDistanceSq = 2.925f;
    // Seconds between accepted requests; 0.08 allows at most about 12 a second.
    static constexpr float ActionRpcMinInterval = 0.08f;
    static constexpr float BumpMinClosingSpeed = 0.5f;
    // Has no matching parameter in the bump checks, whereas BumpMinClosingSpeed is a default that
    // a caller can override.
    static constexpr float BumpRangeVerticalBand = 1.0f;
    // Successive attempts spread around a circle by the golden angle.
    static constexpr float GoldenAngleRadians = 2.3999631f;
    // Largest 32-bit signed value, used as a marker instead of a real id. A sink must not be given
    // this id, or it could not be told apart from having no primary sink.
    static constexpr std::int32_t NoPrimarySinkId = 2147483647;
    // Same number as NoPrimarySinkId but an unrelated meaning. Treat it as a marker: adding to it
    // or scaling it as an int overflows.
    static constexpr std::int32_t UnreachableStarScore = 2147483647;

    // None is 0, so a value-initialised ConveyerMove means the item stays put.
    enum class ConveyerMove : std::int32_t { None = 0, TowardOwnHolder = 1, TowardNextHolder = 2 };

    enum class ThrowCounterKind : std::int32_t {
        Default = 0,
        Deliver = 1,
        FoodSpawn = 2,
        Cutting = 3,
        Stove = 4,
        Conveyer = 5,
    };

    // One counter that a thrown item could land on.
    struct ThrowAttachCandidate {
        // Candidates are identified by their place in the vector, so the list must keep its order
        // until the index returned by SelectNearestCounterAfterContact has been used.
        Vector3 HolderPosition;
        // Decides which of the next two flags matters: CanMerge for an occupied counter,
        // AcceptsEmpty for an empty one. With all three left false, the candidate is empty and
        // takes nothing.
        bool HasObject = false;
        // The counter may combine a landing item with the one it holds.
        bool CanMerge = false;
        // The counter would take the landing item while empty.
        bool AcceptsEmpty = false;
    };

    struct HudButtonVisibility {
        bool Chop = false;
        bool Throw = false;
        bool Swap = false;

        // Declaring this constructor removes the default one, so a caller must state all three
        // flags. The parameter is called throwButton because throw is a C++ keyword.
        HudButtonVisibility(bool chop, bool throwButton, bool swap)
            : Chop(chop), Throw(throwButton), Swap(swap) {}
        // Compares all three flags, which lets a caller detect a change against an earlier result.
        bool operator==(const HudButtonVisibility&) const = default;
    };

    // Plate counts of a sink, clean first.
    struct PlateCounts {
        // Clean comes first in brace initialisation: {3, 1} means three clean and one dirty. Both
        // are ints, so swapping them compiles without complaint.
        int Clean = 0;
        int Dirty = 0;
        bool operator==(const PlateCounts&) const = default;
    };

    // The defaults describe a dash that is ready: a full gauge and no cooling.
    struct DashCooldown {
        float FillFraction = 1.0f;
        bool StillCooling = false;
        // FillFraction is compared exactly, so 0.5 and 0.5001 count as different, and a NaN never
        // equals itself.
        bool operator==(const DashCooldown&) const = default;
    };

    // The counter registry seen through two functions of a slot index.
    using SlotIsLive = std::function<bool(int slot)>;
    using SlotId = std::function<int(int slot)>;

    // Numeric guards.
    static bool IsFinite(float value);
    // Ordered comparisons with NaN are false, so a distance built from a NaN component fails both
    // "within" and "beyond" tests. Checking finiteness first avoids depending on how a later test
    // is phrased.
    static bool IsFiniteVector(const Vector3& value);

    // Player action checks, run by the server before a player's request.
    static bool IsWithinInteractionRange(const Vector3& playerPosition, const Vector3& targetPosition,
                                         float maxDistance);
    // Both times must come from the same clock, in seconds. The caller keeps lastAccepted,
    // separately for whatever it wants to limit on its own.
    static bool AcceptsActionRpc(float now, float lastAccepted, float minInterval = ActionRpcMinInterval);
    static bool AcceptsRegisteredInteractTarget(bool targetIsLive, bool targetIsInRegistry);
    // The single flag here is registry membership, while the first flag of the two-argument form
    // is liveness. Dropping an argument from that call still compiles but changes which fact is
    // tested.
    static bool AcceptsRegisteredInteractTarget(bool targetIsInRegistry);

    // Throws.
    static Vector3 ClampThrowOrigin(const Vector3& clientOrigin, const Vector3& serverHand,
                                    const Vector3& playerBody, float maxLeadMetres = ThrowOriginMaxLeadMetres,
                                    float maxBodyDistance = 0.0f);
    // The third argument selects the overload: a number, or nothing, lands here, while a Vector3
    // body position selects the longer form.
    static Vector3 ClampThrowOrigin(const Vector3& clientOrigin, const Vector3& serverHand,
                                    float maxLeadMetres = ThrowOriginMaxLeadMetres);
    // A fallback is needed because a zero-length direction has no unit vector; dividing by its
    // length would give NaN or infinity.
    static Vector3 NormalizeThrowDirection(const Vector3& direction, const Vector3& fallbackForward);
    static bool ShouldPlopThrownContact(bool stillThrown, bool contactIsCounter);
    static bool CounterAcceptsThrownEmpty(ThrowCounterKind kind, KitchenActionType action,
                                          bool recipeAllowsAction, bool ovenHasEnoughIngredients);
    // Index of the counter a thrown item attaches to after touching the
    // contacted candidate; -1 for none.
    static int SelectNearestCounterAfterContact(const Vector3& probePosition, int contactCandidateIndex,
                                                const std::vector<ThrowAttachCandidate>& candidates);

    // Input and HUD.
    static Vector2 ApplyAnalogDeadzone(const Vector2& axis, float deadzone = DefaultTouchMoveDeadzone);
    static HudButtonVisibility ResolveHudButtons(bool nearCuttingCounter, bool holdingThrowable,
                                                 int localCharacterCount);
    // Takes the share of the cooldown still remaining, not seconds.
    static DashCooldown DashCooldownDisplay(float remainingFraction);

    // Loose items and rest positions.
    static Vector3 SeparateFreeRestPosition(const Vector3& candidate,
                                            const std::vector<Vector3>& existingFreePositions,
                                            float minSeparation = FreeObjectMinSeparation,
                                            int attemptIndex = 0);
    // A zero-initialised position looks the same as a real rest at the world origin, so an item
    // that truly lies there is flagged too.
    static bool IsSuspiciousOriginRest(const Vector3& position, float epsilon = SuspiciousOriginEpsilon);
    static Vector3 OffsetByIndex(const Vector3& anchor, int index, float radius);
    static Vector3 RelocateRestOffCounter(const Vector3& rest, const Vector3& counterHolder, float floorY,
                                          float tileHalf = CounterTileHalf,
                                          float clearance = FreeObjectMinSeparation, int quarterTurns = 0);
    // On equal distances the later candidate wins.
    static int SelectNearestFreeForAutoFill(const Vector3& holderPos,
                                            const std::vector<Vector3>& candidatePositions,
                                            float maxDistanceSq = AutoFillMaxDistanceSq);
    static bool IsWithinBumpRange(const Vector3& playerPos, const Vector3& itemPos, float radius);
    // Both previous positions and dt must describe the same time step. A gap that shrinks from
    // 2.00 to 1.98 units in 0.02 s closes at 1.0 unit per second, above the default of 0.5. The
    // item's own movement counts as well as the player's.
    static bool IsClosingOnItem(const Vector3& playerPos, const Vector3& previousPlayerPos,
                                const Vector3& itemPos, const Vector3& previousItemPos, float dt,
                                float minClosingSpeed = BumpMinClosingSpeed);

    // Sink plate economy.
    static int ComputeDirtyPlateTarget(int maxPlate, int platesInWorld, int cleanPlates,
                                       int otherSinksPlateStock = 0);
    // Mixes two moments: cleanBefore is the count before the take, but platesInWorldAfterTake
    // already reflects it. Passing the earlier world count would be off by the plate just taken.
    static PlateCounts AfterTakeCleanPlate(int maxPlate, int cleanBefore, int platesInWorldAfterTake,
                                           int otherSinksPlateStock = 0);
    // Both counts are from before the wash finished. The result is returned by value, so the sink
    // changes only once the caller stores it.
    static PlateCounts AfterWashComplete(int maxPlate, int cleanBefore, int dirtyBefore);
    static bool CanStartWash(bool isWashing, int dirtyPlates);
    static bool CanTakeCleanPlateEmptyHand(int cleanPlates, bool handOccupied, bool handReserved);
    static bool CanTakeCleanPlate(int cleanPlates, bool handOccupied, bool handReserved);
    // Takes no reservation flag, unlike the two take checks above, so a caller that cares about a
    // reserved hand must test that itself.
    static bool CanOfferPlateToHeld(int cleanPlates, bool handOccupied);
    static int ResolvePrimarySinkContainerId(const std::vector<int>& sinkContainerIds);
    static bool IsPrimarySinkContainerId(int thisContainerId, const std::vector<int>& allSinkContainerIds);
    static PlateCounts InitialStockForSink(bool isPrimary, int maxPlate, int debugInitialDirty);
    // Call this and InitialDirtyForSink with the same three arguments, or the two numbers will not
    // describe one sink's stock.
    static int InitialCleanForSink(int maxPlate, int debugInitialDirty, int sinkIndexAmongSinks);
    static int InitialDirtyForSink(int maxPlate, int debugInitialDirty, int sinkIndexAmongSinks);

    // Station acceptance.
    static bool CanStationAccept(bool hasObject, bool hasPlate, bool recipeAllows);

    // Conveyor.
    static ConveyerMove ResolveConveyerMove(bool hasObject, bool hasNextBelt, bool nextBeltHasObject);
    // Expects a distance that is already squared, measured from the upstream belt's holder.
    // CanConveyerPull measures from the pulling belt's own holder instead, so the two distances
    // are not interchangeable.
    static bool ConveyerUpstreamHasPending(bool upstreamHasSettledObject, float itemDistSqFromUpstreamHolder,
                                           float pullRangeSq = ConveyerPullRangeSq);
    static bool CanConveyerPull(bool selfHasObject, bool upstreamHasPending, float itemDistSqFromSelfHolder,
                                float pullRangeSq = ConveyerPullRangeSq);
    // The caller holds the cursor and must store the returned index for the next turn.
    static int NextConveyerPendingIndex(int current, int pendingCount);
    static bool CanConveyerPushToStation(bool hasObject, float itemDistSqFromOwnHolder,
                                         float cooldownRemaining,
                                         float pushRangeSq = ConveyerStationPushRangeSq);
    static bool CanConveyerPlaceOnStation(bool stationHasObject, bool stationAcceptsItem);
    static bool CanConveyerCombineOnStation(bool stationHasObject, bool stationCanBeMergeCounter);
    // Here maxDistance is a plain length, unlike the squared ranges of the other belt checks.
    // facingDot is a dot product, not an angle: between unit vectors, 0.5 corresponds to 60
    // degrees.
    static bool IsInConveyerFacingCone(const Vector3& origin, const Vector3& forward, const Vector3& target,
                                       float maxDistance, float facingDot);

    // Orders.
    static bool CanGenerateOrder(bool generating, int pendingCount, int maxPending);
    static float ScaledOrderInterval(float baseInterval, int playerCount);
    static bool IsOrderExpired(float elapsed, float totalWaitingTime, bool freezeExpiry);
    static int TimeoutPenalty(int recipePoint, float penaltyFactor);
    static bool DeliveryPlateSatisfied(bool addPlate, int recipeIngredientCount, const TokenList& provided);
    // The two names are both string views, so swapping them compiles silently; the order's output
    // goes first.
    static bool DeliveryMatches(std::string_view orderOutput, std::string_view deliveredType,
                                bool justCompareOutput, bool ingredientsComplete);

    // Round clock and stars.
    static bool IsTimeUp(float timeRemaining, bool matchActive, bool freezeTimer);
    // Returns the new remaining time, which the caller stores and then passes to IsTimeUp with the
    // same freezeTimer value.
    static float TickMatchTimer(float timeRemaining, float dt, bool freezeTimer);
    // The score a star needs; star 2 needs 1.5 times and star 3 twice the
    // star-1 target. Unreachable for any star but 1, 2 and 3.
    static int StarTargetScore(int baseTargetScore, int players, int star);
    // Star thresholds follow StarTargetScore: if star 1 needs 100, star 2 needs 150 and star 3
    // needs 200.
    static int StarsEarned(int finalScore, int baseTargetScore, int players);

    // Ingredient lists.
    static int CountToken(const TokenList& list, std::string_view token);
    static bool IsPlatingPair(const TokenList& combined);
    static TokenList StripPlate(const TokenList& ingredients);
    // The same food, ignoring plates and order.
    static bool SameFoodMultiset(const TokenList& a, const TokenList& b);

    // Map entries.
    static Vector3 SanitizePlacementScale(const Vector3& scale);
    // The grid position has only two components and so carries no height of its own.
    static Vector3 ResolveMapWorldPosition(const Vector3& worldPosition, const Vector2& gridPosition,
                                           float gridSize = 1.0f);
    static bool IsDecorLayer(int type, bool catalogSaysDecor);

    // Counter-id registry. A count of 0 or less, or a missing function,
    // is an empty registry.
    static bool ShouldClearContainerRegistryBeforeRebuild(bool destroyExistingCountersInScene);
    static bool MayClearContainerRegistryOnServer(bool isServerInitialized);
    // Yields a slot index, not an id. Slots can shift when the registry is rebuilt, so look the
    // index up again afterwards.
    static int FindLiveContainerIndexById(int count, const SlotIsLive& isLiveAt, const SlotId& idAt,
                                          int wantId);
    // A result above 1 reveals a duplicated id, which the yes-or-no answer of LiveRegistryOwnsId
    // cannot show.
    static int CountLiveContainersWithId(int count, const SlotIsLive& isLiveAt, const SlotId& idAt,
                                         int wantId);
    // The wanted id comes first here but last in the two lookups above. Both it and the count are
    // ints, so mixing them up compiles.
    static bool LiveRegistryOwnsId(int wantId, int liveCount, const SlotIsLive& isLiveAt, const SlotId& idAt);
    static int NextUnownedContainerId(int startId, int liveCount, const SlotIsLive& isLiveAt,
                                      const SlotId& idAt);
    // nextFreeId is worked out before the call, for instance with NextUnownedContainerId, even if
    // the requested id turns out to be usable.
    static int ResolveUniqueContainerIdOnRegister(int requestedId, int liveCount, const SlotIsLive& isLiveAt,
                                                  const SlotId& idAt, int nextFreeId);
    // Takes two views of the registry, before and after the clear. Each count must travel with its
    // own pair of callbacks, and the earlier view must still be readable when this is called, for
    // example from a saved copy.
    static int ResolveContainerIndexAfterRebuildClear(bool destroyExistingCountersInScene, int preClearCount,
                                                      const SlotIsLive& preIsLiveAt, const SlotId& preIdAt,
                                                      int postClearCount, const SlotIsLive& postIsLiveAt,
                                                      const SlotId& postIdAt, int wantId);
};

}  // namespace Hobnook::Gameplay::Kitchen
