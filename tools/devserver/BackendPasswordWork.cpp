/*
 * Keeps two lists of questions, password checks and new records, each with an answer that stays
 * empty until DoWork fills it. Matches and Hash return the answer of an entry with equal inputs,
 * or else add an open entry and throw. HasWork and DoWork concern only the open entries.
 */
#include "BackendPasswordWork.h"

#include "BackendCredentials.h"

namespace Hobnook::DevServer {

bool BackendPasswordWork::Matches(std::string_view password, std::string_view record) {
    for (const Check& check : _checks) {
        // Tests whether an answer exists, not what it is: a wrong password is answered with a
        // stored false and does not throw again.
        if (check.Matched && check.Password == password && check.Record == record) {
            return *check.Matched;
        }
    }
    _checks.push_back({std::string(password), std::string(record), std::nullopt});
    throw Needed{};
}

std::string BackendPasswordWork::Hash(std::string_view password, int iterations) {
    for (const NewRecord& record : _records) {
        // The iteration count is part of the question, so the same password at another count gets
        // its own record.
        if (record.Record && record.Password == password && record.Iterations == iterations) {
            return *record.Record;
        }
    }
    _records.push_back({std::string(password), iterations, std::nullopt});
    throw Needed{};
}

bool BackendPasswordWork::HasWork() const {
    for (const Check& check : _checks) {
        if (!check.Matched) {
            return true;
        }
    }
    for (const NewRecord& record : _records) {
        if (!record.Record) {
            return true;
        }
    }
    return false;
}

void BackendPasswordWork::DoWork() {
    for (Check& check : _checks) {
        if (!check.Matched) {
            check.Matched = BackendCredentials::PasswordMatches(check.Password, check.Record);
        }
    }
    for (NewRecord& record : _records) {
        if (!record.Record) {
            record.Record = BackendCredentials::HashPassword(record.Password, record.Iterations);
        }
    }
}

}  // namespace Hobnook::DevServer
