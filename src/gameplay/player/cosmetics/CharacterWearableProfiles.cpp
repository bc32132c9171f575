/*
 * Supplies the anchor points and widths from which a character's hat and glasses sockets are
 * placed, by scanning a constant table for the skin's id. CharacterAccessorySockets::Ensure calls
 * it first and gives up on a false, so a row here is what lets a model be fitted at all. The
 * glasses values are used as they stand, while the hat values serve only when CharacterHatProfiles
 * has no row for the skin.
 */
#include "gameplay/player/cosmetics/CharacterWearableProfiles.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

namespace {

// One skin's two anchors with their widths. In every row the glasses share the hat's x and sit
// lower and further along positive z, which puts them on the face. For cabby.default the hat is at
// y 1.59759, z 0.15447 and the glasses at y 1.45068, z 0.42764, so the glasses are 0.14691 lower
// and 0.27317 further forward.
struct WearableRow {
    const char* skinId;
    Vector3 hat;
    // Ensure hands this to Refit, which stores it as the socket's uniform scale, so it sizes the
    // hat in all directions and not just sideways.
    float hatWidth;
    // Measured from the model root, not from the hat or the head bone; Refit converts it to the
    // head's space. Moving the hat anchor therefore leaves the glasses where they are.
    Vector3 glasses;
    float glassesWidth;
};

// clang-format off
const WearableRow WearableRows[] = {
    {"cabby.default", {0.0395f, 1.59759f, 0.15447f}, 0.96861f, {0.0395f, 1.45068f, 0.42764f}, 1.05284f},
    {"cat.default", {0.02705f, 1.61224f, 0.01817f}, 0.71513f, {0.02705f, 1.38002f, 0.33866f}, 0.77706f},
    {"deer.default", {0.02308f, 1.74939f, -0.01038f}, 0.72585f, {0.02308f, 1.48415f, 0.36684f}, 0.78881f},
    {"dog.default", {0.01008f, 1.69687f, 0.03476f}, 0.67788f, {0.01008f, 1.45185f, 0.38837f}, 0.73657f},
    {"duck.default", {0.01233f, 1.58578f, 0.02535f}, 0.66148f, {0.01233f, 1.35581f, 0.34679f}, 0.71901f},
    {"penguin.default", {0.02527f, 1.55665f, 0.02126f}, 0.72973f, {0.02527f, 1.3213f, 0.34744f}, 0.79298f},
    {"rabbit.default", {0.0368f, 1.30614f, -0.0014f}, 0.50836f, {0.0368f, 1.05691f, 0.34043f}, 0.55257f},
    {"sheep.default", {0.01775f, 1.59254f, 0.05291f}, 0.82846f, {0.01775f, 1.36227f, 0.40434f}, 0.90029f},
    {"cabby.tripo-1-barista", {0.03804f, 1.58178f, 0.16249f}, 0.98549f, {0.03804f, 1.43804f, 0.43118f}, 1.07119f},
    {"cabby.tripo-2-onsen", {0.02905f, 1.57066f, 0.14808f}, 0.96878f, {0.02905f, 1.42913f, 0.42979f}, 1.05302f},
    {"cabby.tripo-3-gardener", {0.03773f, 1.58142f, 0.13819f}, 0.9362f, {0.03773f, 1.43774f, 0.41361f}, 1.01762f},
    {"cabby.tripo-4-caramel", {0.03476f, 1.6005f, 0.14775f}, 0.95961f, {0.03476f, 1.45301f, 0.42932f}, 1.04306f},
    {"cabby.tripo-5-pajamas", {0.03087f, 1.59348f, 0.16399f}, 0.98081f, {0.03087f, 1.4474f, 0.42097f}, 1.0661f},
    {"cat.tripo-1-sushi", {0.01918f, 1.63631f, 0.00919f}, 0.71476f, {0.01918f, 1.39927f, 0.34577f}, 0.77666f},
    {"cat.tripo-2-bakery", {0.01971f, 1.60119f, 0.03626f}, 0.70801f, {0.01971f, 1.37117f, 0.35576f}, 0.76932f},
    {"cat.tripo-3-ninja", {0.01913f, 1.6132f, 0.01585f}, 0.7226f, {0.01913f, 1.38078f, 0.34463f}, 0.78519f},
    {"cat.tripo-4-butler", {0.01704f, 1.62842f, 0.01633f}, 0.71584f, {0.01704f, 1.39295f, 0.33626f}, 0.77783f},
    {"cat.tripo-5-cyber", {0.02296f, 1.63191f, 0.00546f}, 0.72394f, {0.02296f, 1.39574f, 0.34752f}, 0.78664f},
    {"deer.tripo-1-ranger", {0.01733f, 1.71395f, -0.01444f}, 0.7045f, {0.01733f, 1.4558f, 0.37833f}, 0.76561f},
    {"deer.tripo-2-christmas", {0.01134f, 1.7226f, -0.00434f}, 0.72218f, {0.01134f, 1.46272f, 0.37619f}, 0.78481f},
    {"deer.tripo-3-harvest", {0.0163f, 1.7382f, -0.03728f}, 0.69144f, {0.0163f, 1.4752f, 0.3676f}, 0.75141f},
    {"deer.tripo-4-prince", {0.02142f, 1.76649f, -0.01914f}, 0.68943f, {0.02142f, 1.49783f, 0.37624f}, 0.74922f},
    {"deer.tripo-5-herb-chef", {0.0219f, 1.72416f, 0.0006f}, 0.68523f, {0.0219f, 1.46397f, 0.37599f}, 0.74466f},
    {"dog.tripo-1-pizza", {0.01537f, 1.71639f, 0.00838f}, 0.72103f, {0.01537f, 1.46747f, 0.3888f}, 0.78345f},
    {"dog.tripo-2-rescue", {0.01778f, 1.73508f, 0.01945f}, 0.69489f, {0.01778f, 1.48242f, 0.37856f}, 0.75505f},
    {"dog.tripo-3-baseball", {0.02863f, 1.73552f, 0.02177f}, 0.6955f, {0.02863f, 1.48277f, 0.39344f}, 0.75571f},
    {"dog.tripo-4-mechanic", {0.01775f, 1.73723f, 0.00672f}, 0.6888f, {0.01775f, 1.48414f, 0.38162f}, 0.74844f},
    {"dog.tripo-5-detective", {0.02592f, 1.74068f, 0.01096f}, 0.70765f, {0.02592f, 1.48691f, 0.37562f}, 0.76892f},
    {"duck.tripo-1-bbq", {0.01932f, 1.61241f, 0.0592f}, 0.67189f, {0.01932f, 1.37711f, 0.34339f}, 0.73033f},
    {"duck.tripo-2-sailor", {0.00917f, 1.6153f, 0.05043f}, 0.66133f, {0.00917f, 1.37942f, 0.32689f}, 0.71884f},
    {"duck.tripo-3-tropical", {0.01489f, 1.56531f, 0.05417f}, 0.65646f, {0.01489f, 1.33943f, 0.34325f}, 0.71355f},
    {"duck.tripo-4-astronaut", {0.01104f, 1.58989f, 0.03395f}, 0.65919f, {0.01104f, 1.35909f, 0.33017f}, 0.71652f},
    {"duck.tripo-5-royal", {0.01284f, 1.59152f, 0.04579f}, 0.64603f, {0.01284f, 1.36039f, 0.3468f}, 0.70221f},
    {"penguin.tripo-1-butler", {0.02756f, 1.57556f, 0.02342f}, 0.71584f, {0.02756f, 1.33643f, 0.34216f}, 0.77789f},
    {"penguin.tripo-2-icecream", {0.01556f, 1.57958f, 0.04914f}, 0.76533f, {0.01556f, 1.33964f, 0.35624f}, 0.83168f},
    {"penguin.tripo-3-arctic", {0.02961f, 1.57857f, 0.01193f}, 0.76097f, {0.02961f, 1.33884f, 0.35299f}, 0.82694f},
    {"penguin.tripo-4-disco", {0.02329f, 1.53304f, 0.03013f}, 0.76288f, {0.02329f, 1.30241f, 0.34211f}, 0.82901f},
    {"penguin.tripo-5-seafood", {0.01259f, 1.53764f, 0.02213f}, 0.7344f, {0.01259f, 1.3061f, 0.34998f}, 0.79806f},
    {"rabbit.tripo-1-strawberry", {0.04688f, 1.31928f, -0.01929f}, 0.52446f, {0.04688f, 1.06742f, 0.34267f}, 0.57007f},
    {"rabbit.tripo-2-carrot", {0.02613f, 1.29806f, 0.00761f}, 0.49002f, {0.02613f, 1.05045f, 0.33977f}, 0.53263f},
    {"rabbit.tripo-3-magician", {0.04868f, 1.31945f, -0.0099f}, 0.49454f, {0.04868f, 1.06755f, 0.35445f}, 0.53754f},
    {"rabbit.tripo-4-sport", {0.04462f, 1.32041f, 0.00347f}, 0.52619f, {0.04462f, 1.06832f, 0.34337f}, 0.57196f},
    {"rabbit.tripo-5-moon", {0.02752f, 1.3315f, -0.00233f}, 0.52263f, {0.02752f, 1.0772f, 0.33158f}, 0.56808f},
    {"sheep.tripo-1-candy", {0.02639f, 1.58713f, 0.05186f}, 0.81596f, {0.02639f, 1.35794f, 0.39089f}, 0.88671f},
    {"sheep.tripo-2-pajamas", {0.02983f, 1.61574f, 0.07287f}, 0.83079f, {0.02983f, 1.38083f, 0.41335f}, 0.90282f},
    {"sheep.tripo-3-country", {0.03058f, 1.61767f, 0.06612f}, 0.78118f, {0.03058f, 1.38237f, 0.39273f}, 0.84891f},
    {"sheep.tripo-4-winter", {0.01556f, 1.58363f, 0.04417f}, 0.77609f, {0.01556f, 1.35514f, 0.38752f}, 0.84337f},
    {"sheep.tripo-5-royal-chef", {0.02635f, 1.59656f, 0.06059f}, 0.82087f, {0.02635f, 1.36549f, 0.41035f}, 0.89204f},
    {"duck.angry", {0.0232f, 1.56037f, 0.06284f}, 0.68935f, {0.0232f, 1.33547f, 0.32547f}, 0.7493f},
    {"duck.chef", {0.01345f, 1.5883f, 0.04456f}, 0.66866f, {0.01345f, 1.35782f, 0.33765f}, 0.72681f},
};
// clang-format on

}  // namespace

