/*
 * Fills the fit structs from a keyed reader. Reading starts at WearableFitFile, whose records name
 * the lists of masks, volumes and offsets, and a volume in turn names its planes. Values are
 * stored as they are read, without checks on ranges or matching list lengths.
 */
#include "gameplay/player/cosmetics/WearableFitFile.h"

#include "platform/engine/FieldReader.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::FieldReader;

namespace {

// Vector arrays are arrays of {"x", "y", "z"} objects; the key missing keeps the list.
bool ReadVectors(const FieldReader& reader, const char* key, std::vector<Vector3>& field) {
    // The result tells a missing key from an empty array. Clearing comes after this test, so a
    // missing key leaves the list alone while an empty array empties it.
    if (!reader.Has(key)) {
        return false;
    }
    field.clear();
    for (const FieldReader& element : reader.Objects(key)) {
        // A fresh vector for each element keeps a missing component from taking the previous
        // element's value.
        Vector3 value;
        element.Read("x", value.x);
        element.Read("y", value.y);
        element.Read("z", value.z);
        field.push_back(value);
    }
    return true;
}

}  // namespace

void WearableClipPlane::Read(const FieldReader& reader) {
    // Stored without normalizing; WearableBoxClipper::Valid later judges the length and whether
    // the numbers are finite.
    reader.Read("normal", normal);
    reader.Read("distance", distance);
}

void WearableClipVolume::Read(const FieldReader& reader) {
    reader.ReadList("planes", planes);
}

void WearableTriangleMask::Read(const FieldReader& reader) {
    reader.Read("renderer", renderer);
    reader.Read("submesh", submesh);
    reader.Read("vertexCount", vertexCount);
    reader.Read("triangles", triangles);
    reader.Read("ranges", ranges);
}

void WearableVertexOffsets::Read(const FieldReader& reader) {
    reader.Read("renderer", renderer);
    reader.Read("space", space);
    reader.Read("submesh", submesh);
    reader.Read("vertexCount", vertexCount);
    // Noted separately because an empty list alone does not show whether the key was there.
    hasIndices = reader.Has("indices");
    reader.Read("indices", indices);
    hasDeltas = ReadVectors(reader, "deltas", deltas);
}

void WearableFitRecord::Read(const FieldReader& reader) {
    reader.Read("skin", skin);
    reader.Read("category", category);
    reader.Read("item", item);
    reader.Read("position", position);
    reader.Read("rotation", rotation);
    reader.Read("scale", scale);
    ReadVectors(reader, "hiddenRegionCenters", hiddenRegionCenters);
    ReadVectors(reader, "hiddenRegionSizes", hiddenRegionSizes);
    reader.ReadList("triangleMasks", triangleMasks);
    reader.ReadList("itemTriangleMasks", itemTriangleMasks);
    ReadVectors(reader, "itemCutoutCenters", itemCutoutCenters);
    ReadVectors(reader, "itemCutoutSizes", itemCutoutSizes);
    reader.Read("exactItemCutouts", exactItemCutouts);
    reader.ReadList("itemCutoutVolumes", itemCutoutVolumes);
    reader.ReadList("vertexOffsets", vertexOffsets);
    reader.Read("status", status);
    reader.Read("reviewedSignature", reviewedSignature);
    reader.Read("notes", notes);
    reader.Read("evidence", evidence);
}

void WearableFitFile::Read(const FieldReader& reader) {
    reader.ReadList("records", records);
}

}  // namespace Hobnook::Gameplay::Player
