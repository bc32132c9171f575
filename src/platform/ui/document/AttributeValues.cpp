/*
 * Turns attribute text into words, booleans and numbers, reporting malformed input through the
 * return value. Both number readers trim blanks first and insist that the number fills the rest of
 * the text. Mind the two meanings of an empty optional: success from the Read functions, failure
 * from ParseFloat.
 */
#include "platform/ui/document/AttributeValues.h"

#include <charconv>
#include <cmath>

#include "platform/engine/AsciiText.h"

namespace Platform::UI::Document {

std::vector<std::string> AttributeValues::SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
            ++start;
        }
        size_t end = start;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') {
            ++end;
        }
        // After trailing blanks start is already at the end, so no empty word is added: " a  b "
        // gives just "a" and "b".
        if (end > start) {
            words.emplace_back(text.substr(start, end - start));
        }
        start = end;
    }
    return words;
}

std::string_view AttributeValues::Trim(std::string_view text) {
    return Engine::AsciiText::TrimBlanks(text);
}

std::optional<std::string> AttributeValues::ReadBool(const std::string& key, const std::string& value,
                                                     bool& out) {
    // An exact match without trimming, so "True" and " true" both get the error.
    if (value == "true") {
        out = true;
        return std::nullopt;
    }
    if (value == "false") {
        out = false;
        return std::nullopt;
    }
    return key + " must be true or false, not '" + value + "'";
}

std::optional<float> AttributeValues::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use without calling that an error, so the
    // end check is what refuses "12px". It also accepts "inf", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> AttributeValues::ReadFloat(const std::string& key, const std::string& value,
                                                      float& out) {
    const std::optional<float> parsed = ParseFloat(value);
    if (!parsed) {
        return key + " must be a number, not '" + value + "'";
    }
    out = *parsed;
    return std::nullopt;
}

std::optional<std::string> AttributeValues::ReadInt(const std::string& key, const std::string& value,
                                                    int& out) {
    const std::string_view text = Trim(value);
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // "1.5" parses as 1 and stops at the dot, so the end check refuses it; a number too large for
    // an int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return key + " must be a whole number, not '" + value + "'";
    }
    out = parsed;
    return std::nullopt;
}

}  // namespace Platform::UI::Document
