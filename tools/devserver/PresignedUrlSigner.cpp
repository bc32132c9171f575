/*
 * Makes and checks signed queries without keeping a record of those handed out: Check computes the
 * signature anew from the method, path and expiry it is given and compares it with the one sent.
 * Both directions go through SignedText and Signature, so a change to either alters what is issued
 * and what is accepted together. The key is the only state, set at construction.
 */
#include "PresignedUrlSigner.h"

#include <charconv>
#include <optional>

#include "platform/crypto/Hex.h"
#include "platform/crypto/HmacSha256.h"
#include "platform/crypto/SecureRandom.h"

namespace Hobnook::DevServer {

namespace {

constexpr std::size_t KeyBytes = 32;
// Twelve digits reach at most 999999999999, which fits an int64 with room to spare.
constexpr std::size_t MaxExpiryDigits = 12;

// The raw value of a query member; none when absent or given twice, so
// no second "sig" can stand in for the first.
std::optional<std::string_view> OnlyValue(std::string_view query, std::string_view name) {
    std::optional<std::string_view> found;
    // Takes one pair a turn: "exp=5&sig=ab" gives "exp=5", then "sig=ab". Values are not
    // percent-decoded, and the result is a view into the caller's query, which must outlive it.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        // A bare "sig" with no '=' counts as absent, while "sig=" is found with an empty value.
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
            if (found) {
                return std::nullopt;
            }
            found = pair.substr(equals + 1);
        }
        // Needed to end the loop: npos + 1 wraps to 0, and remove_prefix(0) would leave the last
        // pair in place for ever.
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return found;
}

std::optional<std::int64_t> ParseExpiry(std::string_view text) {
    if (text.empty() || text.size() > MaxExpiryDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no plus sign, so "+5" is an error; "12x" stops early and fails the end
    // test; "-5" parses and is refused as negative.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The line breaks keep the fields apart. Without them path "/a1" with expiry 2 and path "/a" with
// expiry 12 would both end in "/a12" and share a signature.
std::string SignedText(std::string_view method, std::string_view path, std::int64_t expiresAt) {
    std::string text(method);
    text += '\n';
    text += path;
    text += '\n';
    text += std::to_string(expiresAt);
    return text;
}

}  // namespace

PresignedUrlSigner::PresignedUrlSigner() : _key(Platform::Crypto::SecureRandom::Generate(KeyBytes)) {}

PresignedUrlSigner::PresignedUrlSigner(Platform::Crypto::Bytes key) : _key(std::move(key)) {}

std::string PresignedUrlSigner::Signature(std::string_view method, std::string_view path,
                                          std::int64_t expiresAt) const {
    const std::string text = SignedText(method, path, expiresAt);
    const auto digest = Platform::Crypto::HmacSha256::Compute(_key, Platform::Crypto::AsBytes(text));
    return Platform::Crypto::Hex::Encode(digest);
}

std::string PresignedUrlSigner::Query(std::string_view method, std::string_view path,
                                      std::int64_t expiresAt) const {
    return "exp=" + std::to_string(expiresAt) + "&sig=" + Signature(method, path, expiresAt);
}

PresignedUrlSigner::Verdict PresignedUrlSigner::Check(std::string_view method, std::string_view path,
                                                      std::string_view query, std::int64_t now) const {
    const std::optional<std::string_view> expText = OnlyValue(query, "exp");
    const std::optional<std::string_view> sigText = OnlyValue(query, "sig");
    if (!expText || !sigText) {
        return Verdict::Forbidden;
    }
    const std::optional<std::int64_t> expiresAt = ParseExpiry(*expText);
    // The expiry second itself still counts: at now = 100, 100 passes and 99 is refused.
    if (!expiresAt || *expiresAt < now) {
        return Verdict::Forbidden;
    }
    // Signs the expiry that was sent, so a client that raises it also changes the signature
    // expected.
    const std::string expected = Signature(method, path, *expiresAt);
    // Compares the hex text as sent, not decoded bytes, so letter case matters.
    const bool same = Platform::Crypto::HmacSha256::Equal(Platform::Crypto::AsBytes(expected),
                                                          Platform::Crypto::AsBytes(*sigText));
    return same ? Verdict::Valid : Verdict::Forbidden;
}

}  // namespace Hobnook::DevServer
