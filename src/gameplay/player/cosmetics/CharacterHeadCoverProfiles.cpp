/*
 * Answers how large a head-covering hat should be on a given skin by scanning a constant table for
 * the skin's id. It only reports the size; applying it to a hat is left to the caller. The lookup
 * keeps no state between calls, and its result depends on nothing but the id.
 */
#include "gameplay/player/cosmetics/CharacterHeadCoverProfiles.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

namespace {

// One skin's target size, with a separate value for x, y and z because heads differ in shape as
// well as in scale. For cabby.default it is 1.30121 by 0.90117 by 1.1828, while cat.default has
// 1.09083 by 0.84871 by 0.88952, so no single factor turns one into the other. The table covers
// the same skin ids as the hat and wearable tables, and a new skin needs a row in each.
struct HeadCoverRow {
    const char* skinId;
    Vector3 size;
};

// clang-format off
const HeadCoverRow HeadCoverRows[] = {
    {"cabby.default", {1.30121f, 0.90117f, 1.1828f}},
    {"cat.default", {1.09083f, 0.84871f, 0.88952f}},
    {"deer.default", {0.98933f, 0.85049f, 0.87616f}},
    {"dog.default", {1.22962f, 0.93036f, 1.19603f}},
    {"duck.default", {0.99442f, 0.7803f, 0.80175f}},
    {"penguin.default", {1.07696f, 0.79893f, 0.91772f}},
    {"rabbit.default", {1.26274f, 0.82835f, 0.8916f}},
    {"sheep.default", {1.1012f, 0.80276f, 0.99986f}},
    {"cabby.tripo-1-barista", {1.32591f, 0.91751f, 1.18666f}},
    {"cabby.tripo-2-onsen", {1.33093f, 0.90775f, 1.18527f}},
    {"cabby.tripo-3-gardener", {1.3367f, 0.86665f, 1.18875f}},
    {"cabby.tripo-4-caramel", {1.28108f, 0.94273f, 1.19519f}},
    {"cabby.tripo-5-pajamas", {1.27985f, 0.88173f, 1.18375f}},
    {"cat.tripo-1-sushi", {1.03736f, 0.85066f, 0.87716f}},
    {"cat.tripo-2-bakery", {1.09627f, 0.83887f, 0.84563f}},
    {"cat.tripo-3-ninja", {1.05716f, 0.77397f, 0.90805f}},
    {"cat.tripo-4-butler", {1.02081f, 0.79854f, 0.91358f}},
    {"cat.tripo-5-cyber", {1.0322f, 0.84957f, 0.89992f}},
    {"deer.tripo-1-ranger", {1.04028f, 0.83127f, 0.85958f}},
    {"deer.tripo-2-christmas", {0.98971f, 0.83015f, 0.85976f}},
    {"deer.tripo-3-harvest", {1.0184f, 0.89907f, 0.93171f}},
    {"deer.tripo-4-prince", {1.05165f, 0.85584f, 0.92055f}},
    {"deer.tripo-5-herb-chef", {0.99635f, 0.89266f, 0.93325f}},
    {"dog.tripo-1-pizza", {1.19329f, 0.9473f, 1.21132f}},
    {"dog.tripo-2-rescue", {1.2027f, 0.91041f, 1.19467f}},
    {"dog.tripo-3-baseball", {1.20429f, 0.964f, 1.22526f}},
    {"dog.tripo-4-mechanic", {1.23825f, 0.96414f, 1.16334f}},
    {"dog.tripo-5-detective", {1.21743f, 0.95304f, 1.17591f}},
    {"duck.tripo-1-bbq", {1.01735f, 0.75666f, 0.81745f}},
    {"duck.tripo-2-sailor", {0.93407f, 0.75588f, 0.79392f}},
    {"duck.tripo-3-tropical", {0.98807f, 0.75298f, 0.7541f}},
    {"duck.tripo-4-astronaut", {0.99471f, 0.73982f, 0.79689f}},
    {"duck.tripo-5-royal", {0.98863f, 0.81576f, 0.78915f}},
    {"penguin.tripo-1-butler", {1.13623f, 0.78643f, 0.96826f}},
    {"penguin.tripo-2-icecream", {1.10395f, 0.77683f, 0.92998f}},
    {"penguin.tripo-3-arctic", {1.06163f, 0.82271f, 0.95089f}},
    {"penguin.tripo-4-disco", {1.122f, 0.80539f, 0.96535f}},
    {"penguin.tripo-5-seafood", {1.15654f, 0.83352f, 0.92819f}},
    {"rabbit.tripo-1-strawberry", {1.24503f, 0.83886f, 0.93619f}},
    {"rabbit.tripo-2-carrot", {1.26674f, 0.80447f, 0.8991f}},
    {"rabbit.tripo-3-magician", {1.21165f, 0.84321f, 0.92233f}},
    {"rabbit.tripo-4-sport", {1.23433f, 0.86187f, 0.91751f}},
    {"rabbit.tripo-5-moon", {1.19826f, 0.85938f, 0.89759f}},
    {"sheep.tripo-1-candy", {1.14504f, 0.80945f, 0.98462f}},
    {"sheep.tripo-2-pajamas", {1.13095f, 0.82878f, 1.05343f}},
    {"sheep.tripo-3-country", {1.14292f, 0.87838f, 1.00654f}},
    {"sheep.tripo-4-winter", {1.14992f, 0.80778f, 1.04331f}},
    {"sheep.tripo-5-royal-chef", {1.16683f, 0.86669f, 0.99353f}},
    {"duck.angry", {0.99545f, 0.80497f, 0.80822f}},
    {"duck.chef", {0.97887f, 0.7778f, 0.78261f}},
};
// clang-format on

}  // namespace

// Sets size on both paths, so whatever the caller had in it is lost even when the answer is false.
bool CharacterHeadCoverProfiles::TryGet(const std::string& skinId, Vector3& size) {
    for (const HeadCoverRow& row : HeadCoverRows) {
        // The whole id has to match, including the part after the dot: "duck.chef" has its own row
        // and does not fall back to "duck.default".
        if (skinId == row.skinId) {
            size = row.size;
            return true;
        }
    }
    // Ones instead of zeros, unlike the other two skin tables: a caller that ignores the false
    // still gets a size with volume, not one that flattens the hat to nothing. The return value is
    // what tells this default from a real row.
    size = Vector3::One();
    return false;
}

}  // namespace Hobnook::Gameplay::Player
