#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDraftFiles.h"

namespace Hobnook::Gameplay::Maps {

// The player's unpublished maps on the device: one JSON file per draft and
// the index "_index.json" that lists them, in the folder "MapDrafts" under
// the persistent data folder (Platform::Engine::ApplicationPaths). Keeps nothing in memory: every call reads
// the index afresh. Main thread only.
class MapDraftStore {
public:
    struct DraftInfo {
        std::string id;
        std::string title;
        std::int64_t updatedUnix = 0;
        std::string fileName;
        bool isPublished = false;
        std::string publishedMapId;
    };

    struct DraftIndex {
        std::vector<DraftInfo> drafts;
    };

    static constexpr std::string_view FolderName = "MapDrafts";
    static constexpr std::string_view IndexFileName = "_index.json";
    static constexpr std::string_view UntitledTitle = "Untitled Map";
    static constexpr std::string_view LoadIndexWarning = "[MapDraftStore] Failed to load index: ";
    static constexpr std::string_view InvalidPathError = "Invalid draft path for id ";
    static constexpr std::string_view DroppedEntryWarning =
        "[MapDraftStore] Dropped a malformed index entry: ";
    static constexpr std::string_view KeptAsideWarning =
        "[MapDraftStore] Kept the unreadable index aside as ";
    static constexpr std::string_view RecoveryFailedWarning = "[MapDraftStore] Could not rebuild the index: ";
    static constexpr std::string_view RemoveFailedWarning = "[MapDraftStore] Could not remove ";
    static constexpr std::string_view TemporarySuffix = ".tmp";
    static constexpr std::string_view BadSuffix = ".bad";
    static constexpr int MaxBadCopies = 100;

    // Seams tests set: the file system and the clock in Unix seconds (UTC).
    // The folder lives under the engine's persistent data path.
    static void SetFiles(std::shared_ptr<IMapDraftFiles> files);
    static void SetClock(std::function<std::int64_t()> unixSecondsNow);
    static void ResetSeams();

    static std::string DraftsDirectory();
    static std::string EnsureDirectory();
    static std::string IndexPath();

    // 1 to 64 ASCII letters, digits, "_" or "-".
    static bool IsSafeDraftId(std::string_view draftId);
    // "draft_" and 12 lower-case hexadecimal digits of a fresh random id.
    static std::string NewDraftId();
    // The full path of a plain file name inside the drafts folder; empty for
    // names with a folder part, "..", a rooted path, or the index's own name.
    static std::optional<std::string> SafePathUnderDrafts(std::string_view fileName);

    static std::vector<DraftInfo> ListDrafts();
    // The index, cleaned. An entry that is malformed or unsafe is dropped on
    // its own. An index that cannot be read at all is kept aside (as
    // "_index.json.bad", ".bad1" ...) and a new one is written that lists the
    // draft files still in the folder.
    static DraftIndex LoadIndex();
    static void SaveIndex(const DraftIndex& index);
    static std::optional<DraftInfo> FindInfo(std::string_view draftId);
    static std::optional<MapDocument> LoadDraft(std::string_view draftId);
    // Gives the document an id when it has none, stamps title and time,
    // writes the draft and its index entry. Throws std::invalid_argument for
    // a null document and std::runtime_error when the path is refused or the
    // disk fails.
    static DraftInfo SaveDraft(MapDocument* doc, std::string_view title);
    static bool DeleteDraft(std::string_view draftId);
    static void MarkPublished(std::string_view draftId, std::string_view publishedMapId);

    // Removes the temporary files a write stopped before its rename left in
    // the folder ("<id>.json.tmp", "_index.json.tmp"); once at start-up,
    // before anything saves. Returns how many were removed.
    static int RemoveLeftoverTemporaryFiles();

    // The index's file form, and back; the reader throws on text that is not
    // an index, and passes over (and names in droppedEntries) entries that are
    // not well formed.
    static std::string IndexToJson(const DraftIndex& index);
    static DraftIndex IndexFromJson(std::string_view json,
                                    std::vector<std::string>* droppedEntries = nullptr);
    // The entries the draft files in the folder give, by file name.
    static DraftIndex IndexFromDraftFiles();

private:
    static DraftIndex RebuildIndex(const std::string& indexPath);
};

}  // namespace Hobnook::Gameplay::Maps
