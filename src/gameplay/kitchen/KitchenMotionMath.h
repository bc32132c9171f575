#pragma once

#include "gameplay/kitchen/ItemTypeId.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Kitchen {

// The motion rules of kitchen items: the hop into a hand or onto a counter,
// and the token arithmetic of a merge's reveal.
class KitchenMotionMath {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;

    // Below this horizontal travel a hop does not flip.
    static constexpr float MinFlipTravel = 0.05f;

    // The straight line from start to end with peak * 4t(1 - t) added to y.
    static Vector3 AttachParabola(const Vector3& start, const Vector3& end, float t, float peak);
    // 0 when the horizontal travel is below minTravel, else turns.
    static float ResolveAttachFlipTurns(float turns, const Vector3& start, const Vector3& end,
                                        float minTravel = MinFlipTravel);
    // The spherical blend from startRotation to endRotation, turned by
    // turns * 360 * t degrees about the horizontal axis across the travel.
    static Quaternion AttachFlipRotation(const Quaternion& startRotation, const Quaternion& endRotation,
                                         const Vector3& start, const Vector3& end, float t, float turns);
    // The tokens of merged that base does not have, counted as multisets,
    // in merged's order.
    static TokenList MultisetDiffNew(const TokenList& base, const TokenList& merged);
    // The model part names of a token list: a token's first occurrence names
    // the part as the token, its n-th one the token followed by n ("bread",
    // "bread2"). Empty tokens are skipped.
    static std::vector<std::string> BuildMatchedPartNames(const TokenList& tokens);
    // The part names a merge added: for each token of newTokens, the last
    // occurrences of that token in merged, as many as newTokens holds.
    static std::vector<std::string> NewPartNamesFromNewTokens(const TokenList& merged, const TokenList& newTokens);
    // The children that a completed dish shows beyond its matched parts, in
    // child order.
    static std::vector<std::string> SelectCompleteExtras(const std::vector<std::string>& childNames,
                                                         const std::vector<std::string>& matchedNames);
};

}  // namespace Hobnook::Gameplay::Kitchen
