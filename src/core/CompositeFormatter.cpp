/*
 * Expands templates with numbered placeholders, such as "{0,8:F2}", into text. Format scans the
 * pattern and parses each placeholder, FormatValue picks a standard format or a custom pattern for
 * the argument, and Aligned pads the result. Apart from hex and default text, numbers pass through
 * DecimalDigits, so rounding, grouping and zero filling work on decimal characters rather than on
 * binary values. Malformed templates, indexes out of range and unusable number formats end in a
 * FormatError.
 */
#include "core/CompositeFormatter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Hobnook::Core {

namespace {

// A real number as its decimal digits: value = 0.<digits> x 10^pointPosition.
struct DecimalDigits {
    bool negative = false;
    std::string digits;     // no leading zeros; empty for zero
    int pointPosition = 0;  // digits before the decimal point
};

// Expects a finite value. 1250.0 is written as 1.25e+03, giving digits "125" and point position 4;
// 0.05 is 5e-02, giving "5" and -1.
DecimalDigits DigitsOf(double value) {
    DecimalDigits result;
    result.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        return result;
    }
    std::array<char, 64> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    // Rounding later starts from those digits, so 2.675 to two decimals becomes 2.68 even though
    // the stored binary value lies slightly below.
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t exponentAt = text.find('e');
    for (std::size_t i = 0; i < exponentAt; ++i) {
        if (text[i] != '.') {
            result.digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(exponentAt + 1);
    // from_chars does not accept a leading plus sign, which to_chars writes for exponents of zero
    // and above.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific notation has one digit before its point, while this form has none, hence the
    // extra one.
    result.pointPosition = exponent + 1;
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

DecimalDigits DigitsOf(std::int64_t value) {
    DecimalDigits result;
    result.negative = value < 0;
    // Negating the smallest 64-bit integer directly would overflow. Adding one first keeps the
    // negation in range, and the one is given back in unsigned arithmetic.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
        return result;
    }
    result.digits = std::to_string(magnitude);
    result.pointPosition = static_cast<int>(result.digits.size());
    // Trailing zeros can go because the point position was fixed first: 1200 becomes "12" with
    // position 4, and IntegerPart fills the zeros in again.
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// Rounds to `fractionDigits` decimals, halves away from zero.
void RoundTo(DecimalDigits& number, int fractionDigits) {
    // Number of digits that survive. For 9.99 to one decimal it is 2: the third digit rounds up,
    // both nines turn to zero, and a new leading 1 moves the point, giving 10.0.
    const int keep = number.pointPosition + fractionDigits;
    if (keep >= static_cast<int>(number.digits.size())) {
        return;
    }
    // The first digit lies beyond the one that decides the rounding, so the value becomes zero:
    // 0.004 to one decimal has keep at -1.
    if (keep < 0) {
        number.digits.clear();
        return;
    }
    const bool roundUp = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int at = keep - 1;
        while (at >= 0 && number.digits[static_cast<std::size_t>(at)] == '9') {
            number.digits[static_cast<std::size_t>(at)] = '0';
            --at;
        }
        if (at < 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.pointPosition;
        } else {
            ++number.digits[static_cast<std::size_t>(at)];
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
}

// Empty for values below one, as the point position is then zero or negative; callers add the
// zeros they need.
std::string IntegerPart(const DecimalDigits& number) {
    std::string text;
    for (int i = 0; i < number.pointPosition; ++i) {
        text.push_back(i < static_cast<int>(number.digits.size()) ? number.digits[static_cast<std::size_t>(i)]
                                                                  : '0');
    }
    return text;
}

std::string FractionPart(const DecimalDigits& number, int fractionDigits) {
    std::string text;
    for (int i = 0; i < fractionDigits; ++i) {
        const int at = number.pointPosition + i;
        // Positions before the first digit are the zeros after the point: 0.05 has position -1, so
        // its first decimal is 0 and its second is 5.
        const bool inside = at >= 0 && at < static_cast<int>(number.digits.size());
        text.push_back(inside ? number.digits[static_cast<std::size_t>(at)] : '0');
    }
    return text;
}

std::string Grouped(const std::string& integerDigits) {
    std::string text;
    const int count = static_cast<int>(integerDigits.size());
    for (int i = 0; i < count; ++i) {
        // Counts from the right end, so 1234567 gets commas before the 2 and the 5.
        if (i > 0 && (count - i) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(integerDigits[static_cast<std::size_t>(i)]);
    }
    return text;
}

DecimalDigits DigitsOfArg(const FormatArg& arg) {
    return arg.IsInteger() ? DigitsOf(arg.AsInteger()) : DigitsOf(arg.AsReal());
}

std::string Signed(const DecimalDigits& number, std::string body) {
    // A value that rounds to zero prints without a sign.
    if (number.negative && !number.digits.empty()) {
        return "-" + body;
    }
    return body;
}

// Rounding comes first because a carry can lengthen the integer part. Grouping is applied to that
// part alone, so N2 turns 1234567.891 into 1,234,567.89.
std::string FixedText(DecimalDigits number, int fractionDigits, bool grouped) {
    RoundTo(number, fractionDigits);
    std::string integerDigits = IntegerPart(number);
    if (integerDigits.empty()) {
        integerDigits = "0";
    }
    std::string body = grouped ? Grouped(integerDigits) : integerDigits;
    if (fractionDigits > 0) {
        body += "." + FractionPart(number, fractionDigits);
    }
    return Signed(number, body);
}

std::string HexText(std::int64_t value, int minDigits, bool upper) {
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Negative values show their 64-bit two's complement bits, so -1 gives sixteen f digits. The
    // unsigned type also makes the shift bring in zeros, which ends the loop.
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), alphabet[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    while (static_cast<int>(text.size()) < minDigits) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// "F2", "D3", "N": one letter and at most two digits. Anything else holding a
// digit placeholder is a custom pattern ("00", "0.##").
bool IsStandardFormat(std::string_view specifier) {
    // Needs a non-empty specifier; FormatValue has already returned for an empty one.
    const char letter = specifier.front();
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    for (std::size_t i = 1; i < specifier.size(); ++i) {
        if (specifier[i] < '0' || specifier[i] > '9') {
            return false;
        }
    }
    return true;
}

bool IsCustomPattern(std::string_view specifier) {
    return !IsStandardFormat(specifier) && specifier.find_first_of("0#") != std::string_view::npos;
}

std::string CustomText(const FormatArg& arg, std::string_view pattern) {
    // Both searches succeed because IsCustomPattern has found a 0 or #. Text outside the first and
    // last placeholder is copied as literal prefix and suffix.
    const std::size_t first = pattern.find_first_of("0#.,");
    const std::size_t last = pattern.find_last_of("0#.,");
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view suffix = pattern.substr(last + 1);
    const std::string_view body = pattern.substr(first, last - first + 1);

    const std::size_t point = body.find('.');
    const std::string_view integerPattern = body.substr(0, point);
    const std::string_view fractionPattern =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

    int minInteger = 0;
    for (const char c : integerPattern) {
        minInteger += c == '0' ? 1 : 0;
    }
    const bool grouped = integerPattern.find(',') != std::string_view::npos;
    int minFraction = 0;
    int maxFraction = 0;
    // Zeros count as required decimals, while zeros and # together set the rounding. With "0.##",
    // 1.5 first yields "50" and is trimmed to 1.5; 2 loses both decimals and the point as well.
    for (const char c : fractionPattern) {
        minFraction += c == '0' ? 1 : 0;
        maxFraction += (c == '0' || c == '#') ? 1 : 0;
    }

    DecimalDigits number = DigitsOfArg(arg);
    RoundTo(number, maxFraction);
    std::string integerDigits = IntegerPart(number);
    // Padding precedes grouping, so the filled zeros are grouped too: 5 with "0,000" gives 0,005.
    while (static_cast<int>(integerDigits.size()) < minInteger) {
        integerDigits.insert(integerDigits.begin(), '0');
    }
    std::string fraction = FractionPart(number, maxFraction);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string text = grouped ? Grouped(integerDigits) : integerDigits;
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return std::string(prefix) + Signed(number, text) + std::string(suffix);
}

int PrecisionOf(std::string_view specifier, int fallback) {
    if (specifier.size() <= 1) {
        return fallback;
    }
    int precision = 0;
    const std::string_view digits = specifier.substr(1);
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    // Rejects leftover characters, numbers too large for an int and precisions above 99.
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || precision > 99) {
        throw FormatError("invalid number format '" + std::string(specifier) + "'");
    }
    return precision;
}

std::string StandardText(const FormatArg& arg, std::string_view specifier) {
    const char letter = specifier.front();
    switch (letter) {
        case 'F':
        case 'f':
            return FixedText(DigitsOfArg(arg), PrecisionOf(specifier, 2), false);
        case 'N':
        case 'n':
            return FixedText(DigitsOfArg(arg), PrecisionOf(specifier, 2), true);
        case 'P':
        case 'p': {
            // Integers are widened to double before scaling, so 0.1234 prints as 12.34 % and the
            // integer 1 as 100.00 %.
            const double scaled =
                (arg.IsInteger() ? static_cast<double>(arg.AsInteger()) : arg.AsReal()) * 100.0;
            return FixedText(DigitsOf(scaled), PrecisionOf(specifier, 2), false) + " %";
        }
        case 'D':
        case 'd': {
            if (!arg.IsInteger()) {
                throw FormatError("format '" + std::string(specifier) + "' needs an integer");
            }
            const DecimalDigits number = DigitsOf(arg.AsInteger());
            std::string digits = IntegerPart(number);
            // The sign is added after padding and does not count towards the width: -5 with D3
            // gives -005. Zero has no digits, so the default minimum of 1 supplies its 0.
            while (static_cast<int>(digits.size()) < PrecisionOf(specifier, 1)) {
                digits.insert(digits.begin(), '0');
            }
            return Signed(number, digits);
        }
        case 'X':
        case 'x':
            if (!arg.IsInteger()) {
                throw FormatError("format '" + std::string(specifier) + "' needs an integer");
            }
            return HexText(arg.AsInteger(), PrecisionOf(specifier, 1), letter == 'X');
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            return arg.DefaultText();
        default:
            break;
    }
    throw FormatError("invalid number format '" + std::string(specifier) + "'");
}

// A positive alignment pads on the left and a negative one on the right. Text that is already wide
// enough is never cut, and width is counted in bytes.
std::string Aligned(std::string text, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width) {
        return text;
    }
    const std::string padding(width - text.size(), ' ');
    return alignment < 0 ? text + padding : padding + text;
}

bool ReadNumber(std::string_view pattern, std::size_t& at, int& value) {
    const std::size_t start = at;
    bool negative = false;
    if (at < pattern.size() && pattern[at] == '-') {
        negative = true;
        ++at;
    }
    long long number = 0;
    const std::size_t digitsStart = at;
    while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9') {
        number = number * 10 + (pattern[at] - '0');
        // The limit stops long digit runs before they can overflow and keeps the value within int.
        // The position is not restored here, so a caller must treat false as final, as Format does
        // by throwing.
        if (number > 1000000) {
            return false;
        }
        ++at;
    }
    if (at == digitsStart) {
        at = start;
        return false;
    }
    value = static_cast<int>(negative ? -number : number);
    return true;
}

void SkipBlanks(std::string_view pattern, std::size_t& at) {
    while (at < pattern.size() && pattern[at] == ' ') {
        ++at;
    }
}

}  // namespace

std::string CompositeFormatter::FormatValue(const FormatArg& arg, std::string_view specifier) {
    if (specifier.empty() || arg.IsText()) {
        return arg.DefaultText();
    }
    // Infinity and NaN have no exponent for DigitsOf to split at, so they must leave before either
    // number path.
    if (arg.IsReal() && !std::isfinite(arg.AsReal())) {
        return arg.DefaultText();
    }
    // A specifier that is neither a standard format nor holds a placeholder still goes on to
    // StandardText, where an unknown letter throws.
    if (IsCustomPattern(specifier)) {
        return CustomText(arg, specifier);
    }
    return StandardText(arg, specifier);
}

std::string CompositeFormatter::Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string result;
    result.reserve(pattern.size() + 16);
    std::size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c == '}') {
            if (at + 1 < pattern.size() && pattern[at + 1] == '}') {
                result.push_back('}');
                at += 2;
                continue;
            }
            throw FormatError("input string was not in a correct format: lone '}'");
        }
        if (c != '{') {
            result.push_back(c);
            ++at;
            continue;
        }
        // Doubled braces stand for one literal brace and must be recognised before a placeholder
        // is parsed.
        if (at + 1 < pattern.size() && pattern[at + 1] == '{') {
            result.push_back('{');
            at += 2;
            continue;
        }
        ++at;
        int index = 0;
        if (!ReadNumber(pattern, at, index) || index < 0) {
            throw FormatError("input string was not in a correct format: placeholder without index");
        }
        SkipBlanks(pattern, at);
        int alignment = 0;
        if (at < pattern.size() && pattern[at] == ',') {
            ++at;
            SkipBlanks(pattern, at);
            if (!ReadNumber(pattern, at, alignment)) {
                throw FormatError("input string was not in a correct format: bad alignment");
            }
            SkipBlanks(pattern, at);
        }
        std::string_view specifier;
        if (at < pattern.size() && pattern[at] == ':') {
            // The specifier runs to the first closing brace, so it cannot contain one; blanks
            // inside it are kept.
            const std::size_t close = pattern.find('}', at);
            if (close == std::string_view::npos) {
                throw FormatError("input string was not in a correct format: unclosed placeholder");
            }
            specifier = pattern.substr(at + 1, close - at - 1);
            at = close;
        }
        if (at >= pattern.size() || pattern[at] != '}') {
            throw FormatError("input string was not in a correct format: unclosed placeholder");
        }
        ++at;
        // Checked only once the placeholder has parsed fully, so a syntax error is reported ahead
        // of a bad index.
        if (static_cast<std::size_t>(index) >= args.size()) {
            throw FormatError("index (zero based) must be less than the size of the argument list");
        }
        result += Aligned(FormatValue(args[static_cast<std::size_t>(index)], specifier), alignment);
    }
    return result;
}

}  // namespace Hobnook::Core
