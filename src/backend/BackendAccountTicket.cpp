/*
 * Stores an account's uid and sign-in generation by value and later compares them with whatever
 * account CurrentBackendAccount returns, so a ticket keeps no pointer that could dangle.
 */
#include "backend/BackendAccountTicket.h"

#include "backend/CurrentBackendAccount.h"
#include "backend/IBackendAccount.h"

namespace Hobnook::Backend {

BackendAccountTicket BackendAccountTicket::OfCurrent() {
    return Of(CurrentBackendAccount::Get());
}

BackendAccountTicket BackendAccountTicket::Of(const IBackendAccount* account) {
    BackendAccountTicket ticket;
    if (account != nullptr) {
        ticket._present = true;
        ticket._uid = account->Uid();
        ticket._generation = account->SignInGeneration();
    }
    return ticket;
}

IBackendAccount* BackendAccountTicket::CurrentIfSame() const {
    if (!_present) {
        return nullptr;
    }
    IBackendAccount* current = CurrentBackendAccount::Get();
    // Both parts must match: a ticket for u1 at generation 1 fails against u1 at generation 2.
    if (current == nullptr || current->SignInGeneration() != _generation || current->Uid() != _uid) {
        return nullptr;
    }
    return current;
}

}  // namespace Hobnook::Backend
