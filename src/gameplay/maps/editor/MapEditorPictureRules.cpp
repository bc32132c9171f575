/*
 * Works out the picture size and the orthographic camera for a map. World boxes are gathered into
 * a ViewBox in the view's own frame, and Frame turns the finished box into a camera placed in the
 * world.
 */
#include "gameplay/maps/editor/MapEditorPictureRules.h"

#include <algorithm>

namespace Hobnook::Gameplay::MapEditor {

MapEditorPictureRules::Size MapEditorPictureRules::ClampSize(int width, int height) {
    return Size{std::clamp(width, MinSide, MaxWidth), std::clamp(height, MinSide, MaxHeight)};
}

MapEditorPictureRules::Quaternion MapEditorPictureRules::ViewRotation() { return Quaternion::Euler(60.0f, 0.0f, 0.0f); }

MapEditorPictureRules::ViewBox::ViewBox(const Quaternion& viewRotation)
    : _rotation(viewRotation), _inverse(Quaternion::Inverse(viewRotation)) {}

void MapEditorPictureRules::ViewBox::Add(const Platform::Engine::Bounds& worldBox) {
    const Vector3 low = worldBox.Min();
    const Vector3 high = worldBox.Max();
    // Bits 1, 2 and 4 choose high x, y and z, so corner 5 is high x, low y, high z. All eight are
    // needed because the rotation mixes the axes.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 world((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                            (corner & 4) != 0 ? high.z : low.z);
        const Vector3 local = _inverse * world;
        // The first corner sets both limits; otherwise the box would also stretch to their initial
        // values.
        if (_empty) {
            _min = _max = local;
            _empty = false;
        } else {
            _min = Vector3::Min(_min, local);
            _max = Vector3::Max(_max, local);
        }
    }
}

MapEditorPictureRules::Framing MapEditorPictureRules::Frame(const ViewBox& box, float aspect) {
    const Vector3 c = box.Center();
    const Vector3 e = box.HalfSize();
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    Framing framing;
    // The size is half the view's height, so the half width is divided by the aspect before the
    // larger one is taken.
    framing.orthographicSize = std::max(1.0f, std::max(e.y, e.x / safeAspect) * FramingMargin);
    framing.nearClip = 0.1f;
    // The camera stands 10 units before the box and sees 10 beyond it: with e.z = 4 the distance
    // is 14, the box spans depths 10 to 18 and the far clip is 28.
    const float distance = e.z + 10.0f;
    framing.farClip = e.z + distance + 10.0f;
    framing.rotation = box.Rotation();
    framing.position = box.Rotation() * Vector3(c.x, c.y, c.z - distance);
    return framing;
}

}  // namespace Hobnook::Gameplay::MapEditor
