#pragma once

namespace HN::UI {

// The kit's own canvas shaders, registered by name with the properties
// their materials set. The app registers them once at start-up, before the
// first scene (a material resource naming an unregistered shader does not
// load, and the image it was meant for stays plain).
class UiShaders {
public:
    // The loading overlay's animated blob: "_BlobColor" and "_ControlSize".
    static constexpr const char* WaterLoading = "HN/UI/WaterLoading";
    // The dotted transition cover: "_Height", "_DotColor", "_TransparentDot",
    // "_AspectRatio", "_Dots" and "_HorizontalMovement".
    static constexpr const char* BubbleTrans = "HN/UI/BubbleTrans";

    static void Register();
    static bool IsRegistered();
};

}  // namespace HN::UI
