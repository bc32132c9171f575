/*
 * Finds a skin's hat anchor and width by scanning a constant table for its id.
 * CharacterAccessorySockets::Ensure asks here only after CharacterWearableProfiles has returned a
 * row, and then overwrites that row's hat point and width while keeping its glasses values. A row
 * here therefore has no effect there unless the skin also has a wearable row.
 */
#include "gameplay/player/cosmetics/CharacterHatProfiles.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

namespace {

struct HatRow {
    const char* skinId;
    Vector3 position;
    float width;
};

// clang-format off
const HatRow HatRows[] = {
    {"cabby.default", {0.0345f, 1.72048f, -0.06919f}, 0.94f},
    {"cat.default", {0.02205f, 1.7299f, -0.0689f}, 0.69f},
    {"deer.default", {0.01808f, 1.86193f, -0.06843f}, 0.7f},
    {"dog.default", {0.035f, 1.83417f, -0.075f}, 0.68f},
    {"duck.default", {0.00733f, 1.70673f, -0.07862f}, 0.64f},
    {"penguin.default", {0.02027f, 1.6678f, -0.06032f}, 0.71f},
    {"rabbit.default", {0.0318f, 1.42562f, -0.0928f}, 0.49f},
    {"sheep.default", {0.01275f, 1.70149f, -0.06551f}, 0.8f},
    {"cabby.tripo-1-barista", {0.03304f, 1.70168f, -0.08827f}, 0.96f},
    {"cabby.tripo-2-onsen", {0.02405f, 1.68141f, -0.07306f}, 0.94f},
    {"cabby.tripo-3-gardener", {0.03273f, 1.68696f, -0.09757f}, 0.91f},
    {"cabby.tripo-4-caramel", {0.02976f, 1.71375f, -0.09173f}, 0.93f},
    {"cabby.tripo-5-pajamas", {0.02587f, 1.71718f, -0.09202f}, 0.95f},
    {"cat.tripo-1-sushi", {0.01418f, 1.75136f, -0.06555f}, 0.69f},
    {"cat.tripo-2-bakery", {0.01471f, 1.72277f, -0.08055f}, 0.69f},
    {"cat.tripo-3-ninja", {0.01413f, 1.72579f, -0.08242f}, 0.7f},
    {"cat.tripo-4-butler", {0.01204f, 1.75093f, -0.06863f}, 0.69f},
    {"cat.tripo-5-cyber", {0.01796f, 1.75234f, -0.08604f}, 0.7f},
    {"deer.tripo-1-ranger", {0.01233f, 1.8334f, -0.09735f}, 0.68f},
    {"deer.tripo-2-christmas", {0.00634f, 1.84568f, -0.08839f}, 0.7f},
    {"deer.tripo-3-harvest", {0.0113f, 1.85074f, -0.06607f}, 0.67f},
    {"deer.tripo-4-prince", {0.01642f, 1.87803f, -0.06927f}, 0.67f},
    {"deer.tripo-5-herb-chef", {0.0169f, 1.84247f, -0.07706f}, 0.66f},
    {"dog.tripo-1-pizza", {0.01037f, 1.82515f, -0.09146f}, 0.7f},
    {"dog.tripo-2-rescue", {0.01278f, 1.84737f, -0.08074f}, 0.67f},
    {"dog.tripo-3-baseball", {0.02363f, 1.85966f, -0.08132f}, 0.67f},
    {"dog.tripo-4-mechanic", {0.01275f, 1.8605f, -0.06412f}, 0.67f},
    {"dog.tripo-5-detective", {0.02092f, 1.84709f, -0.07025f}, 0.69f},
    {"duck.tripo-1-bbq", {0.01432f, 1.73121f, -0.09461f}, 0.65f},
    {"duck.tripo-2-sailor", {0.00417f, 1.73203f, -0.06575f}, 0.64f},
    {"duck.tripo-3-tropical", {0.00989f, 1.67515f, -0.06452f}, 0.64f},
    {"duck.tripo-4-astronaut", {0.00604f, 1.70358f, -0.07464f}, 0.64f},
    {"duck.tripo-5-royal", {0.00784f, 1.69978f, -0.0941f}, 0.63f},
    {"penguin.tripo-1-butler", {0.02256f, 1.68466f, -0.09423f}, 0.69f},
    {"penguin.tripo-2-icecream", {0.01056f, 1.69175f, -0.08286f}, 0.74f},
    {"penguin.tripo-3-arctic", {0.02461f, 1.68721f, -0.0903f}, 0.74f},
    {"penguin.tripo-4-disco", {0.01829f, 1.65471f, -0.09709f}, 0.74f},
    {"penguin.tripo-5-seafood", {0.00759f, 1.65362f, -0.07314f}, 0.71f},
    {"rabbit.tripo-1-strawberry", {0.02f, 1.41991f, -0.095f}, 0.63f},
    {"rabbit.tripo-2-carrot", {0.02113f, 1.41388f, -0.07409f}, 0.48f},
    {"rabbit.tripo-3-magician", {0.04368f, 1.42792f, -0.08127f}, 0.48f},
    {"rabbit.tripo-4-sport", {0.03962f, 1.4354f, -0.08281f}, 0.51f},
    {"rabbit.tripo-5-moon", {0.02252f, 1.45049f, -0.08172f}, 0.51f},
    {"sheep.tripo-1-candy", {0.02139f, 1.70597f, -0.07879f}, 0.79f},
    {"sheep.tripo-2-pajamas", {0.02483f, 1.73603f, -0.06718f}, 0.81f},
    {"sheep.tripo-3-country", {0.02558f, 1.72592f, -0.07766f}, 0.76f},
    {"sheep.tripo-4-winter", {0.01056f, 1.70187f, -0.07377f}, 0.75f},
    {"sheep.tripo-5-royal-chef", {0.02135f, 1.71715f, -0.07734f}, 0.8f},
    {"duck.angry", {0.0182f, 1.68518f, -0.06779f}, 0.67f},
    {"duck.chef", {0.01f, 1.70563f, -0.08f}, 0.65f},
};
// clang-format on

}  // namespace

// Writes all three outputs on both paths, so callers need not set them first. A caller that wants
// to keep its own values on a miss must pass separate variables, as Ensure does with measuredHat
// and measuredWidth.
bool CharacterHatProfiles::TryGet(const std::string& skinId, Vector3& position, float& width,
                                  Vector3& rotation) {
    rotation = Vector3::Zero();  // no skin turns its hat
    for (const HatRow& row : HatRows) {
        // Compares the full id, case included: "cat.default" matches but "cat" does not. The first
        // match wins, so ids have to stay unique for each row to count.
        if (skinId == row.skinId) {
            position = row.position;
            width = row.width;
            return true;
        }
    }
    // A miss clears the outputs, so values left from an earlier lookup cannot pass for this
    // skin's.
    position = Vector3::Zero();
    width = 0.0f;
    return false;
}

}  // namespace Hobnook::Gameplay::Player
