/*
 * Runs the draft store against real files in a temporary folder, with a clock the tests set and an
 * index rename they can make fail. The fixture gives each test its own data folder and installs
 * the seams before the body runs, then undoes both. Tests plant or damage files with a plain
 * MapDraftFiles, call the static store, and check both what it returns and what is left on disk.
 * That works because the store reads the index afresh on each call, so a file changed behind its
 * back shows in the next result.
 */
#include "gameplay/maps/MapDraftStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {
namespace {

namespace fs = std::filesystem;

// The real file system, except that the index's replace can be made to fail
// as if the process had stopped between writing the temporary index and
// renaming it over the old one.
class StoppingFiles : public MapDraftFiles {
public:
    // Matching on the end of the target lets a draft's own "<id>.json" through, so a save fails
    // only at its index step. The throw comes before the base call: the old index stays untouched
    // and the temporary file stays beside it.
    void ReplaceWith(const std::string& from, const std::string& to) override {
        if (stopBeforeReplace && to.ends_with("_index.json")) {
            throw std::runtime_error("stopped");
        }
        MapDraftFiles::ReplaceWith(from, to);
    }
    // The fixture and the store share this object, so a test can flip the flag between two store
    // calls without setting the seams again.
    bool stopBeforeReplace = false;
};

class MapDraftStoreTest : public ::testing::Test {
protected:
    // The test's name in the path keeps tests from seeing each other's drafts. The folder is
    // cleared but not created: a run that died before TearDown may have left files, and one test
    // needs the store to start with no folder at all.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("hn_drafts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        files = std::make_shared<StoppingFiles>();
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(root.string());
        MapDraftStore::SetFiles(files);
        // The lambda reads the member at each call, so assigning to now moves the store's time. It
        // holds a pointer to the fixture and must not outlive it, which is why TearDown resets the
        // seams.
        MapDraftStore::SetClock([this] { return now; });
    }
    void TearDown() override {
        MapDraftStore::ResetSeams();
        Platform::Engine::ApplicationPaths::Reset();
        fs::remove_all(root);
    }

    fs::path Drafts() const { return root / "MapDrafts"; }
    // Goes around the installed seam, so planting an index works whatever stopBeforeReplace says.
    // The folder is made here because a test may call this before any save.
    void WriteIndex(const std::string& text) const {
        fs::create_directories(Drafts());
        MapDraftFiles().WriteText((Drafts() / "_index.json").string(), text);
    }
    // A missing index reads as empty text, so a comparison fails with a message instead of an
    // exception.
    std::string ReadIndex() const {
        return MapDraftFiles().ReadText((Drafts() / "_index.json").string()).value_or("");
    }

    fs::path root;
    std::shared_ptr<StoppingFiles> files;
    std::int64_t now = 1000;
};

// The draft id is left empty, so the first save of each copy makes a new draft. The one object
// lets a test tell a document that was really loaded from an empty one.
MapDocument OneStove() {
    MapDocument doc;
    MapDocument::MapObjectEntry entry;
    entry.objectType = "Stove";
    doc.objects.push_back(entry);
    doc.deliverRules.push_back({"burger", 1.0f});
    return doc;
}

// The id written back into the document is what links the two saves: the second finds it there and
// updates the entry instead of adding another.
TEST_F(MapDraftStoreTest, SaveCreatesThenUpdatesOneEntry) {
    MapDocument doc = OneStove();
    const MapDraftStore::DraftInfo first = MapDraftStore::SaveDraft(&doc, "");
    EXPECT_TRUE(std::regex_match(first.id, std::regex("draft_[0-9a-f]{12}"))) << first.id;
    EXPECT_EQ(first.title, "Untitled Map");
    EXPECT_EQ(first.fileName, first.id + ".json");
    EXPECT_EQ(first.updatedUnix, 1000);
    EXPECT_EQ(doc.draftId, first.id);
    EXPECT_TRUE(fs::exists(Drafts() / first.fileName));
    EXPECT_FALSE(fs::exists(Drafts() / (first.fileName + ".tmp")));

    // An empty map id still sets the published mark, which the next save must carry over from the
    // old entry.
    MapDraftStore::MarkPublished(first.id, "");
    now = 2000;
    const MapDraftStore::DraftInfo second = MapDraftStore::SaveDraft(&doc, "Night Kitchen");
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.fileName, first.fileName);
    EXPECT_EQ(second.updatedUnix, 2000);
    EXPECT_TRUE(second.isPublished) << "saving keeps the published mark";
    const auto drafts = MapDraftStore::ListDrafts();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].title, "Night Kitchen");

    EXPECT_THROW(MapDraftStore::SaveDraft(nullptr, "x"), std::invalid_argument);
}

