/*
 * Exercises Files against a real folder on disk, covering contents, failures, moves, path helpers
 * and the clearing of leftover temporary files. Several tests list the folder or re-read a
 * neighbouring file after the operation, because a correct return value would not reveal a stray
 * temporary file or a damaged target. The leftover test relies on process ids, one of an ended
 * process and one of the test itself, since removal depends on whether the writer still runs.
 */
#include "platform/engine/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/engine/EndedProcessTestId.h"
#include "platform/engine/TemporaryFileRules.h"
#include "platform/engine/TestFolder.h"

namespace Platform::Engine {
namespace {

using Testing::EndedProcessId;

// Directory listing order is unspecified; a set makes the comparison independent of it.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(Files, WriteReplacesWholeFileAndLeavesNoTemporaries) {
    TestFolder folder;
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(Files::WriteAllText(path, "first version, rather long"));
    // Shorter than the first text on purpose: if the old file were overwritten in place, its tail
    // would remain and the size would not be 6.
    ASSERT_TRUE(Files::WriteAllText(path, "second"));
    EXPECT_EQ(Files::ReadAllText(path), "second");
    EXPECT_EQ(Files::Size(path), 6u);
    // The zero bytes, one of them at the end, would expose code that treats the content as a C
    // string.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    EXPECT_EQ(Files::ReadAllBytes(path), bytes);
    int entries = 0;
    // Looks at the folder itself, so a temporary file left by any of the three writes breaks both
    // the name check and the count.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "save.json");
    }
    EXPECT_EQ(entries, 1);
}

// A whole read is sized from the file: empty files, files around the size
// of the read-on block and large ones come back byte for byte.
TEST(Files, ReadsWholeFilesOfEverySize) {
    TestFolder folder;
    const std::string path = folder.File("data.bin");
    // Size 0 bypasses the sized first loop of the reader, 4095 to 4097 straddle its 4096-byte
    // block, and 1 << 20 is one mebibyte.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                                   std::size_t{4097}, std::size_t{1} << 20}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            // i * 131 alone repeats every 256 bytes, so a misplaced block could go unnoticed.
            // Adding i / 256 shifts each block: byte 0 is 0, while byte 256 is 33537 modulo 256,
            // which is 1.
            bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 256);
        }
        ASSERT_TRUE(Files::WriteAllBytes(path, bytes)) << size;
        EXPECT_EQ(Files::ReadAllBytes(path), bytes) << size;
        const std::optional<std::string> text = Files::ReadAllText(path);
        ASSERT_TRUE(text.has_value()) << size;
        // char may be signed, in which case byte 200 reads as -56 and would not equal 200 without
        // the cast.
        EXPECT_TRUE(std::equal(text->begin(), text->end(), bytes.begin(), bytes.end(),
                               [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }))
            << size;
    }
    EXPECT_FALSE(Files::ReadAllBytes(folder.File("absent")).has_value());
    // A folder can be opened for reading, so this depends on the regular-file check made before
    // the open.
    EXPECT_FALSE(Files::ReadAllBytes(folder.Path()).has_value());
}

TEST(Files, FailuresSayWhyAndKeepTheOldFile) {
    TestFolder folder;
    const std::string path = folder.File("kept.txt");
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    const FileResult noFolder = Files::WriteAllText(folder.File("missing/inner.txt"), "x");
    EXPECT_FALSE(noFolder);
    // The message names the temporary file that could not be created; its name starts with the
    // requested path, so the search still matches.
    EXPECT_NE(noFolder.error.find("missing/inner.txt"), std::string::npos) << noFolder.error;
    // A folder in the way of the rename: the write fails, the folder and the old file stay.
    ASSERT_TRUE(Files::CreateDirectory(folder.File("busy")));
    EXPECT_FALSE(Files::WriteAllText(folder.File("busy"), "x"));
    EXPECT_TRUE(Files::DirectoryExists(folder.File("busy")));
    EXPECT_EQ(Files::ReadAllText(path), "old");
    EXPECT_FALSE(Files::ReadAllText(folder.File("absent")).has_value());
    EXPECT_FALSE(Files::ReadAllText(folder.Path()).has_value());  // a folder is not a file
    EXPECT_FALSE(Files::Size(folder.File("absent")).has_value());
}

