#include "platform/input/ImmediateGui.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine/Runtime.h"

namespace Platform::Input {
namespace {

struct GuiState {
    std::vector<GuiCall> calls;
    int frame = -1;
    std::vector<std::string> scriptedClicks;
    std::optional<float> scriptedSlider;
};

GuiState& State() {
    static GuiState state;
    return state;
}

int CurrentFrame() {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FrameCount() : 0;
}

}  // namespace

void ImmediateGui::Record(GuiCall call) {
    GuiState& state = State();
    const int frame = CurrentFrame();
    if (frame != state.frame) {
        // Only the latest frame is kept, so a long run does not grow the record.
        state.calls.clear();
        state.frame = frame;
    }
    state.calls.push_back(std::move(call));
}

void ImmediateGui::Label(const Platform::Engine::Rect& rect, std::string_view text, const GuiStyle& style) {
    Record({GuiCallKind::Label, rect, std::string(text), style});
}

void ImmediateGui::Box(const Platform::Engine::Rect& rect, std::string_view text, const GuiStyle& style) {
    Record({GuiCallKind::Box, rect, std::string(text), style});
}

bool ImmediateGui::Button(const Platform::Engine::Rect& rect, std::string_view text, const GuiStyle& style) {
    std::vector<std::string>& scripted = State().scriptedClicks;
    const auto found = std::find(scripted.begin(), scripted.end(), text);
    const bool clicked = found != scripted.end();
    if (clicked) {
        scripted.erase(found);
    }
    GuiCall call{GuiCallKind::Button, rect, std::string(text), style};
    call.clicked = clicked;
    Record(std::move(call));
    return clicked;
}

float ImmediateGui::HorizontalSlider(const Platform::Engine::Rect& rect, float value, float min, float max) {
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    std::optional<float>& scripted = State().scriptedSlider;
    const float result = std::clamp(scripted.value_or(value), low, high);
    scripted.reset();
    GuiCall call{GuiCallKind::HorizontalSlider, rect, {}, {}};
    call.value = result;
    call.min = min;
    call.max = max;
    Record(std::move(call));
    return result;
}

void ImmediateGui::BeginArea(const Platform::Engine::Rect& rect) {
    Record({GuiCallKind::BeginArea, rect, {}, {}});
}

void ImmediateGui::EndArea() {
    Record({GuiCallKind::EndArea, {}, {}, {}});
}

const std::vector<GuiCall>& ImmediateGui::Calls() {
    return State().calls;
}

std::vector<GuiCall> ImmediateGui::CallsOf(GuiCallKind kind) {
    std::vector<GuiCall> found;
    for (const GuiCall& call : State().calls) {
        if (call.kind == kind) {
            found.push_back(call);
        }
    }
    return found;
}

void ImmediateGui::ScriptClick(std::string buttonText) {
    State().scriptedClicks.push_back(std::move(buttonText));
}

void ImmediateGui::ScriptSliderValue(float value) {
    State().scriptedSlider = value;
}

void ImmediateGui::Reset() {
    State() = GuiState{};
}

}  // namespace Platform::Input
