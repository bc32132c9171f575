#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasPointer.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"

namespace Platform::UI::Canvas {

// A runtime with one overlay canvas on a given screen, for canvas tests.
class CanvasTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1500.0f, 700.0f);
        CanvasPointer::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        CanvasPointer::Reset();
    }

    // A root canvas with a raycaster, scaled against 1500x700 when scaled is set.
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool scaled = false) {
        RectTransform& rect = RectTransform::Create(name);
        auto* canvas = rect.GetGameObject().AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        rect.GetGameObject().AddComponent<GraphicRaycaster>();
        if (scaled) {
            auto* scaler = rect.GetGameObject().AddComponent<CanvasScaler>();
            scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution({1500.0f, 700.0f});
            scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
        }
        return *canvas;
    }

    static RectTransform& RectOf(Canvas& canvas) { return RectTransform::Of(canvas.GetGameObject()); }

    // A child rect at canvas position (x, y) from the bottom left, of the given size.
    static RectTransform& Place(RectTransform& parent, const std::string& name, float x, float y, float w,
                                float h) {
        RectTransform& rect = RectTransform::Create(name, &parent);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({w, h});
        return rect;
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock};
};

}  // namespace Platform::UI::Canvas
