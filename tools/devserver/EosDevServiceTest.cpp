/*
 * Takes one socket through opening, two requests and closing, with users in memory and the log
 * captured. It checks that text chosen by the client stays within its own log line, and that the
 * session's token goes away with the socket.
 */
#include "EosDevService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientLogText.h"
#include "platform/engine/Log.h"
#include "platform/eos/MemoryUserStore.h"

namespace Hobnook::DevServer {
namespace {

TEST(EosDevService, AClientsOpIsLoggedEscapedOnOneLineAndItsSessionsTokensEndWithIt) {
    Platform::Engine::LogCapture log;
    Platform::Eos::MemoryUserStore users;
    EosDevService service(users);
    std::vector<std::string> sent;
    std::unique_ptr<IDevSocketSession> session = service.OpenSocket(
        EosDevService::SocketPath, [&sent](std::string text) { sent.push_back(text); }, [] {});
    ASSERT_NE(session, nullptr);

    // The JSON holds a backslash and an n, which parsing turns into a real newline, followed by
    // text shaped like a log line. The hundred exclamation marks push the op past the length at
    // which it is cut.
    session->OnMessage(R"({"id":1,"op":")" +
                       std::string("x\\nI devserver eos: session 9 connect.login Success") +
                       std::string(100, '!') + R"("})");
    session->OnMessage(R"({"id":2,"op":"auth.login","type":"developer","token":"dev-name"})");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(service.World().TokenCount(), 1u);

    std::vector<std::string> requestLines;
    for (const auto& line : log.Lines()) {
        if (line.text.find("devserver eos: session 1 ") != std::string::npos &&
            line.text.find("opened") == std::string::npos) {
            requestLines.push_back(line.text);
        }
    }
    ASSERT_EQ(requestLines.size(), 2u);
    // The first 48 characters of the op survive, the newline among them written as the four
    // characters \x0a, and three dots mark the cut.
    EXPECT_EQ(requestLines[0], "devserver eos: session 1 " +
                                   std::string(R"(x\x0aI devserver eos: session 9 connect.login Succe...)") +
                                   " NotImplemented")
        << "the forged text stays inside the one line, cut short";
    EXPECT_EQ(requestLines[0].find('\n'), std::string::npos);
    EXPECT_LT(requestLines[0].size(), 120u);
    EXPECT_EQ(requestLines[1], "devserver eos: session 1 auth.login Success");

    // Destroying the session is how the service learns that the client went away.
    session.reset();
    EXPECT_EQ(service.World().TokenCount(), 0u) << "the ended session's access token is freed";
}

}  // namespace
}  // namespace Hobnook::DevServer