TEST_F(MapDraftStoreTest, DraftsSurviveAReloadAsWritten) {
    MapDocument doc = OneStove();
    const auto info = MapDraftStore::SaveDraft(&doc, "Title \"quoted\"");
    const std::string onDisk = MapDraftFiles().ReadText((Drafts() / info.fileName).string()).value();
    // The document is serialised after the save, so equality shows that id, title and time were
    // stamped before the file was written.
    EXPECT_EQ(onDisk, doc.ToJson(true, true));

    const std::optional<MapDocument> loaded = MapDraftStore::LoadDraft(info.id);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->draftId, info.id);
    EXPECT_EQ(loaded->draftTitle, "Title \"quoted\"");
    EXPECT_EQ(loaded->draftUpdatedUnix, 1000);
    EXPECT_EQ(loaded->ToJson(true, true), onDisk);
    EXPECT_EQ(MapDraftStore::FindInfo(info.id)->title, "Title \"quoted\"");
}

// A failed index rename must leave the earlier state whole, for a save and for a delete alike.
TEST_F(MapDraftStoreTest, StopBetweenWriteAndRenameKeepsTheOldIndex) {
    MapDocument first = OneStove();
    const auto kept = MapDraftStore::SaveDraft(&first, "Kept");
    const std::string indexBefore = ReadIndex();

    files->stopBeforeReplace = true;
    MapDocument second = OneStove();
    EXPECT_THROW(MapDraftStore::SaveDraft(&second, "Lost"), std::runtime_error);
    // The kept draft still loads further down, which holds only if a delete replaces the index
    // before it removes the draft's file.
    EXPECT_THROW(MapDraftStore::DeleteDraft(kept.id), std::runtime_error);
    files->stopBeforeReplace = false;

    EXPECT_EQ(ReadIndex(), indexBefore);
    EXPECT_TRUE(fs::exists(Drafts() / "_index.json.tmp")) << "the stop came after the temporary write";
    const auto drafts = MapDraftStore::ListDrafts();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].id, kept.id);
    EXPECT_TRUE(MapDraftStore::LoadDraft(kept.id).has_value());

    // Two stopped writes leave one file, since both used the same temporary name.
    EXPECT_EQ(MapDraftStore::RemoveLeftoverTemporaryFiles(), 1);
    EXPECT_FALSE(fs::exists(Drafts() / "_index.json.tmp"));
}

// The cases sit on the edges of the rule: 64 characters pass and 65 fail, a trailing newline is
// not overlooked, and a letter outside ASCII is refused by its bytes.
TEST_F(MapDraftStoreTest, SafeIds) {
    struct Case {
        std::string id;
        bool safe;
    };
    const Case cases[] = {
        {"a", true},
        {std::string(64, 'x'), true},
        {"Ab-9_z", true},
        {"", false},
        {std::string(65, 'x'), false},
        {"a b", false},
        {"a/b", false},
        {"a.b", false},
        {"abc\n", false},
        {"caf\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapDraftStore::IsSafeDraftId(c.id), c.safe) << "id '" << c.id << "'";
    }
}

// A space is accepted in "odd name.json" but not in "bad name.txt", and "my-draft" passes with no
// extension. Two dots are refused even inside a name, as in "a..b.json", and the index's name is
// refused in either letter case.
TEST_F(MapDraftStoreTest, SafePathsStayInsideTheDraftsFolder) {
    const std::string folder = fs::absolute(Drafts()).lexically_normal().string();
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"draft_1.json", true},  {"DRAFT.JSON", true},   {"my-draft", true},
        {"odd name.json", true}, {"a..b.json", false},   {"../x.json", false},
        {"sub/x.json", false},   {"/tmp/x.json", false}, {"", false},
        {"bad name.txt", false}, {"_index.json", false}, {"_INDEX.json", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> path = MapDraftStore::SafePathUnderDrafts(c.name);
        EXPECT_EQ(path.has_value(), c.accepted) << "name '" << c.name << "'";
        if (path) {
            EXPECT_EQ(*path, folder + "/" + c.name);
        }
    }
}

