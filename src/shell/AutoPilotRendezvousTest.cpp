/*
 * Exercises the rendezvous file on a real file system, each file test in a folder of its own.
 * Content is planted directly or through Publish, and Read's status, reason and id are checked for
 * it. The refusal cases change one property at a time, so each reaches a different check in Read.
 */
#include "shell/AutoPilotRendezvous.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Files.h"
#include "platform/engine/TestFolder.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::Files;
using Platform::Engine::TestFolder;
using Status = AutoPilotRendezvous::ReadStatus;

// Binary mode keeps line endings exactly as given, and nothing is checked or renamed, so a test
// can plant any content.
void WriteRaw(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(AutoPilotRendezvous, KeepsItsNameInTheTemporaryFolder) {
    // Only the name is compared, because the folder depends on the machine's environment.
    EXPECT_EQ(Files::FileName(AutoPilotRendezvous::DefaultPath()), "hn_autopilot_lobby.txt");
    EXPECT_EQ(AutoPilotRendezvous::PathIn("/x/y"), "/x/y/hn_autopilot_lobby.txt");
}

TEST(AutoPilotRendezvous, PublishWritesTheIdOwnerOnlyWithNothingLeftBeside) {
    TestFolder folder;
    const std::string path = AutoPilotRendezvous::PathIn(folder.Path());
    // Starts from an existing file that others may read, to show that neither its content nor its
    // mode survives the publish.
    WriteRaw(path, "old-id");
    ::chmod(path.c_str(), 0644);
    // With no umask, the 0600 found below has to come from Publish itself. The mask is
    // process-wide, so it is put back before any assertion can leave the test.
    const mode_t previous = ::umask(0);
    const auto published = AutoPilotRendezvous::Publish(path, "lobby42");
    ::umask(previous);
    ASSERT_TRUE(published.ok) << published.error;

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Files::ReadAllText(path).value_or(""), "lobby42");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "the temporary file was renamed, not left behind";

    const auto read = AutoPilotRendezvous::Read(path);
    EXPECT_EQ(read.status, Status::Ready);
    EXPECT_EQ(read.id, "lobby42");
}

// Blank text counts as Empty and not as Refused, so a reader keeps waiting; the carriage return
// and line feed around a real id are trimmed away.
TEST(AutoPilotRendezvous, ReadTrimsAndWaitsOnMissingOrBlankFiles) {
    TestFolder folder;
    const std::string path = AutoPilotRendezvous::PathIn(folder.Path());
    EXPECT_EQ(AutoPilotRendezvous::Read(path).status, Status::Missing);
    WriteRaw(path, "  \n");
    EXPECT_EQ(AutoPilotRendezvous::Read(path).status, Status::Empty);
    WriteRaw(path, " abc123\r\n");
    const auto read = AutoPilotRendezvous::Read(path);
    EXPECT_EQ(read.status, Status::Ready);
    EXPECT_EQ(read.id, "abc123");
}

TEST(AutoPilotRendezvous, RefusesFilesThatCannotBeTrusted) {
    TestFolder folder;
    const std::string path = AutoPilotRendezvous::PathIn(folder.Path());

    // Exactly MaxFileBytes, the smallest size refused for its length.
    WriteRaw(path, std::string(256, 'a'));
    auto read = AutoPilotRendezvous::Read(path);
    EXPECT_EQ(read.status, Status::Refused);
    EXPECT_NE(read.reason.find("too large"), std::string::npos);

    // One byte less passes the size check and is refused for its shape instead, since an id may
    // have at most 64 characters.
    WriteRaw(path, std::string(255, 'a'));
    EXPECT_EQ(AutoPilotRendezvous::Read(path).status, Status::Refused) << "255 letters are no lobby id";

    WriteRaw(path, "not a lobby id; rm -rf");
    read = AutoPilotRendezvous::Read(path);
    EXPECT_EQ(read.status, Status::Refused);
    EXPECT_NE(read.reason.find("does not hold a lobby id"), std::string::npos);

    ASSERT_TRUE(AutoPilotRendezvous::Delete(path).ok);
    // The link's target holds a valid id, so the link itself is the only thing left to refuse.
    const std::string target = folder.File("elsewhere.txt");
    WriteRaw(target, "abc123");
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    read = AutoPilotRendezvous::Read(path);
    EXPECT_EQ(read.status, Status::Refused);
    EXPECT_NE(read.reason.find("not a regular file"), std::string::npos);

    // Clears the link first, so that a directory can take its place at the same path.
    ASSERT_TRUE(AutoPilotRendezvous::Delete(path).ok);
    std::filesystem::create_directory(path);
    EXPECT_EQ(AutoPilotRendezvous::Read(path).status, Status::Refused);
}

// The rename replaces the link and does not follow it: the victim keeps its text, and Read then
// finds a regular file at the path.
TEST(AutoPilotRendezvous, PublishDoesNotWriteThroughALinkPlantedAtThePath) {
    TestFolder folder;
    const std::string path = AutoPilotRendezvous::PathIn(folder.Path());
    const std::string victim = folder.File("victim.txt");
    WriteRaw(victim, "keep");
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    ASSERT_TRUE(AutoPilotRendezvous::Publish(path, "lobby42").ok);
    EXPECT_EQ(Files::ReadAllText(victim).value_or(""), "keep");
    EXPECT_EQ(AutoPilotRendezvous::Read(path).id, "lobby42");
}

// Callers can clear the path without first checking whether an earlier run left a file.
TEST(AutoPilotRendezvous, DeleteOfAMissingFileSucceeds) {
    TestFolder folder;
    EXPECT_TRUE(AutoPilotRendezvous::Delete(AutoPilotRendezvous::PathIn(folder.Path())).ok);
}

}  // namespace
}  // namespace Hobnook::Core
