#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace Hobnook::DevServer {

// How many wrong passwords a sign-in may follow. Failures are counted per
// account and per source address over a sliding window; at the account's
// limit that account's password sign-ins are refused until its failures
// age out (or it signs in), at the source's limit every sign-in from that
// address is. The source limit is well above the account's, so players
// sharing an address are not locked out by one of them guessing. Not
// thread-safe: the service consults it under its database lock.
class SignInAttemptGate {
public:
    static constexpr std::size_t MaxFailuresPerAccount = 5;
    static constexpr std::size_t MaxFailuresPerSource = 50;
    static constexpr std::int64_t WindowSeconds = 300;
    // Keys remembered at most; beyond, the ones quiet longest are forgotten.
    static constexpr std::size_t MaxTrackedKeys = 10000;

    // An empty source is not counted (a caller inside the process).
    bool Allows(const std::string& account, const std::string& source, std::int64_t now) const;
    void RecordFailure(const std::string& account, const std::string& source, std::int64_t now);
    // A right password clears the account's failures, not the source's.
    void RecordSuccess(const std::string& account);

    std::size_t TrackedKeys() const { return _accounts.size() + _sources.size(); }

private:
    using Failures = std::map<std::string, std::deque<std::int64_t>>;

    static std::size_t Recent(const Failures& failures, const std::string& key, std::int64_t now);
    static void Record(Failures& failures, const std::string& key, std::int64_t now, std::size_t keep);
    static void Prune(Failures& failures, std::int64_t now);

    Failures _accounts;
    Failures _sources;
};

}  // namespace Hobnook::DevServer
