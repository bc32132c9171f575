#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI::Document {

// Reading the plain values of template attributes and style properties. The
// Read functions leave the output alone and return an error text when the
// value is malformed.
class AttributeValues {
public:
    static std::vector<std::string> SplitWords(std::string_view text);
    static std::string_view Trim(std::string_view text);

    static std::optional<std::string> ReadBool(const std::string& key, const std::string& value, bool& out);
    // Finite numbers only ("1e999", "nan" are refused).
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<std::string> ReadFloat(const std::string& key, const std::string& value, float& out);
    static std::optional<std::string> ReadInt(const std::string& key, const std::string& value, int& out);
};

}  // namespace Platform::UI::Document
