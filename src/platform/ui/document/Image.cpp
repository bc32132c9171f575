/*
 * Sets a picture's source and scale mode from text attributes and passes other keys on to Element.
 */
#include "platform/ui/document/Image.h"

namespace Platform::UI::Document {

// Returns nullopt on success, else the error text; an unknown scale-mode leaves the current mode
// as it was.
std::optional<std::string> Image::ApplyAttribute(const std::string& key, const std::string& value) {
    if (key == "source") {
        _source = value;
        return std::nullopt;
    }
    if (key == "scale-mode") {
        if (value == "scale-to-fit") {
            _scaleMode = ScaleMode::ScaleToFit;
        } else if (value == "scale-and-crop") {
            _scaleMode = ScaleMode::ScaleAndCrop;
        } else if (value == "stretch-to-fill") {
            _scaleMode = ScaleMode::StretchToFill;
        } else {
            return "scale-mode does not take '" + value + "'";
        }
        return std::nullopt;
    }
    return Element::ApplyAttribute(key, value);
}

}  // namespace Platform::UI::Document
