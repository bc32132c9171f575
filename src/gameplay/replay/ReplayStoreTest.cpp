/*
 * Runs the store against real files, with a folder of its own for each test and the static cache
 * reset before and after. Where the file itself is under test, the cache is dropped first, since
 * it would otherwise answer and leave the file unproved. The helpers build files and documents of
 * an exact size, so that caps are tried at the last allowed value and one past it, and the
 * captured log tells which check refused.
 */
#include "gameplay/replay/ReplayStore.h"

#include <gtest/gtest.h>

#include "gameplay/replay/ReplayCodec.h"
#include "gameplay/replay/ReplayConstants.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/TestFolder.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::Files;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

constexpr std::int64_t Cap = ReplayConstants::MaxReplayFileBytes;
constexpr const char* Unsupported = "[ReplayStore] Ignoring unsupported, corrupt, or oversized last-match replay";
constexpr const char* SizeCap = "[ReplayStore] Write aborted \u2014 serialized replay exceeds size cap";

class ReplayStoreTest : public ::testing::Test {
protected:
    Platform::Engine::TestFolder folder;

    void SetUp() override {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
        ReplayStore::ResetStatics();
    }
    void TearDown() override {
        // ResetStatics keeps the hook, so it is cleared apart; left set, it could stop writes in
        // the tests that follow.
        ReplayStore::SetBeforeReplaceHookForTests({});
        ReplayStore::ResetStatics();
        Platform::Engine::ApplicationPaths::Reset();
    }

    static std::shared_ptr<ReplayDocument> Named(const std::string& levelName) {
        auto document = std::make_shared<ReplayDocument>();
        document->Header.LevelName = levelName;
        return document;
    }
    // Puts text in the replay's place without the store's checks. The cache has to go afterwards,
    // or the next LoadLast could answer with an earlier document instead of this file.
    void WriteFile(const std::string& text) {
        ReplayStore::EnsureDirectory();
        ASSERT_TRUE(Files::WriteAllText(ReplayStore::LastMatchPath(), text));
        ReplayStore::InvalidateCache();
    }
    // A file of bare events, small enough that only the event cap can refuse it.
    static std::string BareEvents(int count) {
        // The frame takes 27 bytes, the first event 2 and each further one 3: 200000 events make
        // 27 + 2 + 199999 * 3 = 600026 bytes, far below the byte cap of 8388608.
        std::string text = R"({"header":{},"timeline":[)";
        for (int i = 0; i < count; ++i) {
            text += i == 0 ? "{}" : ",{}";
        }
        return text + "]}";
    }
    // A document whose pretty text is exactly bytes long, padded with the unit in its level name.
    static std::shared_ptr<ReplayDocument> OfBytes(std::int64_t bytes, const std::string& unit) {
        auto document = Named("");
        const auto bare = static_cast<std::int64_t>(ReplayCodec::ToJson(document.get(), true).size());
        // The division rounds down and one-byte letters fill the rest: with 101 bytes missing and
        // a two-byte unit, 50 units and one 'a' are added. The wanted size has to be at least that
        // of the bare document.
        const std::int64_t units = (bytes - bare) / static_cast<std::int64_t>(unit.size());
        for (std::int64_t i = 0; i < units; ++i) {
            document->Header.LevelName += unit;
        }
        document->Header.LevelName += std::string(static_cast<std::size_t>(bytes - bare - units * unit.size()), 'a');
        return document;
    }
};

TEST_F(ReplayStoreTest, AWrittenReplayLoadsFromTheFileAndHasLastAnswersFromTheCache) {
    EXPECT_FALSE(ReplayStore::HasLast());
    ASSERT_TRUE(ReplayStore::WriteLast(Named("Kitchen One")));
    EXPECT_EQ(ReplayStore::LastMatchPath(), folder.Path() + "/replays/last_match_replay.json");
    EXPECT_FALSE(Files::Exists(ReplayStore::LastMatchPath() + ".tmp"));

    // Gone from disk behind the store's back: HasLast still answers from the cache.
    ASSERT_TRUE(Files::Delete(ReplayStore::LastMatchPath()));
    EXPECT_TRUE(ReplayStore::HasLast());

    ASSERT_TRUE(ReplayStore::WriteLast(Named("Kitchen Two")));
    // Without this, LoadLast would return the document just written and the file would not be
    // read.
    ReplayStore::InvalidateCache();
    const auto loaded = ReplayStore::LoadLast();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Header.LevelName, "Kitchen Two");

    ReplayStore::DeleteLast();
    EXPECT_FALSE(Files::Exists(ReplayStore::LastMatchPath()));
    EXPECT_FALSE(ReplayStore::HasLast());
}

TEST_F(ReplayStoreTest, TheCacheAnswersOnlyForTheDataFolderItCameFrom) {
    ASSERT_TRUE(ReplayStore::WriteLast(Named("first folder")));
    Platform::Engine::TestFolder other;
    Platform::Engine::ApplicationPaths::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(ReplayStore::HasLast()) << "a new data folder has no replay yet";
    EXPECT_EQ(ReplayStore::LoadLast(), nullptr);

    // This write takes the single cache slot for the second folder, so the load after switching
    // back has to come from the first folder's file.
    ASSERT_TRUE(ReplayStore::WriteLast(Named("second folder")));
    Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
    const auto loaded = ReplayStore::LoadLast();
    ASSERT_NE(loaded, nullptr) << "the first folder's file is still there";
    EXPECT_EQ(loaded->Header.LevelName, "first folder");
}

