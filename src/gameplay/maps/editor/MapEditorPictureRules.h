#pragma once

#include "platform/engine/Bounds.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::MapEditor {

// How the editor frames and sizes its pictures of a map: a look down at 60
// degrees facing +z, an orthographic view around the box that holds every
// object seen in that view's frame, with a margin.
class MapEditorPictureRules {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;

    static constexpr int MinSide = 64;
    static constexpr int MaxWidth = 1920;
    static constexpr int MaxHeight = 1080;
    static constexpr float FramingMargin = 1.12f;

    struct Size {
        int width = MinSide;
        int height = MinSide;
    };
    static Size ClampSize(int width, int height);

    static Quaternion ViewRotation();

    // A box in the view's frame that grows to hold the corners of world boxes.
    class ViewBox {
    public:
        explicit ViewBox(const Quaternion& viewRotation);
        void Add(const Platform::Engine::Bounds& worldBox);
        bool Empty() const { return _empty; }
        Vector3 Center() const { return (_min + _max) * 0.5f; }
        Vector3 HalfSize() const { return (_max - _min) * 0.5f; }
        const Quaternion& Rotation() const { return _rotation; }

    private:
        Quaternion _rotation;
        Quaternion _inverse;
        Vector3 _min;
        Vector3 _max;
        bool _empty = true;
    };

    struct Framing {
        float orthographicSize = 1.0f;
        float nearClip = 0.1f;
        float farClip = 0.0f;
        Vector3 position;
        Quaternion rotation;
    };
    static Framing Frame(const ViewBox& box, float aspect);
};

}  // namespace Hobnook::Gameplay::MapEditor
