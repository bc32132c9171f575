#pragma once

#include <string>
#include <string_view>

namespace Platform::Eos {

// The online services' id of a player of this product: 32 hexadecimal
// digits. A default-constructed or badly parsed id is invalid and compares
// equal only to other invalid ids.
class ProductUserId {
public:
    static constexpr std::size_t TextLength = 32;

    ProductUserId() = default;

    // Invalid unless the text is exactly 32 hexadecimal digits (either case;
    // the id keeps them in lower case).
    static ProductUserId FromString(std::string_view text);
    static bool IsWellFormed(std::string_view text);

    bool IsValid() const { return !_text.empty(); }
    const std::string& ToString() const { return _text; }

    bool operator==(const ProductUserId& other) const = default;
    bool operator<(const ProductUserId& other) const { return _text < other._text; }

private:
    std::string _text;
};

}  // namespace Platform::Eos
