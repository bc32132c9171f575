/*
 * Turns JSON text into the set of numbers that tune the kitchen, and supplies a built-in set when
 * a caller has none. Parsing starts from a default-constructed config and passes its fields one by
 * one to JsonFieldReader, which reports each problem as text. The caller receives either the
 * finished config or one message, never a partly read config. The fallback is a single shared
 * constant object, handed out by reference.
 */
#include "gameplay/kitchen/BalanceConfig.h"

#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/kitchen/JsonFieldReader.h"

namespace Hobnook::Gameplay::Kitchen {

DataParseResult<BalanceConfig> BalanceConfig::FromJson(std::string_view json) {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value
    // for the next check. Without it the parser would throw past the DataParseResult that callers
    // expect.
    const nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        return DataParseResult<BalanceConfig>::Failure("balance config is not valid JSON");
    }
    // Valid JSON need not be an object: the text [1, 2] passes the check above and is stopped
    // here, before fields are looked up by name.
    if (!root.is_object()) {
        return DataParseResult<BalanceConfig>::Failure("balance config must be a JSON object");
    }
    // Starts with the same values that Defaults() returns.
    BalanceConfig config;
    // The entries of a braced list are evaluated from left to right, so every read runs, even
    // after one has failed, and the errors keep the order of the list. An empty string means that
    // the read went well. A new field needs its own entry here, or its value in the JSON is
    // ignored.
    const std::string errors[] = {
        JsonFieldReader::ReadFloat(root, "gravity", config.gravity),
        JsonFieldReader::ReadInt32(root, "physicsTicksPerSecond", config.physicsTicksPerSecond),
        JsonFieldReader::ReadFloat(root, "moveSpeed", config.moveSpeed),
        JsonFieldReader::ReadFloat(root, "acceleration", config.acceleration),
        JsonFieldReader::ReadFloat(root, "rotationSpeed", config.rotationSpeed),
        JsonFieldReader::ReadFloat(root, "stopDampening", config.stopDampening),
        JsonFieldReader::ReadFloat(root, "dashSpeedMultiplier", config.dashSpeedMultiplier),
        JsonFieldReader::ReadFloat(root, "dashDuration", config.dashDuration),
        JsonFieldReader::ReadFloat(root, "dashCooldown", config.dashCooldown),
        JsonFieldReader::ReadFloat(root, "throwSpeed", config.throwSpeed),
        JsonFieldReader::ReadFloat(root, "throwArcHeight", config.throwArcHeight),
        JsonFieldReader::ReadFloat(root, "throwMaxDistance", config.throwMaxDistance),
        JsonFieldReader::ReadFloat(root, "interactRayReach", config.interactRayReach),
        JsonFieldReader::ReadFloat(root, "interactRayHeightOffset", config.interactRayHeightOffset),
        JsonFieldReader::ReadFloat(root, "interactServerMaxDistance", config.interactServerMaxDistance),
        JsonFieldReader::ReadFloat(root, "chopServerMaxDistance", config.chopServerMaxDistance),
        JsonFieldReader::ReadFloat(root, "capsuleRadius", config.capsuleRadius),
        JsonFieldReader::ReadFloat(root, "capsuleHeight", config.capsuleHeight),
        JsonFieldReader::ReadVector3(root, "capsuleOffset", config.capsuleOffset),
        JsonFieldReader::ReadFloat(root, "objectMass", config.objectMass),
        JsonFieldReader::ReadVector3(root, "hitDetectorBox", config.hitDetectorBox),
        JsonFieldReader::ReadFloat(root, "visualLiftY", config.visualLiftY),
        JsonFieldReader::ReadFloat(root, "freeLifeSeconds", config.freeLifeSeconds),
        JsonFieldReader::ReadInt32(root, "freeObjectLimit", config.freeObjectLimit),
        JsonFieldReader::ReadFloat(root, "selfRecatchGrace", config.selfRecatchGrace),
        JsonFieldReader::ReadFloat(root, "attachAnimDuration", config.attachAnimDuration),
        JsonFieldReader::ReadFloat(root, "attachJumpPeak", config.attachJumpPeak),
        JsonFieldReader::ReadFloat(root, "attachFlipTurns", config.attachFlipTurns),
        JsonFieldReader::ReadFloat(root, "plateTweenDuration", config.plateTweenDuration),
        JsonFieldReader::ReadFloat(root, "destroyShrinkDuration", config.destroyShrinkDuration),
        JsonFieldReader::ReadFloat(root, "pickupMaxDistance", config.pickupMaxDistance),
        JsonFieldReader::ReadFloat(root, "throwMaxAirborneSeconds", config.throwMaxAirborneSeconds),
        JsonFieldReader::ReadFloat(root, "catchRadius", config.catchRadius),
        JsonFieldReader::ReadFloat(root, "bumpPickRadius", config.bumpPickRadius),
        JsonFieldReader::ReadFloat(root, "bumpPickCooldown", config.bumpPickCooldown),
        JsonFieldReader::ReadFloat(root, "interactCastRadius", config.interactCastRadius),
        JsonFieldReader::ReadFloat(root, "burnTimeMultiplier", config.burnTimeMultiplier),
        JsonFieldReader::ReadFloat(root, "sinkWashTime", config.sinkWashTime),
        JsonFieldReader::ReadInt32(root, "sinkMaxPlate", config.sinkMaxPlate),
        JsonFieldReader::ReadFloat(root, "conveyerSpeed", config.conveyerSpeed),
        JsonFieldReader::ReadFloat(root, "conveyerHandoffCooldown", config.conveyerHandoffCooldown),
        JsonFieldReader::ReadFloat(root, "conveyerAutoLinkMaxDistance", config.conveyerAutoLinkMaxDistance),
        JsonFieldReader::ReadFloat(root, "conveyerFacingDot", config.conveyerFacingDot),
        JsonFieldReader::ReadFloat(root, "orderGenInterval", config.orderGenInterval),
        JsonFieldReader::ReadInt32(root, "maxPendingOrders", config.maxPendingOrders),
        JsonFieldReader::ReadFloat(root, "orderInitialDelay", config.orderInitialDelay),
        JsonFieldReader::ReadFloat(root, "orderTimeoutPenaltyFactor", config.orderTimeoutPenaltyFactor),
        JsonFieldReader::ReadFloat(root, "coopOrderWaitMultiplier", config.coopOrderWaitMultiplier),
        JsonFieldReader::ReadFloat(root, "networkSendInterval", config.networkSendInterval),
        JsonFieldReader::ReadFloat(root, "fallRespawnTime", config.fallRespawnTime),
        JsonFieldReader::ReadFloat(root, "fallThresholdY", config.fallThresholdY),
    };
    // Reports only the first error in list order. If gravity and moveSpeed are both bad, the
    // message is about gravity, and moveSpeed shows up once that is corrected.
    for (const std::string& error : errors) {
        if (!error.empty()) {
            return DataParseResult<BalanceConfig>::Failure("balance config " + error);
        }
    }
    return DataParseResult<BalanceConfig>::Success(config);
}

const BalanceConfig& BalanceConfig::Defaults() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held. Initialization of a local static is thread-safe in C++.
    static const BalanceConfig defaults;
    return defaults;
}

// The choice is all or nothing: a given config is used whole, with no filling in of single fields
// from the defaults. The result refers to the caller's own object in that case, so it must not be
// used after that object is gone.
const BalanceConfig& BalanceConfig::OrDefaults(const BalanceConfig* config) {
    return config != nullptr ? *config : Defaults();
}

}  // namespace Hobnook::Gameplay::Kitchen