// The bad id, the two refused file names and the null go, while a missing file name or an unknown
// key does not cost an entry its place. The list runs newest first: late 9, mid 7, keep 5, then
// nofile, whose time defaults to 0.
TEST_F(MapDraftStoreTest, IndexIsCleanedOnLoad) {
    WriteIndex(R"({"drafts": [
        {"id": "keep", "title": "K", "updatedUnix": 5, "fileName": "keep.json"},
        {"id": "bad id", "fileName": "x.json"},
        {"id": "escape", "fileName": "../escape.json"},
        {"id": "index", "fileName": "_index.json"},
        {"id": "nofile"},
        null,
        {"id": "late", "updatedUnix": 9, "unknownKey": 1},
        {"id": "mid", "updatedUnix": 7, "isPublished": true, "publishedMapId": "pm"}
    ]})");
    const auto drafts = MapDraftStore::ListDrafts();
    std::vector<std::string> ids;
    for (const auto& info : drafts) {
        ids.push_back(info.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"late", "mid", "keep", "nofile"}));
    EXPECT_TRUE(drafts[1].isPublished);
    EXPECT_EQ(drafts[1].publishedMapId, "pm");

    // The index file can never be loaded or deleted as a draft.
    EXPECT_FALSE(MapDraftStore::LoadDraft("index").has_value());
    EXPECT_FALSE(MapDraftStore::DeleteDraft("index"));
    EXPECT_TRUE(fs::exists(Drafts() / "_index.json"));
}

