/*
 * Poses a hat item by finding its id in a fixed table and writing the row's position, rotation and
 * scale to the item's transform. FitHat and IsKnownHat share one lookup, so they agree on which
 * ids exist. The values are local, so they are relative to the item's parent, and they replace the
 * old pose instead of adding to it: fitting twice gives the same result as fitting once.
 */
#include "gameplay/player/cosmetics/AccessoryItemProfiles.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

namespace {

// One hat's pose. A new hat needs a row in the table below, or FitHat refuses it. The id prefixes
// have gaps: no row starts with 08 or 28.
struct HatFitRow {
    const char* hatId;
    Vector3 position;
    float rotationX;
    float rotationZ;
    float scale;
};

// The five head covers sit far below the socket and are scaled 1.8.
// clang-format off
const HatFitRow HatFitRows[] = {
    {"01-chef-white", {0.02564f, -0.04695f, 0.20012f}, -18.0f, 0.0f, 1.0f},
    {"02-chef-black", {0.0497f, -0.23548f, 0.05188f}, -3.0f, 2.0f, 1.12f},
    {"03-chef-low", {-0.03911f, -0.08266f, -0.06448f}, -9.0f, -2.0f, 1.35f},
    {"04-beret", {0.05133f, -0.13715f, -0.00241f}, -4.0f, -4.0f, 1.28f},
    {"05-baseball", {0.05381f, -0.18607f, 0.07084f}, -16.0f, 0.0f, 1.15f},
    {"06-baseball-backward", {-0.05504f, -0.06082f, 0.16936f}, -4.0f, 4.0f, 1.24f},
    {"07-bucket", {0.01858f, -0.12252f, 0.04414f}, -13.0f, 4.0f, 1.05f},
    {"09-pompom", {0.04711f, -0.22014f, 0.00473f}, -1.0f, 2.0f, 1.08f},
    {"10-straw", {-0.02945f, -0.0693f, 0.19255f}, -4.0f, -1.0f, 1.21f},
    {"11-cowboy", {-0.00823f, -0.20594f, 0.07212f}, -4.0f, -3.0f, 1.22f},
    {"12-explorer", {0.01967f, -0.16021f, 0.06743f}, -10.0f, -4.0f, 1.27f},
    {"13-sailor", {0.01053f, -0.21884f, -0.03198f}, 4.0f, 0.0f, 1.35f},
    {"14-captain", {0.00441f, -0.14666f, -0.1065f}, -7.0f, -4.0f, 1.25f},
    {"15-pirate", {0.01619f, -0.23792f, -0.19042f}, -14.0f, 2.0f, 1.13f},
    {"16-witch", {0.09891f, -0.28522f, 0.04895f}, -17.0f, 7.0f, 1.6f},
    {"17-wizard", {0.02555f, -0.07054f, 0.13606f}, -19.0f, 4.0f, 1.0f},
    {"18-viking", {0.02111f, -0.05348f, -0.03829f}, -5.0f, 2.0f, 1.16f},
    {"19-astronaut", {0.00191f, -1.68892f, 0.0f}, 0.0f, 0.0f, 1.8f},
    {"20-motorcycle", {-0.00152f, -1.61245f, -0.01461f}, 0.0f, 0.0f, 1.8f},
    {"21-royal-crown", {0.03375f, -0.20723f, -0.07734f}, -3.0f, -3.0f, 1.09f},
    {"22-laurel", {0.00497f, -0.22384f, 0.00096f}, -17.0f, 3.0f, 1.26f},
    {"23-birthday", {0.03083f, -0.07348f, -0.19644f}, -8.0f, 3.0f, 1.19f},
    {"24-santa", {0.07747f, -0.13471f, 0.27933f}, -28.0f, 0.0f, 1.25f},
    {"25-cat-hood", {0.00044f, -1.40517f, -0.00712f}, 0.0f, 0.0f, 1.8f},
    {"26-bear-hood", {0.00011f, -1.33318f, 0.01626f}, 0.0f, 0.0f, 1.8f},
    {"27-mushroom", {-0.00284f, -1.52406f, -0.02101f}, 0.0f, 0.0f, 1.8f},
    {"29-fried-egg", {0.05727f, -0.08192f, -0.15146f}, -6.0f, -1.0f, 1.36f},
    {"30-cooking-pot", {-0.03866f, -0.19936f, -0.04889f}, -5.0f, -4.0f, 1.39f},
};
// clang-format on

const HatFitRow* Find(const std::string& hatId) {
    // Stops at the first row whose whole id matches, case included, so a second row with the same
    // id would never be read. The returned pointer refers to the constant table and stays valid
    // after the call.
    for (const HatFitRow& row : HatFitRows) {
        if (hatId == row.hatId) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool AccessoryItemProfiles::IsKnownHat(const std::string& hatId) {
    return Find(hatId) != nullptr;
}

bool AccessoryItemProfiles::FitHat(Platform::Engine::GameObject* item, const std::string& hatId) {
    const HatFitRow* row = Find(hatId);
    // Both checks come before the first setter, so a refused call cannot leave the item half
    // posed.
    if (item == nullptr || row == nullptr) {
        return false;
    }
    Platform::Engine::Transform& transform = item->GetTransform();
    transform.SetLocalPosition(row->position);
    // For 02-chef-black this is Euler (-3, 0, 2).
    transform.SetLocalRotation(Platform::Engine::Quaternion::Euler(row->rotationX, 0.0f, row->rotationZ));
    // One number for all three axes keeps the hat's proportions; 02-chef-black gets (1.12, 1.12,
    // 1.12).
    transform.SetLocalScale(Vector3(row->scale, row->scale, row->scale));
    return true;
}

}  // namespace Hobnook::Gameplay::Player
