#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Document {

enum class LineJoin : int { Miter = 0, Bevel = 1, Round = 2 };
enum class LineCap : int { Butt = 0, Round = 1 };

// What an element's paint callback drew, in its own coordinates.
struct PaintCommand {
    enum class Kind : int { BeginPath, MoveTo, LineTo, ClosePath, Fill, Stroke };

    Kind kind = Kind::BeginPath;
    Engine::Vector2 point;   // MoveTo, LineTo
    Engine::Color color;     // Fill, Stroke
    float lineWidth = 0.0f;  // Stroke
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;
};

// Vector drawing for an element's paint callback. Headless, it records the
// paths and fills with the state in force at each call.
class Painter2D {
public:
    Engine::Color fillColor = Engine::Color::White();
    Engine::Color strokeColor = Engine::Color::Black();
    float lineWidth = 1.0f;
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;

    void BeginPath() { Record(PaintCommand::Kind::BeginPath); }
    void MoveTo(Engine::Vector2 point);
    void LineTo(Engine::Vector2 point);
    void ClosePath() { Record(PaintCommand::Kind::ClosePath); }
    void Fill();
    void Stroke();

    const std::vector<PaintCommand>& Commands() const { return _commands; }
    void Clear() { _commands.clear(); }

private:
    void Record(PaintCommand::Kind kind);

    std::vector<PaintCommand> _commands;
};

}  // namespace Platform::UI::Document
