/*
 * Poses a mesh on the CPU. BakeMesh turns the bones into one matrix each, blends every vertex in
 * world space, then brings the result into the renderer's space. Bones are held through handles
 * and read anew for each bake, so no pose is cached and WorldBounds pays for a full bake on each
 * call.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <optional>

namespace Platform::Render {

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Transform*> bones;
    bones.reserve(_bones.size());
    for (const auto& bone : _bones) {
        // A destroyed bone gives a null entry rather than being dropped, so positions still match
        // the bone indices in the weights.
        bones.push_back(bone.Get());
    }
    return bones;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    _bones.assign(bones.begin(), bones.end());
}

void SkinnedMeshRenderer::BakeMesh(Mesh& output, bool useScale) const {
    if (_mesh == nullptr) {
        output.Clear();
        return;
    }
    // The full copy carries over triangles and whatever else the mesh holds; below, only vertices,
    // normals and bounds are replaced.
    output = *_mesh;
    const std::vector<BoneWeight>& weights = _mesh->BoneWeights();
    const std::vector<Matrix4x4>& bindPoses = _mesh->BindPoses();
    if (weights.size() != _mesh->Vertices().size()) {
        return;  // not skinned: the mesh as it is
    }

    // Skinning matrices, mesh space -> world space.
    std::vector<std::optional<Matrix4x4>> skinning(_bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        const Transform* bone = _bones[i].Get();
        // A slot that fails this test stays empty, and the vertex loop counts its weight as
        // missing.
        if (bone != nullptr && i < bindPoses.size()) {
            skinning[i] = bone->LocalToWorldMatrix() * bindPoses[i];
        }
    }
    const auto& transform = GetTransform();
    const Matrix4x4 toOutput =
        useScale ? transform.WorldToLocalMatrix()
                 : Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()).Inverse();

    const std::vector<Vector3>& sourceVertices = _mesh->Vertices();
    const std::vector<Vector3>& sourceNormals = _mesh->Normals();
    std::vector<Vector3> vertices(sourceVertices.size());
    std::vector<Vector3> normals(sourceNormals.size());
    for (size_t v = 0; v < sourceVertices.size(); ++v) {
        Vector3 position;
        Vector3 normal;
        float applied = 0.0f;
        float missing = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const int boneIndex = weights[v].boneIndex[k];
            const float weight = weights[v].weight[k];
            // Unused influences are skipped before the index check, so a stray index with zero
            // weight does not count as a missing bone.
            if (weight == 0.0f) {
                continue;
            }
            if (boneIndex < 0 || boneIndex >= static_cast<int>(skinning.size()) || !skinning[boneIndex]) {
                missing += weight;
                continue;
            }
            applied += weight;
            position += skinning[boneIndex]->MultiplyPoint3x4(sourceVertices[v]) * weight;
            if (!normals.empty()) {
                normal += skinning[boneIndex]->MultiplyVector(sourceNormals[v]) * weight;
            }
        }
        // With weights 0.5 and 0.5 and the second bone gone, applied is 0.5 and the sum is
        // doubled. Weights that do not add up to 1 are left as they are when no bone is missing.
        if (applied != 0.0f && missing != 0.0f) {
            // The bones still there share the missing one's weight, so the
            // vertex is not pulled towards the world origin.
            position = position * (1.0f / applied);
            normal = normal * (1.0f / applied);
        }
        if (applied == 0.0f) {
            // No bone moves it: it stays where the mesh puts it under the renderer.
            position = transform.TransformPoint(sourceVertices[v]);
            if (!normals.empty()) {
                normal = transform.TransformDirection(sourceNormals[v]);
            }
        }
        vertices[v] = toOutput.MultiplyPoint3x4(position);
        if (!normals.empty()) {
            const Vector3 local = toOutput.MultiplyVector(normal);
            // Opposing normals can cancel out to zero, which has no direction to normalise.
            normals[v] = local.SqrMagnitude() > 0.0f ? local.Normalized() : local;
        }
    }
    output.SetVertices(std::move(vertices));
    if (!normals.empty()) {
        output.SetNormals(std::move(normals));
    }
    // The bounds copied from the source describe the unposed vertices, so they are worked out
    // again.
    output.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (_mesh == nullptr) {
        // Without a mesh the bounds are a point at the renderer's position.
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    Mesh baked;
    BakeMesh(baked);
    return ToWorld(baked.GetBounds());
}

}  // namespace Platform::Render
