/*
 * Computes the pose of an item that moves between two points, and works out which named parts a
 * merge of token lists adds. The motion functions clamp their progress to 0 to 1, so a late or
 * early frame holds the end pose. BuildMatchedPartNames and NewPartNamesFromNewTokens number
 * repeated tokens in the same way, so their names can be compared with each other. Results depend
 * on the arguments alone.
 */
#include "gameplay/kitchen/KitchenMotionMath.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Hobnook::Gameplay::Kitchen {

Platform::Engine::Vector3 KitchenMotionMath::AttachParabola(const Vector3& start, const Vector3& end, float t,
                                                             float peak) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    Vector3 position = Vector3::LerpUnclamped(start, end, clamped);
    // The factor 4t(1 - t) is 0 at both ends and 1 halfway, so peak is the height added at the
    // middle. With a peak of 2 and t = 0.25 the lift is 1.5.
    position.y += peak * 4.0f * clamped * (1.0f - clamped);
    return position;
}

float KitchenMotionMath::ResolveAttachFlipTurns(float turns, const Vector3& start, const Vector3& end,
                                                float minTravel) {
    const float dx = end.x - start.x;
    const float dz = end.z - start.z;
    // Comparing squares avoids a square root. Travel exactly equal to the minimum keeps its turns.
    return dx * dx + dz * dz < minTravel * minTravel ? 0.0f : turns;
}

Platform::Engine::Quaternion KitchenMotionMath::AttachFlipRotation(const Quaternion& startRotation,
                                                                   const Quaternion& endRotation,
                                                                   const Vector3& start, const Vector3& end,
                                                                   float t, float turns) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    const Quaternion blended = Quaternion::Slerp(startRotation, endRotation, clamped);
    const Vector3 travel(end.x - start.x, 0.0f, end.z - start.z);
    // Without ground travel the cross product below would be zero and give no axis to spin around.
    if (turns == 0.0f || travel.SqrMagnitude() < 1e-8f) {
        return blended;
    }
    const Vector3 axis = Vector3::Cross(Vector3::Up(), travel).Normalized();
    // Multiplying from the left spins the item around a world axis, across the direction of
    // travel. Whole turns finish exactly at the end rotation.
    return Quaternion::AngleAxis(turns * 360.0f * clamped, axis) * blended;
}

TokenList KitchenMotionMath::MultisetDiffNew(const TokenList& base, const TokenList& merged) {
    std::map<std::string, int> available;
    for (const std::string& token : base) {
        ++available[token];
    }
    TokenList added;
    for (const std::string& token : merged) {
        // A token missing from the base gets a count of 0 here and is therefore new. From {bread}
        // to {bread, bread, meat} the result is {bread, meat}.
        int& left = available[token];
        if (left > 0) {
            --left;
        } else {
            added.push_back(token);
        }
    }
    return added;
}

std::vector<std::string> KitchenMotionMath::BuildMatchedPartNames(const TokenList& tokens) {
    std::map<std::string, int> seen;
    std::vector<std::string> names;
    for (const std::string& token : tokens) {
        if (token.empty()) {
            continue;
        }
        const int occurrence = ++seen[token];
        // The first occurrence keeps its plain name and later ones get a number, so two breads
        // become bread and bread2.
        names.push_back(occurrence == 1 ? token : token + std::to_string(occurrence));
    }
    return names;
}

std::vector<std::string> KitchenMotionMath::NewPartNamesFromNewTokens(const TokenList& merged,
                                                                      const TokenList& newTokens) {
    std::map<std::string, int> added;
    for (const std::string& token : newTokens) {
        if (!token.empty()) {
            ++added[token];
        }
    }
    std::map<std::string, int> total;
    for (const std::string& token : merged) {
        if (!token.empty()) {
            ++total[token];
        }
    }
    std::vector<std::string> names;
    std::map<std::string, int> seen;
    for (const std::string& token : merged) {
        if (token.empty()) {
            continue;
        }
        const int occurrence = ++seen[token];
        const auto wanted = added.find(token);
        // The last occurrences are taken as the new ones. With three breads of which one is new,
        // only occurrence 3 exceeds 3 - 1, giving bread3.
        if (wanted != added.end() && occurrence > total[token] - wanted->second) {
            names.push_back(occurrence == 1 ? token : token + std::to_string(occurrence));
        }
    }
    return names;
}

std::vector<std::string> KitchenMotionMath::SelectCompleteExtras(const std::vector<std::string>& childNames,
                                                                 const std::vector<std::string>& matchedNames) {
    std::vector<std::string> extras;
    for (const std::string& name : childNames) {
        if (std::find(matchedNames.begin(), matchedNames.end(), name) == matchedNames.end()) {
            extras.push_back(name);
        }
    }
    return extras;
}

}  // namespace Hobnook::Gameplay::Kitchen
