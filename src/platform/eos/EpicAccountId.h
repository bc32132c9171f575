#pragma once

#include <string>
#include <string_view>

namespace Platform::Eos {

// The id of an account signed in through the Auth interface (developer
// credentials here). Same text form as a product user id.
class EpicAccountId {
public:
    EpicAccountId() = default;

    // Invalid unless the text is exactly 32 hexadecimal digits.
    static EpicAccountId FromString(std::string_view text);

    bool IsValid() const { return !_text.empty(); }
    const std::string& ToString() const { return _text; }

    bool operator==(const EpicAccountId& other) const = default;

private:
    std::string _text;
};

}  // namespace Platform::Eos
