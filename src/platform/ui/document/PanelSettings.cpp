/*
 * Fills a settings struct from the named fields of a data asset. The two mode names, the scale,
 * the reference size and the match go through a local that is checked before the member is
 * written, so a refused value leaves the member as it was and logs a warning. The last four fields
 * go straight into their members.
 */
#include "platform/ui/document/PanelSettings.h"

#include <cmath>

#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"

namespace Platform::UI::Document {
namespace {

void Refuse(const std::string& key, const std::string& why) {
    Engine::Log::Warning("panel settings: " + key + " " + why + "; the default stays");
}

// The finite test is what refuses infinity, which would pass the comparison with 0.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

void PanelSettings::Read(const Engine::FieldReader& fields) {
    std::string mode;
    fields.Read("scaleMode", mode);
    if (mode == "ConstantPixelSize") {
        scaleMode = PanelScaleMode::ConstantPixelSize;
    } else if (mode == "ScaleWithScreenSize") {
        scaleMode = PanelScaleMode::ScaleWithScreenSize;
    } else if (!mode.empty()) {
        // An empty name counts as absent, so it keeps the mode without a warning.
        Refuse("scaleMode", "'" + mode + "' is not ConstantPixelSize or ScaleWithScreenSize");
    }

    std::string matchMode;
    fields.Read("screenMatchMode", matchMode);
    if (matchMode == "MatchWidthOrHeight") {
        screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    } else if (matchMode == "Expand") {
        screenMatchMode = ScreenMatchMode::Expand;
    } else if (matchMode == "Shrink") {
        screenMatchMode = ScreenMatchMode::Shrink;
    } else if (!matchMode.empty()) {
        Refuse("screenMatchMode", "'" + matchMode + "' is not MatchWidthOrHeight, Expand or Shrink");
    }

    // Starting from the present value lets an absent field pass the check below and write the same
    // number back, with no warning.
    float readScale = scale;
    fields.Read("scale", readScale);
    if (Positive(readScale)) {
        scale = readScale;
    } else {
        Refuse("scale", "must be above 0");
    }

    Engine::Vector2 reference = referenceResolution;
    fields.Read("referenceResolution", reference);
    // Both sides are taken or refused together: with x 0 and y 700, the 700 is dropped too.
    if (Positive(reference.x) && Positive(reference.y)) {
        referenceResolution = reference;
    } else {
        Refuse("referenceResolution", "must be above 0 on both sides");
    }

    float readMatch = match;
    fields.Read("match", readMatch);
    if (std::isfinite(readMatch) && readMatch >= 0.0f && readMatch <= 1.0f) {
        match = readMatch;
    } else {
        Refuse("match", "must lie in 0..1");
    }

    fields.Read("sortingOrder", sortingOrder);
    fields.Read("themeStyleSheet", themeStyleSheet);
    fields.Read("textSettings", textSettings);
    fields.Read("rendersIntoTexture", rendersIntoTexture);
}

}  // namespace Platform::UI::Document