TEST(Files, MoveReplacesDeleteAndCreateDirectory) {
    TestFolder folder;
    const std::string from = folder.File("new.tmp");
    const std::string to = folder.File("current");
    ASSERT_TRUE(Files::WriteAllText(from, "new"));
    ASSERT_TRUE(Files::WriteAllText(to, "old"));
    ASSERT_TRUE(Files::Move(from, to));
    EXPECT_EQ(Files::ReadAllText(to), "new");
    EXPECT_FALSE(Files::Exists(from));
    // The first move used up the source. The second must fail before it touches the target, which
    // the next line confirms.
    const FileResult missing = Files::Move(from, to);
    EXPECT_FALSE(missing);
    EXPECT_EQ(Files::ReadAllText(to), "new");

    ASSERT_TRUE(Files::Delete(to));
    EXPECT_FALSE(Files::Exists(to));
    EXPECT_TRUE(Files::Delete(to)) << "deleting a missing file is not an error";

    ASSERT_TRUE(Files::CreateDirectory(folder.File("a/b/c")));
    EXPECT_TRUE(Files::CreateDirectory(folder.File("a/b/c"))) << "an existing folder is fine";
    ASSERT_TRUE(Files::WriteAllText(folder.File("plain"), ""));
    // The name exists but belongs to a regular file, so it must not pass for an existing folder.
    EXPECT_FALSE(Files::CreateDirectory(folder.File("plain")));
}

TEST(Files, PathHelpers) {
    struct Case {
        std::string left;
        std::string right;
        std::string joined;
    };
    // Covers a missing and a present trailing slash, an empty side each way, and a rooted right
    // side that displaces the left.
    const Case cases[] = {
        {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"", "b", "b"}, {"a", "", "a"}, {"a", "/abs", "/abs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::Join(c.left, c.right), c.joined) << c.left << " + " << c.right;
    }
    EXPECT_EQ(Files::FileName("a/b/c.json"), "c.json");
    EXPECT_EQ(Files::FileName("c.json"), "c.json");
    EXPECT_EQ(Files::DirectoryName("a/b/c.json"), "a/b");
    // The root and the current folder must stay distinct: "/c" gives "/", whereas a bare "c" gives
    // an empty string.
    EXPECT_EQ(Files::DirectoryName("/c"), "/");
    EXPECT_EQ(Files::DirectoryName("c"), "");
    EXPECT_TRUE(Files::IsRooted("/x"));
    EXPECT_FALSE(Files::IsRooted("x/y"));
    // The full result depends on where the test runs, so only its rootedness and last part are
    // checked. Neither x nor y has to exist.
    EXPECT_TRUE(Files::IsRooted(Files::FullPath("x/../y")));
    EXPECT_EQ(Files::FileName(Files::FullPath("x/../y")), "y");
}

TEST(Files, LeftoverTemporaryFilesOfEndedWritersAreRemovedAndNothingElse) {
    TestFolder folder;
    const std::string path = folder.File("save.json");
    ASSERT_TRUE(Files::WriteAllText(path, "kept"));
    // Removal asks the system whether the writer exists, so made-up numbers would not do: one
    // could belong to a running process.
    const long ended = EndedProcessId();
    const long running = static_cast<long>(::getpid());
    const std::string endedTemporary = TemporaryFileRules::NameFor("save.json", ended, 3);
    const std::string runningTemporary = TemporaryFileRules::NameFor("save.json", running, 0);
    // Near misses of the temporary name: without a process id, for another target, or with
    // something after the number. Each must survive.
    const std::set<std::string> unrelated = {
        "save.json.bad",
        "save.json.tmp",
        TemporaryFileRules::NameFor("other.json", ended, 0),   // another file's
        TemporaryFileRules::NameFor("save.json", ended, 0) + ".old",
    };
    for (const std::string& name : unrelated) {
        ASSERT_TRUE(Files::WriteAllText(folder.File(name), "x"));
    }
    ASSERT_TRUE(Files::WriteAllText(folder.File(endedTemporary), "half"));
    ASSERT_TRUE(Files::WriteAllText(folder.File(runningTemporary), "mid-write"));
    // A folder of the temporary name is nobody's write; it stays.
    const std::string folderNamedLikeOne = TemporaryFileRules::NameFor("save.json", ended, 9);
    ASSERT_TRUE(Files::CreateDirectory(folder.File(folderNamedLikeOne)));

    // Only endedTemporary meets all the conditions: a matching name, a regular file and an ended
    // writer.
    EXPECT_EQ(Files::RemoveLeftoverTemporaryFiles(path), 1);

    std::set<std::string> expected = unrelated;
    expected.insert({"save.json", runningTemporary, folderNamedLikeOne});
    EXPECT_EQ(NamesIn(folder.Path()), expected) << "the running writer's file and other names stay";
    EXPECT_EQ(Files::ReadAllText(path), "kept");
    EXPECT_EQ(Files::RemoveLeftoverTemporaryFiles(path), 0) << "nothing more to remove";
}

TEST(Files, RemovingLeftoversBesideAMissingFolderRemovesNothing) {
    TestFolder folder;
    // Listing a missing folder sets the error code, so the loop body does not run and the count
    // stays 0 without an exception.
    EXPECT_EQ(Files::RemoveLeftoverTemporaryFiles(folder.File("missing/save.json")), 0);
}

}  // namespace
}  // namespace Platform::Engine
