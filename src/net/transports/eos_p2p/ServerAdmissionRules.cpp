/*
 * Turns an optional predicate answer and a head count into one verdict, and a verdict into the
 * short text used as a refusal reason.
 */
#include "net/transports/eos_p2p/ServerAdmissionRules.h"

namespace Hobnook::Net::Transports {

AdmissionVerdict ServerAdmissionRules::Decide(std::optional<bool> predicateAccepts, int connectionCount,
                                              int maximumClients) {
    if (predicateAccepts.has_value() && !*predicateAccepts) {
        return AdmissionVerdict::NotAdmitted;
    }
    // The count leaves out the player asking: with a maximum of 4, 3 admits and 4 refuses.
    if (connectionCount >= maximumClients) {
        return AdmissionVerdict::ServerFull;
    }
    return AdmissionVerdict::Admit;
}

const char* ServerAdmissionRules::Describe(AdmissionVerdict verdict) {
    switch (verdict) {
        case AdmissionVerdict::Admit:
            return "admitted";
        case AdmissionVerdict::NotAdmitted:
            return "not admitted";
        case AdmissionVerdict::ServerFull:
            return "server full";
    }
    return "unknown";
}

}  // namespace Hobnook::Net::Transports
