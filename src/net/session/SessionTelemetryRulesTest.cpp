/*
 * Table-driven checks of the three telemetry rules, each row pairing an input with the exact
 * string expected. The expected strings are written out instead of taken from the class constants,
 * so a changed report label fails here.
 */
#include "net/session/SessionTelemetryRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Net::Session {
namespace {

TEST(SessionTelemetryRules, JoinSourceFailureStageAndReportedIds) {
    struct JoinCase { LobbyConnectIntent intent; const char* id; std::string_view source; };
    // The join-by-id rows lie on both sides of the code length: 6 characters after trimming are a
    // code, while 5, 16 and 0 are ids.
    const JoinCase joins[] = {
        {LobbyConnectIntent::JoinRandom, "", "random"},
        {LobbyConnectIntent::JoinById, " ab12cd ", "join_by_code"},
        {LobbyConnectIntent::JoinById, "ab12c", "join_by_id"},
        {LobbyConnectIntent::JoinById, "0123456789abcdef", "join_by_id"},
        {LobbyConnectIntent::JoinById, "", "join_by_id"},
        {LobbyConnectIntent::Host, "ab12cd", ""},
        {LobbyConnectIntent::None, "", ""},
    };
    for (const JoinCase& c : joins) {
        EXPECT_EQ(SessionTelemetryRules::JoinSource(c.intent, c.id), c.source) << "id '" << c.id << "'";
    }

    struct StageCase { const char* error; std::string_view stage; };
    const StageCase stages[] = {
        {"eos-connect-failed", "login"}, {"timeout", "timeout"}, {"cancelled", "create"},
        {"leave-previous-failed", "create"}, {"", "create"},
    };
    for (const StageCase& c : stages) {
        EXPECT_EQ(SessionTelemetryRules::CreateFailureStage(c.error), c.stage) << c.error;
    }

    struct IdCase { const char* id; const char* reported; };
    // The last row shows that trimming comes before cutting: the leading space uses up none of the
    // eight characters.
    const IdCase ids[] = {{"", ""}, {"  ", ""}, {"abc", "abc"}, {"12345678", "12345678"}, {" 123456789 ", "12345678"}};
    for (const IdCase& c : ids) {
        EXPECT_EQ(SessionTelemetryRules::ReportedId(c.id), c.reported) << "'" << c.id << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Net::Session
