#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::DevServer {

// Session tokens and passwords of the backend's accounts. Nothing here
// keeps a secret in the clear: a token is stored as its SHA-256, a
// password as a salted PBKDF2-HMAC-SHA256 record
// ("pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"), and every
// comparison takes time that does not depend on where the texts differ.
class BackendCredentials {
public:
    static constexpr int TokenBytes = 32;
    static constexpr int SaltBytes = 16;
    static constexpr int DefaultPasswordIterations = 100000;
    static constexpr std::size_t MinPasswordLength = 6;
    static constexpr std::size_t MaxPasswordLength = 64;

    // 32 random bytes as 64 lower-case hex digits. Throws when the system
    // generator fails.
    static std::string NewToken();
    // Lower-case hex SHA-256 of the token text.
    static std::string HashToken(std::string_view token);
    static bool TokenMatches(std::string_view token, std::string_view storedHash);

    // A password the accounts accept: 6 to 64 characters (code points).
    static bool IsPasswordFormatValid(std::string_view password);
    static std::string HashPassword(std::string_view password, int iterations = DefaultPasswordIterations);
    // False also for a record that cannot be read.
    static bool PasswordMatches(std::string_view password, std::string_view record);

    // Compares in time that depends on the lengths only.
    static bool ConstantTimeEqual(std::string_view a, std::string_view b);
};

}  // namespace Hobnook::DevServer
