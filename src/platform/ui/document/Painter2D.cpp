/*
 * Records drawing calls in order: Record appends a command with default fields, and the caller
 * then fills in those its kind uses.
 */
#include "platform/ui/document/Painter2D.h"

namespace Platform::UI::Document {

void Painter2D::Record(PaintCommand::Kind kind) {
    PaintCommand command;
    command.kind = kind;
    _commands.push_back(command);
}

void Painter2D::MoveTo(Engine::Vector2 point) {
    Record(PaintCommand::Kind::MoveTo);
    _commands.back().point = point;
}

void Painter2D::LineTo(Engine::Vector2 point) {
    Record(PaintCommand::Kind::LineTo);
    _commands.back().point = point;
}

void Painter2D::Fill() {
    Record(PaintCommand::Kind::Fill);
    _commands.back().color = fillColor;
}

// Copies the line state now, so later changes to it do not alter strokes already recorded.
void Painter2D::Stroke() {
    Record(PaintCommand::Kind::Stroke);
    PaintCommand& command = _commands.back();
    command.color = strokeColor;
    command.lineWidth = lineWidth;
    command.lineJoin = lineJoin;
    command.lineCap = lineCap;
}

}  // namespace Platform::UI::Document
