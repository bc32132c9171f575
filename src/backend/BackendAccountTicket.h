#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Backend {

class IBackendAccount;

// Which signed-in account asked for something: its uid and its sign-in
// generation, taken before a request goes out. A reply that lands later is
// applied only while the same sign-in is still current, so a sign-out, a
// sign-in of someone else or of the same player again (even a new profile
// at the old one's address) leaves the reply with nothing to change.
// Main thread only.
class BackendAccountTicket {
public:
    // The signed-in account now; an empty ticket when nobody is signed in.
    static BackendAccountTicket OfCurrent();
    // The account given; an empty ticket for null.
    static BackendAccountTicket Of(const IBackendAccount* account);

    bool IsEmpty() const { return !_present; }
    const std::string& Uid() const { return _uid; }
    std::uint64_t Generation() const { return _generation; }

    // The signed-in account while it is still the sign-in captured, else null
    // (always null for an empty ticket).
    IBackendAccount* CurrentIfSame() const;
    bool IsStillCurrent() const { return CurrentIfSame() != nullptr; }

    // Two captures of the same sign-in, or both of nobody signed in.
    bool operator==(const BackendAccountTicket&) const = default;

private:
    bool _present = false;
    std::string _uid;
    std::uint64_t _generation = 0;
};

}  // namespace Hobnook::Backend
