/*
 * Builds the JSON payloads of kitchen, order and player-action events, and reads vectors and
 * ingredient lists back out of them. The builders hold no state and share a few helpers, so a
 * position or token list has the same shape in each payload. References come in two sorts: those a
 * payload must carry are written as an empty object when there is none, while optional ones leave
 * their key out.
 */
#include "gameplay/replay/ReplayKitchenPayloads.h"

#include <cmath>

namespace Hobnook::Gameplay::Replay {
namespace {

// For references whose key must be present: null, or anything else that isn't an object, becomes
// {}. An empty object has no "kind", so playback attaches the item to nothing.
ReplayJson ObjectOrEmpty(const ReplayJson& reference) {
    return reference.is_object() ? reference : ReplayJson::object();
}

}  // namespace

ReplayJson ReplayKitchenPayloads::Vec(float x, float y, float z) {
    ReplayJson out = ReplayJson::object();
    out["x"] = x;
    out["y"] = y;
    out["z"] = z;
    return out;
}

// Drops empty tokens but keeps order and duplicates: "tomato", "", "tomato" gives two tomatoes. An
// empty list still gives [] and not null, because the value starts as an array.
ReplayJson ReplayKitchenPayloads::Ingredients(const Tokens& tokens) {
    ReplayJson out = ReplayJson::array();
    for (const std::string& token : tokens) {
        if (!token.empty()) {
            out.push_back(token);
        }
    }
    return out;
}

ReplayJson ReplayKitchenPayloads::Spawn(int replayId, std::string_view type, const Tokens& ingredients,
                                        const ReplayVec3& position) {
    ReplayJson out = ReplayJson::object();
    out["object_id"] = replayId;
    out["object_type"] = type;
    out["ingredients"] = Ingredients(ingredients);
    out["init_position"] = Vec(position);
    return out;
}

ReplayJson ReplayKitchenPayloads::Attach(int replayId, std::string_view type, const Tokens& ingredients,
                                         const ReplayVec3& start, const ReplayJson& target,
                                         const ReplayJson& previous, bool animate) {
    ReplayJson out = ReplayJson::object();
    out["object_id"] = replayId;
    out["object_type"] = type;
    out["ingredients"] = Ingredients(ingredients);
    out["start_position"] = Vec(start);
    out["to_ref"] = ObjectOrEmpty(target);
    out["use_anim"] = animate;
    // Derived from the same flag as "use_anim", so the two fields can't disagree.
    out["motion_kind"] = animate ? "jump" : "snap";
    // With no previous holder the key is left out, not written as null or {}.
    if (previous.is_object()) {
        out["from_ref"] = previous;
    }
    return out;
}

ReplayJson ReplayKitchenPayloads::Delete(int replayId, std::string_view type, std::string_view reason,
                                         const ReplayJson& holder) {
    ReplayJson out = ReplayJson::object();
    out["object_id"] = replayId;
    out["object_type"] = type;
    // Both branches must have one type, hence the explicit string_view. An empty reason is
    // recorded as "generic".
    out["reason"] = reason.empty() ? std::string_view("generic") : reason;
    if (holder.is_object()) {
        out["holder_ref"] = holder;
    }
    return out;
}

// Only the turn about the vertical axis is kept; any tilt in the rotation is lost.
ReplayJson ReplayKitchenPayloads::Free(int replayId, const ReplayVec3& position,
                                       const Platform::Engine::Quaternion& rotation) {
    ReplayJson out = ReplayJson::object();
    out["object_id"] = replayId;
    out["position"] = Vec(position);
    out["yaw"] = YawOf(rotation);
    return out;
}

// The item keeps its identity and only its ingredients change, so one id is both first input and
// result, and -1 fills the second input. Playback finds the item by "result_object_id" and
// overwrites its ingredients.
ReplayJson ReplayKitchenPayloads::PlateAdd(int replayId, std::string_view type, const Tokens& ingredients,
                                           const ReplayJson& target) {
    ReplayJson out = ReplayJson::object();
    out["merge_kind"] = "plate_add";
    out["input_a_id"] = replayId;
    out["input_b_id"] = -1;
    out["result_object_id"] = replayId;
    out["result_type"] = type;
    out["result_ingredients"] = Ingredients(ingredients);
    out["target_ref"] = ObjectOrEmpty(target);
    out["sparkle"] = false;
    return out;
}

// Carries no result id, because this describes only the effect. Playback reads "sparkle" and
// "spawn_position" from it; the combined item comes from other events.
ReplayJson ReplayKitchenPayloads::CombineCue(int idA, int idB, std::string_view resultType,
                                             const ReplayVec3& position) {
    ReplayJson out = ReplayJson::object();
    out["merge_kind"] = "combine";
    out["input_a_id"] = idA;
    out["input_b_id"] = idB;
    out["result_type"] = resultType;
    out["spawn_position"] = Vec(position);
    out["sparkle"] = true;
    return out;
}

// Peer 2 throwing item 15 at 4000 milliseconds gives "2:15:4000". The colons keep the parts apart:
// without them 2 and 15 would read the same as 21 and 5.
std::string ReplayKitchenPayloads::MotionId(int peerId, int replayId, long long milliseconds) {
    return std::to_string(peerId) + ":" + std::to_string(replayId) + ":" + std::to_string(milliseconds);
}

ReplayJson ReplayKitchenPayloads::ThrowStart(int peerId, int replayId, std::string_view type,
                                             const Tokens& ingredients, const ReplayJson& source,
                                             const ReplayVec3& start, const ReplayVec3& direction,
                                             std::string_view motionId) {
    ReplayJson out = ReplayJson::object();
    // One id under two keys: playback prefers "thrower_peer_id" and turns to "peer_id" when the
    // first is absent.
    out["peer_id"] = peerId;
    out["thrower_peer_id"] = peerId;
    out["object_id"] = replayId;
    out["object_type"] = type;
    out["ingredients"] = Ingredients(ingredients);
    out["source_ref"] = ObjectOrEmpty(source);
    out["start_pos"] = Vec(start);
    out["direction"] = Vec(direction);
    out["motion_id"] = motionId;
    return out;
}

ReplayJson ReplayKitchenPayloads::ThrowResolve(int replayId, std::string_view kind, int throwerPeerId,
                                               const ReplayJson& target) {
    ReplayJson out = ReplayJson::object();
    out["object_id"] = replayId;
    out["resolution_kind"] = kind;
    out["thrower_peer_id"] = throwerPeerId;
    if (target.is_object()) {
        out["target_ref"] = target;
    }
    return out;
}

ReplayJson ReplayKitchenPayloads::PlayerAction(int peerId, int counterId) {
    ReplayJson out = ReplayJson::object();
    out["peer_id"] = peerId;
    // Zero is a valid counter, so only negative ids count as "no counter" and leave the key out.
    if (counterId >= 0) {
        out["counter_id"] = counterId;
    }
    return out;
}

ReplayJson ReplayKitchenPayloads::OrderCreated(int orderId, std::string_view output, float waitingTime, int team) {
    ReplayJson out = ReplayJson::object();
    out["order_id"] = orderId;
    out["recipe_output"] = output;
    out["total_waiting_time"] = waitingTime;
    out["team_type"] = team;
    out["is_coupon"] = false;
    out["accumulated_time"] = 0.0;
    return out;
}

ReplayJson ReplayKitchenPayloads::OrderRemoved(int orderId, int team, bool completed) {
    ReplayJson out = ReplayJson::object();
    out["order_id"] = orderId;
    out["team_type"] = team;
    out["was_completed"] = completed;
    return out;
}

// Works per component: fallback (1, 2, 3) with {"y": 5} gives (1, 5, 3). A component that isn't a
// number also keeps its fallback.
ReplayVec3 ReplayKitchenPayloads::ReadVec(const ReplayJson* value, const ReplayVec3& fallback) {
    ReplayVec3 out = fallback;
    if (value == nullptr || !value->is_object()) {
        return out;
    }
    const auto component = [value](const char* key, float& target) {
        const auto found = value->find(key);
        if (found != value->end() && found->is_number()) {
            target = found->get<float>();
        }
    };
    component("x", out.X);
    component("y", out.Y);
    component("z", out.Z);
    return out;
}

ReplayKitchenPayloads::Tokens ReplayKitchenPayloads::ReadIngredients(const ReplayJson* value) {
    Tokens out;
    if (value == nullptr || !value->is_array()) {
        return out;
    }
    for (const ReplayJson& token : *value) {
        // The type test must come first, since get_ref throws on a non-string. It looks at the
        // text in place, so only kept tokens are copied.
        if (token.is_string() && !token.get_ref<const std::string&>().empty()) {
            out.push_back(token.get<std::string>());
        }
    }
    return out;
}

float ReplayKitchenPayloads::YawOf(const Platform::Engine::Quaternion& rotation) {
    // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the added turn to
    // become 270.
    float yaw = std::fmod(rotation.EulerAngles().y, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 as a float, which
    // would break the half-open range, so it becomes 0.
    return yaw >= 360.0f ? 0.0f : yaw;
}

}  // namespace Hobnook::Gameplay::Replay
