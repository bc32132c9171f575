#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::DevServer {

// The password hashing of one action, done outside the database lock.
// Hashing is slow on purpose (PBKDF2), so an action does not hash inside
// its transaction: the first time it asks for a check or a new record, the
// request is noted and Needed is thrown, the transaction rolls back, the
// service does the work with no lock held and runs the action again, which
// now finds its answers. A record that changed in between simply asks again.
class BackendPasswordWork {
public:
    // Thrown from inside an action; never answered to a client.
    struct Needed {};

    // Whether the password matches the stored record (BackendCredentials).
    bool Matches(std::string_view password, std::string_view record);
    // A new record for the password; the same one on every run of the action.
    std::string Hash(std::string_view password, int iterations);

    bool HasWork() const;
    // Hashes what was asked for; slow, and takes no lock.
    void DoWork();

private:
    struct Check {
        std::string Password;
        std::string Record;
        std::optional<bool> Matched;
    };
    struct NewRecord {
        std::string Password;
        int Iterations = 0;
        std::optional<std::string> Record;
    };

    std::vector<Check> _checks;
    std::vector<NewRecord> _records;
};

}  // namespace Hobnook::DevServer
