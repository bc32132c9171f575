/*
 * Runs the classifier over two tables of raw message texts, one for the extracted type and one for
 * the two yes-or-no checks built on it. The functions are static and depend on their argument
 * alone, so no fixture is needed and the order of the rows does not matter.
 */
#include "save/SessionPushClassifier.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

// The messages are raw string literals, so a backslash reaches the scanner as written. In the
// escapes row \t is two characters in the message, while the expected text holds a real tab.
TEST(SessionPushClassifier, OnlyATopLevelStringMessageTypeCounts) {
    struct Case {
        const char* message;
        const char* type;
        const char* what;
    };
    // The malformed rows each stop the scan at a different step. In {"a":{"b":1} the inner object
    // is skipped whole, then the text ends where a comma was expected, so the result is "".
    const Case cases[] = {
        {R"({"messageType":"pong"})", "pong", "plain"},
        {R"(  { "messageType" : "session_replaced" , "uid":"u1"}  )", "session_replaced",
         "white space around"},
        {R"({"data":{"messageType":"chat"},"messageType":"pong"})", "pong", "nested one is skipped"},
        {R"({"data":{"messageType":"chat"}})", "", "nested only"},
        {R"({"messageType":42})", "", "number value"},
        {R"({"messageType":null,"x":"pong"})", "", "null value"},
        {R"(["messageType","pong"])", "", "array"},
        {R"({"note":"say \"messageType\":\"x\"","messageType":"pong"})", "pong",
         "escaped quotes in an earlier value"},
        {R"({"MESSAGETYPE":"Pong"})", "Pong", "key case ignored, value kept"},
        {R"({"messageType":"first","messageType":"second"})", "first", "first one wins"},
        {R"({"list":[1,[2,"]"],{"a":"}"}],"messageType":"updateSocial"})", "updateSocial",
         "brackets in strings"},
        {R"({"n":-1.5e3,"ok":true,"messageType":"inAppNoti"})", "inAppNoti", "scalars skipped"},
        {R"({"messageType":"a\tb\nc\u0041\/"})", "a\tb\ncu0041/", "escapes"},
        {R"({"messageType":"pong)", "", "unterminated value"},
        {R"({"messageType":"pong\)", "", "lone backslash at the end"},
        {R"({"a":{"b":1},)", "", "comma at the end"},
        {R"({"a":{"b":1})", "", "outer object never closed"},
        {R"({"a" 1,"messageType":"pong"})", "", "missing colon"},
        {R"({"a":,"messageType":"pong"})", "", "empty value"},
        {R"({"a":1 "messageType":"pong"})", "", "missing comma"},
        {R"({messageType:"pong"})", "", "unquoted key"},
        {R"({"messageType":)", "", "nothing after the colon"},
        {R"({"a)", "", "unterminated key"},
        {"{}", "", "empty object"},
        {"{", "", "too short"},
        {"", "", "empty"},
        {"   ", "", "blank"},
        {"pong", "", "not an object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SessionPushClassifier::ExtractMessageType(c.message), c.type) << c.what;
    }
}

// The whole type has to match, not just its start: session_replaced_x is neither a replaced
// session nor a pong. Text that is not an object yields an empty type and so answers false to
// both.
TEST(SessionPushClassifier, SessionReplacedAndPongIgnoreCase) {
    struct Case {
        const char* message;
        bool replaced;
        bool pong;
    };
    const Case cases[] = {
        {R"({"messageType":"SESSION_REPLACED"})", true, false},
        {R"({"messageType":"session_replaced"})", true, false},
        {R"({"messageType":"PONG"})", false, true},
        {R"({"data":{"messageType":"session_replaced"}})", false, false},
        {R"({"messageType":"session_replaced_x"})", false, false},
        {"not json", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SessionPushClassifier::IsSessionReplaced(c.message), c.replaced) << c.message;
        EXPECT_EQ(SessionPushClassifier::IsPong(c.message), c.pong) << c.message;
    }
}

}  // namespace
}  // namespace Hobnook::Save
