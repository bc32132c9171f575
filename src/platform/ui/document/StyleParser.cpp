/*
 * Turns style text into fields of a Style. SplitDeclarations cuts text such as "width: 50%; color:
 * red" into property and value pairs, and ApplyProperty parses one pair and stores the result;
 * ApplyInline does both for a whole string. Throughout, nullopt from a public method means success
 * and a string is the error message, whereas nullopt from the parsing helpers means the text was
 * not understood. The helpers return values and leave it to ApplyProperty to name the property in
 * the message.
 */
#include "platform/ui/document/StyleParser.h"

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/document/AttributeValues.h"

namespace Platform::UI::Document {
namespace {

using Engine::Color;
using Engine::Vector2;

// Reads "auto", a percentage or pixels. "12" and "12px" both give 12 pixels, and "50%" gives 50
// with the percent unit, not 0.5.
std::optional<Length> ParseLength(std::string_view text) {
    text = AttributeValues::Trim(text);
    if (text == "auto") {
        return Length::Auto();
    }
    LengthUnit unit = LengthUnit::Pixel;
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    } else if (text.ends_with("%")) {
        text.remove_suffix(1);
        unit = LengthUnit::Percent;
    }
    const std::optional<float> value = AttributeValues::ParseFloat(text);
    if (!value) {
        return std::nullopt;
    }
    return Length{*value, unit};
}

// For fields stored as a plain float, which have no room for a unit: "50%" is refused here rather
// than stored as 50.
std::optional<float> ParsePixels(std::string_view text) {
    const std::optional<Length> length = ParseLength(text);
    if (!length || length->unit != LengthUnit::Pixel) {
        return std::nullopt;
    }
    return length->value;
}

// Reads one or two numbers into x and y. A single number serves both axes, so "2" gives (2, 2).
// The pixels flag picks the word parser, which decides whether a "px" suffix is understood.
std::optional<Vector2> ParsePair(std::string_view text, bool pixels) {
    const std::vector<std::string> words = AttributeValues::SplitWords(text);
    // Refusing empty text here is what makes reading values[0] below valid.
    if (words.empty() || words.size() > 2) {
        return std::nullopt;
    }
    std::vector<float> values;
    for (const std::string& word : words) {
        const std::optional<float> value = pixels ? ParsePixels(word) : AttributeValues::ParseFloat(word);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return Vector2(values[0], values.size() == 2 ? values[1] : values[0]);
}

// "4px" for all sides, "4px 8px" vertical/horizontal, or four values top right bottom left.
std::optional<Edges> ParseEdges(std::string_view text) {
    const std::vector<std::string> words = AttributeValues::SplitWords(text);
    std::vector<float> v;
    for (const std::string& word : words) {
        const std::optional<float> value = ParsePixels(word);
        if (!value) {
            return std::nullopt;
        }
        v.push_back(*value);
    }
    // Edges is ordered left, top, right, bottom, unlike the text, hence the shuffled indexes. "4px
    // 8px" gives left 8, top 4, right 8, bottom 4; "1px 2px 3px 4px" gives left 4, top 1, right 2,
    // bottom 3. No values, three values or more than four are refused.
    switch (v.size()) {
        case 1:
            return Edges{v[0], v[0], v[0], v[0]};
        case 2:
            return Edges{v[1], v[0], v[1], v[0]};
        case 4:
            return Edges{v[3], v[0], v[1], v[2]};
        default:
            return std::nullopt;
    }
}

// Looks a trimmed keyword up in the given names. The match is exact, including case, and out is
// left alone when the keyword is not found.
template <typename E>
std::optional<std::string> ReadEnum(const std::string& property, const std::string& value,
                                    const std::map<std::string, E>& names, E& out) {
    const auto found = names.find(std::string(AttributeValues::Trim(value)));
    if (found == names.end()) {
        return "style " + property + " does not take '" + value + "'";
    }
    out = found->second;
    return std::nullopt;
}

std::optional<std::string> Bad(const std::string& property, const std::string& value) {
    return "style " + property + " does not take '" + value + "'";
}

}  // namespace

// Appends the pairs to out in text order without clearing it. On an error the pairs found before
// the faulty declaration stay in out. Names and values are not checked here.
std::optional<std::string> StyleParser::SplitDeclarations(
    std::string_view declarations, std::vector<std::pair<std::string, std::string>>& out) {
    size_t start = 0;
    // The <= permits a last pass with start at the very end, where substr gives an empty piece.
    // For "a:1;" the first pass ends at 3 and sets start to 4, the second finds nothing, and start
    // becomes 5, which ends the loop.
    while (start <= declarations.size()) {
        size_t end = declarations.find(';', start);
        if (end == std::string_view::npos) {
            end = declarations.size();
        }
        const std::string_view declaration = AttributeValues::Trim(declarations.substr(start, end - start));
        start = end + 1;
        // Blank pieces are skipped, so a trailing or doubled ';' is no error.
        if (declaration.empty()) {
            continue;
        }
        // The first colon separates name from value, so a value may contain further colons.
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) {
            return "style declaration '" + std::string(declaration) + "' has no ':'";
        }
        out.emplace_back(std::string(AttributeValues::Trim(declaration.substr(0, colon))),
                         std::string(AttributeValues::Trim(declaration.substr(colon + 1))));
    }
    return std::nullopt;
}

