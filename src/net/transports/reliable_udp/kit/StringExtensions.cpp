/*
 * Converts identifiers between member style and Pascal case, and encodes UTF-16 text as UTF-8 into
 * a pooled array. The case conversions find the first ASCII letter or digit, change that character
 * and copy the rest as it stands. Builders, arrays and encoders are rented, so each path after a
 * rental has to hand them back or pass them on to the caller.
 */
#include "net/transports/reliable_udp/kit/StringExtensions.h"

#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ObjectPool.h"
#include "net/transports/reliable_udp/kit/Utf8EncodingPool.h"

namespace Plumwise::Extensions {
namespace {

char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigitAscii(char c) { return c >= '0' && c <= '9'; }

// Returns the built text and gives the pooled builder back.
std::string TakeResult(std::unique_ptr<std::string>& builder) {
    // Copied, not moved, so the builder goes back to the pool with its buffer still allocated.
    std::string result = *builder;
    Performance::ObjectPool<std::string>::ReturnAndNullifyReference(builder);
    return result;
}

}  // namespace

bool StringExtensions::IsLetterOrDigit(char c) {
    return IsDigitAscii(c) || (c >= 'a' && c <= 'z') || IsUpperAscii(c);
}

int StringExtensions::GetFirstLetterOrDigitIndex(std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsLetterOrDigit(value[i])) {
            return static_cast<int>(i);
        }
    }
    return UnsetIndex;
}

std::string StringExtensions::MemberToPascalCase(std::string_view value) {
    const int first = GetFirstLetterOrDigitIndex(value);
    if (first == UnsetIndex) {
        return std::string(value);
    }
    const char letter = value[static_cast<std::size_t>(first)];
    // Such text comes back whole, leading characters included: "_Name" stays "_Name", while
    // "_name" becomes "Name".
    if (IsDigitAscii(letter) || IsUpperAscii(letter)) {
        return std::string(value);
    }
    std::unique_ptr<std::string> builder = Performance::ObjectPool<std::string>::Rent();
    // Drops any text the rented builder may still hold.
    builder->clear();
    builder->push_back(ToUpperAscii(letter));
    builder->append(value.substr(static_cast<std::size_t>(first) + 1));
    return TakeResult(builder);
}

// With prefix "_", both "Name" and "_Name" become "_name"; with an empty prefix "_Name" becomes
// "name". Text without a letter or digit is returned unchanged, without the prefix.
std::string StringExtensions::PascalCaseToMember(std::string_view value, std::string_view prefix) {
    const int first = GetFirstLetterOrDigitIndex(value);
    if (first == UnsetIndex) {
        return std::string(value);
    }
    std::unique_ptr<std::string> builder = Performance::ObjectPool<std::string>::Rent();
    builder->clear();
    if (!prefix.empty()) {
        // Text no longer than the prefix counts as not carrying it, even when the two are equal.
        if (prefix.size() >= value.size() || value.substr(0, prefix.size()) != prefix) {
            builder->append(prefix);
        } else {
            // The text already carries the prefix: keep its own leading characters, which the
            // conversion below would otherwise drop.
            builder->append(value.substr(0, static_cast<std::size_t>(first)));
        }
    }
    builder->push_back(ToLowerAscii(value[static_cast<std::size_t>(first)]));
    builder->append(value.substr(static_cast<std::size_t>(first) + 1));
    return TakeResult(builder);
}

// The array is sized for the longest possible encoding and may be longer still, so just the first
// `bytesWritten` bytes are the text. The caller owns the array.
std::vector<std::uint8_t> StringExtensions::ToBytesNonAllocated(std::u16string_view value,
                                                                int& bytesWritten) {
    std::unique_ptr<Utf8Encoder> encoder = Utf8EncodingPool::Rent();
    std::vector<std::uint8_t> bytes = Performance::ArrayPool<std::uint8_t>::Shared().Rent(
        Utf8Encoder::GetMaxByteCount(value.size()));
    try {
        bytesWritten = static_cast<int>(encoder->GetBytes(value, bytes.data()));
    } catch (...) {
        // If encoding throws, the caller never receives the array, so it goes back here with the
        // encoder, and `bytesWritten` keeps its old value.
        Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(bytes));
        Utf8EncodingPool::Return(std::move(encoder));
        throw;
    }
    Utf8EncodingPool::Return(std::move(encoder));
    return bytes;
}

}  // namespace Plumwise::Extensions
