#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"
#include "platform/engine/Quaternion.h"

namespace Hobnook::Gameplay::Replay {

// The payload objects of the kitchen, order and player-action events, and
// the readers playback takes them apart with. A null reference argument is
// "none".
class ReplayKitchenPayloads {
public:
    using Tokens = std::vector<std::string>;

    static ReplayJson Vec(float x, float y, float z);
    static ReplayJson Vec(const ReplayVec3& v) { return Vec(v.X, v.Y, v.Z); }
    static ReplayJson Ingredients(const Tokens& tokens);

    static ReplayJson Spawn(int replayId, std::string_view type, const Tokens& ingredients, const ReplayVec3& position);
    static ReplayJson Attach(int replayId, std::string_view type, const Tokens& ingredients, const ReplayVec3& start,
                             const ReplayJson& target, const ReplayJson& previous, bool animate);
    static ReplayJson Delete(int replayId, std::string_view type, std::string_view reason, const ReplayJson& holder);
    static ReplayJson Free(int replayId, const ReplayVec3& position, const Platform::Engine::Quaternion& rotation);
    static ReplayJson PlateAdd(int replayId, std::string_view type, const Tokens& ingredients,
                               const ReplayJson& target);
    static ReplayJson CombineCue(int idA, int idB, std::string_view resultType, const ReplayVec3& position);
    static std::string MotionId(int peerId, int replayId, long long milliseconds);
    static ReplayJson ThrowStart(int peerId, int replayId, std::string_view type, const Tokens& ingredients,
                                 const ReplayJson& source, const ReplayVec3& start, const ReplayVec3& direction,
                                 std::string_view motionId);
    static ReplayJson ThrowResolve(int replayId, std::string_view kind, int throwerPeerId, const ReplayJson& target);
    static ReplayJson PlayerAction(int peerId, int counterId);
    static ReplayJson OrderCreated(int orderId, std::string_view output, float waitingTime, int team);
    static ReplayJson OrderRemoved(int orderId, int team, bool completed);

    // Each of "x", "y", "z" present in an object replaces the fallback's.
    static ReplayVec3 ReadVec(const ReplayJson* value, const ReplayVec3& fallback);
    // The non-empty texts of an array, in order.
    static Tokens ReadIngredients(const ReplayJson* value);
    // Degrees about the vertical axis, in [0, 360).
    static float YawOf(const Platform::Engine::Quaternion& rotation);
};

}  // namespace Hobnook::Gameplay::Replay
