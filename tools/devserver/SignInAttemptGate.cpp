/*
 * Limits sign-ins by the failure times kept per account and per source. Allows only reads the two
 * maps; RecordFailure appends to them, and RecordSuccess drops the account's entry. The caller
 * passes the time in, and the code relies on it not running backwards, since the last entry of
 * each list is taken as the newest. Recording a new key in a crowded map prunes that map first,
 * which bounds its size.
 */
#include "SignInAttemptGate.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace Hobnook::DevServer {

std::size_t SignInAttemptGate::Recent(const Failures& failures, const std::string& key, std::int64_t now) {
    const auto found = failures.find(key);
    if (found == failures.end()) {
        return 0;
    }
    // The comparison is strict: a failure at 1000 counts up to 1299 and no longer at 1300. Aged
    // entries may still be in the list, so its size alone would not do.
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(),
                      [now](std::int64_t at) { return at > now - WindowSeconds; }));
}

bool SignInAttemptGate::Allows(const std::string& account, const std::string& source,
                               std::int64_t now) const {
    if (Recent(_accounts, account, now) >= MaxFailuresPerAccount) {
        return false;
    }
    return source.empty() || Recent(_sources, source, now) < MaxFailuresPerSource;
}

void SignInAttemptGate::Record(Failures& failures, const std::string& key, std::int64_t now,
                               std::size_t keep) {
    // Each map gets half of the limit, 5000 keys, so both together stay within 10000. A known key
    // adds no entry and needs no prune.
    if (failures.size() >= MaxTrackedKeys / 2 && failures.count(key) == 0) {
        Prune(failures, now);
    }
    std::deque<std::int64_t>& times = failures[key];
    times.push_back(now);
    // Only the newest `keep` failures can decide anything.
    while (times.size() > keep) {
        times.pop_front();
    }
}

void SignInAttemptGate::Prune(Failures& failures, std::int64_t now) {
    for (auto it = failures.begin(); it != failures.end();) {
        const bool quiet = it->second.empty() || it->second.back() <= now - WindowSeconds;
        it = quiet ? failures.erase(it) : std::next(it);
    }
    // Still too many within the window: forget the half quiet longest, so
    // the next prune is far off.
    if (failures.size() >= MaxTrackedKeys / 2) {
        std::vector<std::pair<std::int64_t, std::string>> byLast;
        byLast.reserve(failures.size());
        for (const auto& [key, times] : failures) {
            // back() needs a non-empty list; the loop above has erased the empty ones.
            byLast.emplace_back(times.back(), key);
        }
        const std::size_t forget = byLast.size() / 2;
        // Moves the oldest last failures to the front without sorting the rest. Of 5000 keys, 2500
        // are then erased.
        std::nth_element(byLast.begin(), byLast.begin() + static_cast<std::ptrdiff_t>(forget), byLast.end());
        for (std::size_t i = 0; i < forget; ++i) {
            failures.erase(byLast[i].second);
        }
    }
}

void SignInAttemptGate::RecordFailure(const std::string& account, const std::string& source,
                                      std::int64_t now) {
    Record(_accounts, account, now, MaxFailuresPerAccount);
    if (!source.empty()) {
        Record(_sources, source, now, MaxFailuresPerSource);
    }
}

void SignInAttemptGate::RecordSuccess(const std::string& account) {
    _accounts.erase(account);
}

}  // namespace Hobnook::DevServer
