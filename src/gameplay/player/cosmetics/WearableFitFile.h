#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class FieldReader;
}

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

// The records of the packaged "WearablePairFits" file. Each record corrects
// one exact (skin, category, item) combination. Every key is read by its
// field name; a missing key keeps the default below.

// A point p is inside when normal . p >= distance.
struct WearableClipPlane {
    Vector3 normal;
    float distance = 0.0f;

    void Read(const Platform::Engine::FieldReader& reader);
};

// The intersection of its planes' inside half-spaces.
struct WearableClipVolume {
    std::vector<WearableClipPlane> planes;

    void Read(const Platform::Engine::FieldReader& reader);
};

// Head triangles to hide on one renderer's submesh, for one version of its mesh.
struct WearableTriangleMask {
    std::string renderer;
    int submesh = 0;
    int vertexCount = 0;
    std::vector<int> triangles;
    std::string ranges;  // "0-2,7,9"

    void Read(const Platform::Engine::FieldReader& reader);
};

// Per-vertex moves of a head mesh, in the mesh's own vertex space.
struct WearableVertexOffsets {
    static constexpr const char* BindMeshSpace = "bind-mesh-space";

    std::string renderer;
    std::string space;
    int submesh = 0;
    int vertexCount = 0;
    std::vector<int> indices;
    std::vector<Vector3> deltas;
    bool hasIndices = false;  // the key was present
    bool hasDeltas = false;

    void Read(const Platform::Engine::FieldReader& reader);
};

struct WearableFitRecord {
    std::string skin;
    std::string category = "hats";
    std::string item;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::One();
    std::vector<Vector3> hiddenRegionCenters;
    std::vector<Vector3> hiddenRegionSizes;
    std::vector<WearableTriangleMask> triangleMasks;
    std::vector<WearableTriangleMask> itemTriangleMasks;  // authoring data
    std::vector<Vector3> itemCutoutCenters;
    std::vector<Vector3> itemCutoutSizes;
    bool exactItemCutouts = false;
    std::vector<WearableClipVolume> itemCutoutVolumes;
    std::vector<WearableVertexOffsets> vertexOffsets;
    std::string status = "unreviewed";  // authoring data from here on
    std::string reviewedSignature;
    std::string notes;
    std::string evidence;

    void Read(const Platform::Engine::FieldReader& reader);
};

struct WearableFitFile {
    std::vector<WearableFitRecord> records;

    void Read(const Platform::Engine::FieldReader& reader);
};

}  // namespace Hobnook::Gameplay::Player