// Each bad object has one field of the wrong type, and a fractional time counts as wrong too. A
// null title is tolerated, so "second" stays. The warning counts entries from 1, which makes the
// numeric id entry 2.
TEST_F(MapDraftStoreTest, OneMalformedEntryIsDroppedAloneAndTheNextSaveKeepsTheOthers) {
    WriteIndex(R"({"drafts": [
        {"id": "first", "title": "First", "updatedUnix": 5, "fileName": "first.json", "isPublished": true,
         "publishedMapId": "pm1"},
        {"id": 7, "title": "number id"},
        {"id": "t", "title": 12},
        {"id": "u", "updatedUnix": "yesterday"},
        {"id": "f", "updatedUnix": 1.5},
        {"id": "p", "isPublished": "yes"},
        ["id", "array"],
        42,
        {"id": "second", "title": null, "updatedUnix": 9, "fileName": "second.json"}
    ]})");
    Platform::Engine::LogCapture capture;
    std::vector<std::string> ids;
    for (const auto& info : MapDraftStore::ListDrafts()) {
        ids.push_back(info.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(
        capture.Contains("[MapDraftStore] Dropped a malformed index entry: entry 2: \"id\" is not a string",
                         Platform::Engine::LogLevel::Warning));
    EXPECT_FALSE(capture.Contains("[MapDraftStore] Failed to load index: ")) << "the index itself was read";
    EXPECT_FALSE(fs::exists(Drafts() / "_index.json.bad"));

    MapDocument doc = OneStove();
    const auto added = MapDraftStore::SaveDraft(&doc, "Third");
    // The file keeps its own order, with the new draft last. Sorting by time belongs to ListDrafts
    // and must not leak into what is saved.
    const MapDraftStore::DraftIndex saved = MapDraftStore::IndexFromJson(ReadIndex());
    ASSERT_EQ(saved.drafts.size(), 3u) << ReadIndex();
    EXPECT_EQ(saved.drafts[0].id, "first");
    EXPECT_TRUE(saved.drafts[0].isPublished) << "what the index held of the others is kept";
    EXPECT_EQ(saved.drafts[0].publishedMapId, "pm1");
    EXPECT_EQ(saved.drafts[1].id, "second");
    EXPECT_EQ(saved.drafts[2].id, added.id);
}

// Titles and times can only come from the draft files here, because the planted text has replaced
// the index that held them.
TEST_F(MapDraftStoreTest, AnUnreadableIndexIsKeptAsideAndTheDraftsAreListedFromTheirFiles) {
    MapDocument kitchen = OneStove();
    const auto older = MapDraftStore::SaveDraft(&kitchen, "Old Kitchen");
    now = 2000;
    MapDocument diner = OneStove();
    const auto newer = MapDraftStore::SaveDraft(&diner, "");
    // Files that are no draft stay out of the list.
    MapDraftFiles().WriteText((Drafts() / "notes.txt").string(), "x");
    // Valid JSON with the right extension, yet "odd name" has a space and so cannot be a draft id.
    MapDraftFiles().WriteText((Drafts() / "odd name.json").string(), "{}");

    int copies = 0;
    // Three ways to be unreadable: broken JSON, a root that is not an object, and a drafts value
    // that is not a list.
    for (const char* text : {"{not json", "[1, 2]", "{\"drafts\": 5}"}) {
        WriteIndex(text);
        Platform::Engine::LogCapture capture;
        const auto drafts = MapDraftStore::ListDrafts();
        ASSERT_EQ(drafts.size(), 2u) << text;
        EXPECT_EQ(drafts[0].id, newer.id) << text;
        EXPECT_EQ(drafts[0].title, "Untitled Map");
        EXPECT_EQ(drafts[0].updatedUnix, 2000);
        EXPECT_EQ(drafts[0].fileName, newer.fileName);
        EXPECT_EQ(drafts[1].id, older.id);
        EXPECT_EQ(drafts[1].title, "Old Kitchen");
        EXPECT_EQ(drafts[1].updatedUnix, 1000);
        EXPECT_TRUE(
            capture.Contains("[MapDraftStore] Failed to load index: ", Platform::Engine::LogLevel::Warning));

        // The unreadable text is kept, an earlier copy is never overwritten.
        const std::string copy = copies == 0 ? "_index.json.bad" : "_index.json.bad" + std::to_string(copies);
        ++copies;
        EXPECT_EQ(MapDraftFiles().ReadText((Drafts() / copy).string()), std::string(text));
        EXPECT_TRUE(capture.Contains("[MapDraftStore] Kept the unreadable index aside as " + copy)) << text;
        // And a readable index lists the drafts again.
        EXPECT_EQ(MapDraftStore::IndexFromJson(ReadIndex()).drafts.size(), 2u) << text;
        EXPECT_TRUE(MapDraftStore::LoadDraft(older.id).has_value()) << text;
    }

    // With no draft files left an unreadable index still reads empty.
    fs::remove(Drafts() / older.fileName);
    fs::remove(Drafts() / newer.fileName);
    WriteIndex("{not json");
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
    EXPECT_TRUE(fs::exists(Drafts() / "_index.json.bad3"));

    // Unlike an unreadable index, a missing one is the normal state before the first save, so
    // nothing may be logged.
    fs::remove(Drafts() / "_index.json");
    Platform::Engine::LogCapture capture;
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
    EXPECT_TRUE(capture.Lines().empty()) << "a missing index is no error";
}

TEST_F(MapDraftStoreTest, TemporaryFilesOfAStoppedWriteAreRemovedAtTheNextStart) {
    EXPECT_EQ(MapDraftStore::RemoveLeftoverTemporaryFiles(), 0) << "no folder yet";
    MapDocument doc = OneStove();
    const auto kept = MapDraftStore::SaveDraft(&doc, "Kept");
    // Only the first two names go. "bad id" is no safe id and "notes.txt" is no draft file, so
    // their temporary files belong to someone else.
    for (const std::string& name : {kept.fileName + ".tmp", std::string("_index.json.tmp"),
                                    std::string("notes.txt.tmp"), std::string("bad id.json.tmp")}) {
        MapDraftFiles().WriteText((Drafts() / name).string(), "half");
    }
    EXPECT_EQ(MapDraftStore::RemoveLeftoverTemporaryFiles(), 2);
    // The comparison also relies on the listing being sorted by byte: "_" comes before the
    // lower-case letters, and the kept name starts with "draft_".
    EXPECT_EQ(MapDraftFiles().ListFileNames(Drafts().string()),
              (std::vector<std::string>{"_index.json", "bad id.json.tmp", kept.fileName, "notes.txt.tmp"}))
        << "only the names this store writes go";
    ASSERT_EQ(MapDraftStore::ListDrafts().size(), 1u);
    EXPECT_TRUE(MapDraftStore::LoadDraft(kept.id).has_value());
}

TEST_F(MapDraftStoreTest, LoadDeleteAndPublishEdgeCases) {
    MapDocument doc = OneStove();
    const auto info = MapDraftStore::SaveDraft(&doc, "Mine");

    // A file that is not a map loads as an empty document with the index title.
    MapDraftFiles().WriteText((Drafts() / info.fileName).string(), "hello");
    const auto damaged = MapDraftStore::LoadDraft(info.id);
    ASSERT_TRUE(damaged.has_value());
    EXPECT_TRUE(damaged->objects.empty());
    EXPECT_EQ(damaged->draftId, info.id);
    EXPECT_EQ(damaged->draftTitle, "Mine");

    // The entry outlives its file from here on: loading gives nothing, while marking and deleting
    // still work on the entry alone.
    fs::remove(Drafts() / info.fileName);
    EXPECT_FALSE(MapDraftStore::LoadDraft(info.id).has_value());
    EXPECT_FALSE(MapDraftStore::LoadDraft("bad id").has_value());
    EXPECT_FALSE(MapDraftStore::FindInfo("nope").has_value());

    const std::string indexBefore = ReadIndex();
    // The time catches a rewrite with identical text, which comparing the contents would miss.
    const auto writeTimeBefore = fs::last_write_time(Drafts() / "_index.json");
    EXPECT_FALSE(MapDraftStore::DeleteDraft("nope"));
    EXPECT_FALSE(MapDraftStore::DeleteDraft("a/b"));
    MapDraftStore::MarkPublished("nope", "x");
    EXPECT_EQ(ReadIndex(), indexBefore);
    EXPECT_EQ(fs::last_write_time(Drafts() / "_index.json"), writeTimeBefore);

    MapDraftStore::MarkPublished(info.id, "server_map_1");
    EXPECT_EQ(MapDraftStore::FindInfo(info.id)->publishedMapId, "server_map_1");
    EXPECT_TRUE(MapDraftStore::DeleteDraft(info.id));
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
    EXPECT_FALSE(MapDraftStore::DeleteDraft(info.id));
}

// With a repeated id, one delete takes one entry and the file that entry names, leaving the
// earlier twin listed.
TEST_F(MapDraftStoreTest, DeleteRemovesTheLastEntryWithTheIdAndItsFile) {
    WriteIndex(R"({"drafts": [{"id": "twin", "title": "first", "fileName": "twin.json"},
                              {"id": "twin", "title": "second", "fileName": "twin2.json"}]})");
    MapDraftFiles().WriteText((Drafts() / "twin2.json").string(), "{}");
    EXPECT_TRUE(MapDraftStore::DeleteDraft("twin"));
    EXPECT_FALSE(fs::exists(Drafts() / "twin2.json"));
    const auto drafts = MapDraftStore::ListDrafts();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].title, "first");
    EXPECT_NE(ReadIndex().find("\"fileName\": \"twin.json\""), std::string::npos);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
