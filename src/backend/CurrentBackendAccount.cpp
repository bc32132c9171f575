/*
 * Keeps one process-wide lookup and calls it afresh at each Get, so callers see sign-ins and
 * sign-outs without another Install.
 */
#include "backend/CurrentBackendAccount.h"

namespace Hobnook::Backend {

namespace {

CurrentBackendAccount::Lookup g_lookup;

}  // namespace

void CurrentBackendAccount::Install(Lookup lookup) {
    g_lookup = std::move(lookup);
}

IBackendAccount* CurrentBackendAccount::Get() {
    return g_lookup ? g_lookup() : nullptr;
}

void CurrentBackendAccount::ResetStatics() {
    g_lookup = nullptr;
}

}  // namespace Hobnook::Backend