TEST_F(ReplayStoreTest, AStopBetweenTheWriteAndTheRenameKeepsTheOldReplay) {
    ASSERT_TRUE(ReplayStore::WriteLast(Named("old")));
    ReplayStore::SetBeforeReplaceHookForTests([] { return false; });
    LogCapture log;
    EXPECT_FALSE(ReplayStore::WriteLast(Named("new")));
    EXPECT_TRUE(log.Contains("[ReplayStore] Write failed: ", LogLevel::Error));

    ReplayStore::SetBeforeReplaceHookForTests({});
    // The stopped write leaves the old document in the cache; dropping it makes the load show what
    // is on disk.
    ReplayStore::InvalidateCache();
    const auto loaded = ReplayStore::LoadLast();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Header.LevelName, "old");
    // The next write goes over the left temporary file.
    ASSERT_TRUE(ReplayStore::WriteLast(Named("newer")));
    ReplayStore::InvalidateCache();
    EXPECT_EQ(ReplayStore::LoadLast()->Header.LevelName, "newer");
}

TEST_F(ReplayStoreTest, TheEventCapOnLoadAndOnWrite) {
    WriteFile(BareEvents(ReplayConstants::MaxTimelineEvents));
    ASSERT_LT(static_cast<std::int64_t>(Files::Size(ReplayStore::LastMatchPath()).value()), Cap);
    ASSERT_NE(ReplayStore::LoadLast(), nullptr);
    EXPECT_EQ(ReplayStore::LoadLast()->Timeline.size(), 200000u);

    WriteFile(BareEvents(ReplayConstants::MaxTimelineEvents + 1));
    {
        LogCapture log;
        EXPECT_EQ(ReplayStore::LoadLast(), nullptr);
        EXPECT_TRUE(log.Contains(Unsupported, LogLevel::Warning));
    }

    auto document = Named("events");
    // One event too many fails the check at the start of WriteLast, which logs nothing, hence the
    // empty capture below.
    document->Timeline.resize(ReplayConstants::MaxTimelineEvents + 1, ReplayTimelineEvent{"dash", 0, 0, {}});
    {
        LogCapture log;
        EXPECT_FALSE(ReplayStore::WriteLast(document));
        EXPECT_TRUE(log.Lines().empty());
    }
    // 200,000 written events are over the byte cap, which then decides.
    document->Timeline.pop_back();
    LogCapture log;
    // 8388608 bytes over 200000 events leave less than 42 bytes for each, and a pretty-printed
    // event with its field names needs more.
    EXPECT_FALSE(ReplayStore::WriteLast(document));
    EXPECT_TRUE(log.Contains(SizeCap, LogLevel::Error));
}

TEST_F(ReplayStoreTest, TheByteCapOnLoad) {
    const std::string body = R"({"header":{"level_name":"edge"}})";
    // Spaces after the closing brace are valid JSON whitespace, so they bring the file to exactly
    // the cap without changing the replay.
    WriteFile(body + std::string(static_cast<std::size_t>(Cap) - body.size(), ' '));
    ASSERT_NE(ReplayStore::LoadLast(), nullptr);

    WriteFile(body + std::string(static_cast<std::size_t>(Cap) - body.size() + 1, ' '));
    LogCapture log;
    EXPECT_EQ(ReplayStore::LoadLast(), nullptr);
    EXPECT_TRUE(log.Contains("[ReplayStore] Ignoring oversized last-match file (8388609 bytes > 8388608)",
                             LogLevel::Warning));
}

TEST_F(ReplayStoreTest, TheByteCapOnWriteCountsUtf8Bytes) {
    struct Case {
        std::int64_t bytes;
        std::string unit;
        bool written;
    };
    // The accented letter takes two bytes in UTF-8, so a document padded with it has about half as
    // many characters as bytes; a cap on characters would let the last case through.
    const Case cases[] = {
        {Cap, "a", true},
        {Cap + 1, "a", false},
        {Cap, "\u00e9", true},
        // Fewer characters than the cap, more bytes: refused, since it would never load.
        {Cap + 1, "\u00e9", false},
    };
    for (const Case& c : cases) {
        auto document = OfBytes(c.bytes, c.unit);
        // Confirms that the padding came out byte for byte; a letter written as a JSON escape
        // would make the size differ.
        ASSERT_EQ(static_cast<std::int64_t>(ReplayCodec::ToJson(document.get(), true).size()), c.bytes);
        LogCapture log;
        EXPECT_EQ(ReplayStore::WriteLast(document), c.written) << c.bytes << " " << c.unit;
        EXPECT_EQ(log.Contains(SizeCap, LogLevel::Error), !c.written);
        if (c.written) {
            ReplayStore::InvalidateCache();
            EXPECT_NE(ReplayStore::LoadLast(), nullptr) << "a written replay loads again";
        }
    }
}

TEST_F(ReplayStoreTest, FilesThatAreNoReplayCountAsNone) {
    auto other = Named("v2");
    other->Header.SchemaVersion = 2;
    EXPECT_FALSE(ReplayStore::WriteLast(other));
    EXPECT_FALSE(ReplayStore::WriteLast(nullptr));

    // Another schema version, blank text, a JSON null and an object cut short all end in the same
    // warning and in no replay.
    for (const char* text : {R"({"header":{"schema_version":2}})", "", "   \n ", "null", "{\"header\":"}) {
        WriteFile(text);
        LogCapture log;
        EXPECT_EQ(ReplayStore::LoadLast(), nullptr) << text;
        EXPECT_TRUE(log.Contains(Unsupported, LogLevel::Warning)) << text;
        EXPECT_TRUE(Files::Exists(ReplayStore::LastMatchPath())) << "left on disk for the next write";
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