// Fills all four outputs whether or not the skin is found, so callers may pass uninitialised
// variables. The two points and two widths travel as separate references of the same types, so
// swapping hat and glasses arguments would compile and quietly exchange the sockets.
bool CharacterWearableProfiles::TryGet(const std::string& skinId, Vector3& hat, float& hatWidth,
                                       Vector3& glasses, float& glassesWidth) {
    // A linear scan over a few dozen rows; row order matters only if an id is repeated, when the
    // earlier row hides the later one.
    for (const WearableRow& row : WearableRows) {
        // Matches the full id exactly, case included. "rabbit.default" finds a row, while "rabbit"
        // or "Rabbit.default" falls through to the zeros below.
        if (skinId == row.skinId) {
            // The four values are copied from one row together, so the outputs never mix two
            // skins.
            hat = row.hat;
            hatWidth = row.hatWidth;
            glasses = row.glasses;
            glassesWidth = row.glassesWidth;
            return true;
        }
    }
    // Zeros would put both sockets at the model's origin with no size, so the result has to be
    // checked before the values are used. Ensure does so and returns without creating or moving a
    // socket.
    hat = Vector3::Zero();
    glasses = Vector3::Zero();
    hatWidth = 0.0f;
    glassesWidth = 0.0f;
    return false;
}

}  // namespace Hobnook::Gameplay::Player
