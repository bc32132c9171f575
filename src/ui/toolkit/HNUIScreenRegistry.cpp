/*
 * Keeps a table from screen name to builder and turns a name into a screen on a canvas of its own.
 * Areas register first; BuildOnCanvas then looks the name up, creates the canvas and runs the
 * builder under it. It returns the canvas object and drops the root that the builder returned.
 */
#include "ui/toolkit/HNUIScreenRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI {

namespace {

// Created on first use, so registration works even during static initialisation. The map is
// ordered, which lists known names alphabetically.
std::map<std::string, HNUIScreenRegistry::Builder>& Table() {
    static std::map<std::string, HNUIScreenRegistry::Builder> table;
    return table;
}

}  // namespace

bool HNUIScreenRegistry::IsKnownKey(std::string_view key) {
    // Comparing with a string_view checks the characters, not the addresses of the literals.
    return std::find(Keys.begin(), Keys.end(), key) != Keys.end();
}

bool HNUIScreenRegistry::Register(const std::string& key, Builder build) {
    if (!IsKnownKey(key)) {
        Platform::Engine::Log::Warning("[HNUIScreenRegistry] refused unknown screen key '" + key + "'");
        return false;
    }
    if (!build) {
        Platform::Engine::Log::Warning("[HNUIScreenRegistry] refused an empty builder for '" + key + "'");
        return false;
    }
    Table()[key] = std::move(build);
    return true;
}

const std::map<std::string, HNUIScreenRegistry::Builder>& HNUIScreenRegistry::DiscoverBuilders() {
    return Table();
}

bool HNUIScreenRegistry::Has(std::string_view key) {
    return Table().find(std::string(key)) != Table().end();
}

Platform::Engine::GameObject* HNUIScreenRegistry::BuildOnCanvas(const std::string& screenName) {
    const auto found = Table().find(screenName);
    if (found == Table().end()) {
        std::string known;
        for (const auto& [key, builder] : Table()) {
            known += (known.empty() ? "" : ", ") + key;
        }
        throw std::invalid_argument("Unknown screen '" + screenName + "'. Known: " + known);
    }
    const Builder build = found->second;  // a builder may register others meanwhile
    Platform::UI::Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("Canvas_" + screenName, 0);
    Platform::Engine::GameObject* canvasObject = &canvas->GetGameObject();
    try {
        build(Platform::UI::Canvas::RectTransform::Of(*canvasObject));
    } catch (...) {
        // Destroyed at once, so the half-built screen is gone before the caller sees the error.
        Platform::Engine::Object::DestroyImmediate(canvasObject);
        throw;
    }
    return canvasObject;
}

void HNUIScreenRegistry::Clear() {
    Table().clear();
}

}  // namespace HN::UI