// The text is split completely before anything is applied, so a declaration without ':' leaves the
// style untouched. A bad property or value stops the work midway, and the declarations before it
// stay applied. When a property appears twice the later one wins.
std::optional<std::string> StyleParser::ApplyInline(Style& style, std::string_view declarations) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (std::optional<std::string> error = SplitDeclarations(declarations, pairs)) {
        return error;
    }
    for (const auto& [property, value] : pairs) {
        if (std::optional<std::string> error = ApplyProperty(style, property, value)) {
            return error;
        }
    }
    return std::nullopt;
}

// Tries the properties group by group, by the kind of value they take. A value is parsed in full
// before it is stored, so a failed call leaves the style unchanged. A property added here also
// needs a line in StyleCascade::OverlayInline, or its inline value is lost once a sheet rule
// matches.
std::optional<std::string> StyleParser::ApplyProperty(Style& style, const std::string& property,
                                                      const std::string& value) {
    // The tables hold pointers into the style passed in, so they are built anew for each call and
    // cannot be made static.
    const std::map<std::string, Length*> lengths = {
        {"left", &style.left},     {"top", &style.top},     {"right", &style.right},
        {"bottom", &style.bottom}, {"width", &style.width}, {"height", &style.height},
    };
    if (const auto found = lengths.find(property); found != lengths.end()) {
        const std::optional<Length> length = ParseLength(value);
        if (!length) {
            return Bad(property, value);
        }
        *found->second = *length;
        return std::nullopt;
    }
    // These fields take pixels only, and no sign check is made, so the range of a value is not
    // limited here.
    const std::map<std::string, float*> pixels = {
        {"margin-left", &style.margin.left},
        {"margin-top", &style.margin.top},
        {"margin-right", &style.margin.right},
        {"margin-bottom", &style.margin.bottom},
        {"padding-left", &style.padding.left},
        {"padding-top", &style.padding.top},
        {"padding-right", &style.padding.right},
        {"padding-bottom", &style.padding.bottom},
        {"slice-left", &style.sliceMargins.left},
        {"slice-top", &style.sliceMargins.top},
        {"slice-right", &style.sliceMargins.right},
        {"slice-bottom", &style.sliceMargins.bottom},
        {"font-size", &style.fontSize},
    };
    if (const auto found = pixels.find(property); found != pixels.end()) {
        const std::optional<float> v = ParsePixels(value);
        if (!v) {
            return Bad(property, value);
        }
        *found->second = *v;
        return std::nullopt;
    }
    const std::map<std::string, float*> numbers = {
        {"flex-grow", &style.flexGrow},
        {"flex-shrink", &style.flexShrink},
        {"opacity", &style.opacity},
        {"slice-scale", &style.sliceScale},
    };
    if (const auto found = numbers.find(property); found != numbers.end()) {
        const std::optional<float> v = AttributeValues::ParseFloat(value);
        // Negative numbers are refused, but there is no upper limit: an opacity of 1.5 is stored
        // as it is.
        if (!v || *v < 0.0f) {
            return Bad(property, value);
        }
        *found->second = *v;
        return std::nullopt;
    }
    // The shorthand replaces all four sides, so order matters: "margin-left: 2px; margin: 8px"
    // ends with 8 on the left, while the reverse order ends with 2.
    if (property == "margin" || property == "padding") {
        const std::optional<Edges> edges = ParseEdges(value);
        if (!edges) {
            return Bad(property, value);
        }
        (property == "margin" ? style.margin : style.padding) = *edges;
        return std::nullopt;
    }
    if (property == "translate" || property == "scale") {
        // Translate is measured in pixels and so accepts "10px 20px"; scale takes plain factors.
        const std::optional<Vector2> pair = ParsePair(value, property == "translate");
        if (!pair) {
            return Bad(property, value);
        }
        (property == "translate" ? style.translate : style.scale) = *pair;
        return std::nullopt;
    }
    if (property == "rotate") {
        std::string_view text = AttributeValues::Trim(value);
        // The unit is optional: "45deg" and "45" both store 45 degrees.
        if (text.ends_with("deg")) {
            text.remove_suffix(3);
        }
        const std::optional<float> degrees = AttributeValues::ParseFloat(text);
        if (!degrees) {
            return Bad(property, value);
        }
        style.rotate = *degrees;
        return std::nullopt;
    }
    if (property == "color" || property == "background-tint") {
        const std::optional<Color> color = Color::ParseHtml(AttributeValues::Trim(value));
        if (!color) {
            return Bad(property, value);
        }
        (property == "color" ? style.color : style.backgroundTint) = *color;
        return std::nullopt;
    }
    if (property == "background-image") {
        // "none" is stored as an empty path, the Style's mark for no image. Other text is kept as
        // given, without checking that it names a resource. The value is not trimmed here, so the
        // comparison relies on the caller having done so, as SplitDeclarations does.
        style.backgroundImage = value == "none" ? std::string() : value;
        return std::nullopt;
    }
    if (property == "font") {
        style.font = value;
        return std::nullopt;
    }
    // From here on the properties take a fixed set of keywords, and ReadEnum writes the field or
    // builds the error.
    if (property == "display") {
        return ReadEnum<Display>(property, value, {{"flex", Display::Flex}, {"none", Display::None}},
                                 style.display);
    }
    if (property == "position") {
        return ReadEnum<Position>(property, value,
                                  {{"relative", Position::Relative}, {"absolute", Position::Absolute}},
                                  style.position);
    }
    if (property == "flex-direction") {
        return ReadEnum<FlexDirection>(property, value,
                                       {{"column", FlexDirection::Column}, {"row", FlexDirection::Row}},
                                       style.flexDirection);
    }
    if (property == "justify-content") {
        return ReadEnum<Justify>(property, value,
                                 {{"flex-start", Justify::FlexStart},
                                  {"center", Justify::Center},
                                  {"flex-end", Justify::FlexEnd},
                                  {"space-between", Justify::SpaceBetween}},
                                 style.justifyContent);
    }
    if (property == "align-items") {
        return ReadEnum<Align>(property, value,
                               {{"stretch", Align::Stretch},
                                {"flex-start", Align::FlexStart},
                                {"center", Align::Center},
                                {"flex-end", Align::FlexEnd}},
                               style.alignItems);
    }
    if (property == "background-scale-mode") {
        return ReadEnum<ScaleMode>(property, value,
                                   {{"stretch-to-fill", ScaleMode::StretchToFill},
                                    {"scale-and-crop", ScaleMode::ScaleAndCrop},
                                    {"scale-to-fit", ScaleMode::ScaleToFit}},
                                   style.backgroundScaleMode);
    }
    if (property == "white-space") {
        return ReadEnum<WhiteSpace>(property, value,
                                    {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap}},
                                    style.whiteSpace);
    }
    // Reached when no group knows the name. Names are compared exactly, so "Width" ends up here
    // too.
    return "unknown style property '" + property + "'";
}

}  // namespace Platform::UI::Document
