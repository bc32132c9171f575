/*
 * Runs the admission decision over a table of predicate answers, counts and maximums.
 */
#include "net/transports/eos_p2p/ServerAdmissionRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Transports {
namespace {

TEST(ServerAdmissionRules, PredicateThenMaximumDecide) {
    struct Case {
        std::optional<bool> predicate;
        int count;
        int maximum;
        AdmissionVerdict verdict;
    };
    // Counts 3 and 4 against a maximum of 4 sit on either side of the limit, and a maximum of 0
    // makes even an empty server full.
    const Case cases[] = {
        {std::nullopt, 0, 32767, AdmissionVerdict::Admit},
        {std::nullopt, 3, 4, AdmissionVerdict::Admit},
        {std::nullopt, 4, 4, AdmissionVerdict::ServerFull},
        {std::nullopt, 0, 0, AdmissionVerdict::ServerFull},
        {true, 3, 4, AdmissionVerdict::Admit},
        {true, 4, 4, AdmissionVerdict::ServerFull},
        // A stranger learns nothing about the room's size.
        {false, 0, 4, AdmissionVerdict::NotAdmitted},
        {false, 4, 4, AdmissionVerdict::NotAdmitted},
    };
    // EXPECT_EQ records a failure and carries on, so one bad row does not hide the rest; the
    // message names its inputs.
    for (const Case& c : cases) {
        EXPECT_EQ(ServerAdmissionRules::Decide(c.predicate, c.count, c.maximum), c.verdict)
            << "predicate " << (c.predicate ? (*c.predicate ? "yes" : "no") : "none") << " count " << c.count
            << " maximum " << c.maximum;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Transports
