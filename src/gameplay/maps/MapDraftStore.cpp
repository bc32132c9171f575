/*
 * Keeps each map draft as a JSON file in one folder, together with a JSON index that lists them.
 * Lookups by id go through the index, and a file name found there is checked before it is used as
 * a path. Changes load the whole index, alter it in memory and write it back, without a lock, so
 * they must run one at a time. Saving writes the draft before the index and deleting does the
 * reverse. An index that cannot be read is set aside and rebuilt from the draft files.
 */
#include "gameplay/maps/MapDraftStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "gameplay/maps/MapText.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

namespace fs = std::filesystem;

namespace {

// Replacements for the disk and the clock, shared by the whole process. An empty member stands for
// the real one.
struct StoreSeams {
    std::shared_ptr<IMapDraftFiles> files;
    std::function<std::int64_t()> clock;
};

StoreSeams& Seams() {
    static StoreSeams seams;
    return seams;
}

// Creates the disk implementation on first use and keeps it for later calls. The reference carries
// no ownership, so swapping the seam during an operation can destroy the object in use.
IMapDraftFiles& Files() {
    StoreSeams& seams = Seams();
    if (!seams.files) {
        seams.files = std::make_shared<MapDraftFiles>();
    }
    return *seams.files;
}

// Without a replaced clock this is wall time, so after a system time change a later save can get a
// smaller value.
std::int64_t NowUnixSeconds() {
    if (Seams().clock) {
        return Seams().clock();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compares plain ASCII ranges, so the locale has no influence. Dots and path separators do not
// pass, which keeps an accepted id usable as a single file name.
bool IsSafeIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Brings paths into one textual form so that they can be compared as strings. Symbolic links are
// not resolved.
std::string FullPath(const fs::path& path) {
    return fs::absolute(path).lexically_normal().string();
}

}  // namespace

// Passing null brings the disk back, because Files() fills an empty seam on its next call.
void MapDraftStore::SetFiles(std::shared_ptr<IMapDraftFiles> files) {
    Seams().files = std::move(files);
}

void MapDraftStore::SetClock(std::function<std::int64_t()> unixSecondsNow) {
    Seams().clock = std::move(unixSecondsNow);
}

void MapDraftStore::ResetSeams() {
    Seams() = StoreSeams{};
}

std::string MapDraftStore::DraftsDirectory() {
    return (fs::path(Platform::Engine::ApplicationPaths::PersistentDataPath()) / std::string(FolderName))
        .string();
}

std::string MapDraftStore::EnsureDirectory() {
    const std::string directory = DraftsDirectory();
    if (!fs::is_directory(directory)) {
        Files().CreateDirectories(directory);
    }
    return directory;
}

// Asking for the path also creates the drafts folder if needed, so even loading the index can
// create it.
std::string MapDraftStore::IndexPath() {
    return (fs::path(EnsureDirectory()) / std::string(IndexFileName)).string();
}

bool MapDraftStore::IsSafeDraftId(std::string_view draftId) {
    if (draftId.empty() || draftId.size() > 64) {
        return false;
    }
    return std::all_of(draftId.begin(), draftId.end(), IsSafeIdChar);
}

// Keeps 12 hex digits, which is 48 random bits. With the prefix the id has 18 characters, all of
// them accepted by IsSafeDraftId. The id is not compared with existing drafts.
std::string MapDraftStore::NewDraftId() {
    const std::string hex = Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(16));
    return "draft_" + hex.substr(0, 12);
}

// Turns a bare file name into a full path inside the drafts folder, or returns nothing. File names
// read from the index pass through here before they are read or deleted, since the index text may
// hold anything.
std::optional<std::string> MapDraftStore::SafePathUnderDrafts(std::string_view fileName) {
    if (fileName.empty() || MapText::Contains(fileName, "..")) {
        return std::nullopt;
    }
    const fs::path name{std::string(fileName)};
    // Joining a rooted name to the folder could discard the folder, so such names are refused
    // first.
    if (name.has_root_path()) {
        return std::nullopt;
    }
    // Only a bare name equals its own last component: "sub/a.json" yields "a.json" and is refused.
    const std::string lastComponent = name.filename().string();
    if (lastComponent.empty() || lastComponent != fileName) {
        return std::nullopt;
    }
    // The index is not a draft: a draft entry naming it would let a delete
    // remove the index or a load read it as a map.
    if (AsciiText::EqualsIgnoringCase(fileName, IndexFileName)) {
        return std::nullopt;
    }
    // Either test is enough: "my map.json" passes by its extension, "abc.map" by its stem, and "my
    // map.txt" fails both because of the space.
    if (!MapText::EndsWithIgnoreCase(fileName, ".json") && !IsSafeDraftId(name.stem().string())) {
        return std::nullopt;
    }
    const std::string root = FullPath(EnsureDirectory());
    const std::string full = FullPath(fs::path(root) / name);
    // The separator is part of the prefix so that a sibling folder does not match:
    // "/data/drafts2/a.json" starts with "/data/drafts" but not with "/data/drafts/".
    const std::string rootWithSeparator = root + static_cast<char>(fs::path::preferred_separator);
    if (MapText::StartsWith(full, rootWithSeparator) || full == root) {
        return full;
    }
    return std::nullopt;
}

// The ordered JSON type writes the fields in the order they are set here. The dump throws on a
// string that is not valid UTF-8; SaveIndex builds this text before it touches a file, so the
// stored index survives that.
std::string MapDraftStore::IndexToJson(const DraftIndex& index) {
    nlohmann::ordered_json drafts = nlohmann::ordered_json::array();
    for (const DraftInfo& info : index.drafts) {
        nlohmann::ordered_json entry;
        entry["id"] = info.id;
        entry["title"] = info.title;
        entry["updatedUnix"] = info.updatedUnix;
        entry["fileName"] = info.fileName;
        entry["isPublished"] = info.isPublished;
        entry["publishedMapId"] = info.publishedMapId;
        drafts.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["drafts"] = std::move(drafts);
    return root.dump(4);
}

namespace {

// A string field: absent or null is empty; any other type is malformed.
bool ReadStringField(const nlohmann::json& entry, const char* key, std::string& value, std::string& problem) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) {
        return true;
    }
    if (!found->is_string()) {
        problem = std::string("\"") + key + "\" is not a string";
        return false;
    }
    value = found->get<std::string>();
    return true;
}

bool ReadTimeField(const nlohmann::json& entry, std::int64_t& value, std::string& problem) {
    const auto found = entry.find("updatedUnix");
    if (found == entry.end() || found->is_null()) {
        return true;
    }
    // The library's integer test is also true for unsigned values, so those are handled first,
    // with a range check. 9223372036854775808 is one above the signed maximum and falls through to
    // the error instead of turning negative. Fractions such as 1.5 end there too.
    if (found->is_number_unsigned()) {
        if (found->get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            value = static_cast<std::int64_t>(found->get<std::uint64_t>());
            return true;
        }
    } else if (found->is_number_integer()) {
        value = found->get<std::int64_t>();
        return true;
    }
    problem = "\"updatedUnix\" is not a whole number of seconds";
    return false;
}

bool ReadFlagField(const nlohmann::json& entry, bool& value, std::string& problem) {
    const auto found = entry.find("isPublished");
    if (found == entry.end() || found->is_null()) {
        return true;
    }
    if (!found->is_boolean()) {
        problem = "\"isPublished\" is not true or false";
        return false;
    }
    value = found->get<bool>();
    return true;
}

// One index entry, or the reason it is not one.
std::optional<MapDraftStore::DraftInfo> ReadEntry(const nlohmann::json& entry, std::string& problem) {
    if (!entry.is_object()) {
        problem = "not an object";
        return std::nullopt;
    }
    MapDraftStore::DraftInfo info;
    // The chain stops at the first malformed field, so the problem text describes that field.
    if (ReadStringField(entry, "id", info.id, problem) &&
        ReadStringField(entry, "title", info.title, problem) &&
        ReadTimeField(entry, info.updatedUnix, problem) &&
        ReadStringField(entry, "fileName", info.fileName, problem) &&
        ReadFlagField(entry, info.isPublished, problem) &&
        ReadStringField(entry, "publishedMapId", info.publishedMapId, problem)) {
        return info;
    }
    return std::nullopt;
}

// Keeps an unreadable index under the first free ".bad" name; false when
// every name is taken, and then nothing may replace it.
bool KeepAside(IMapDraftFiles& files, const std::string& indexPath, std::string& keptAs) {
    // The first candidate has no number and later ones end in 1, 2 and so on, up to MaxBadCopies -
    // 1. Earlier copies are not overwritten.
    for (int attempt = 0; attempt < MapDraftStore::MaxBadCopies; ++attempt) {
        std::string candidate = indexPath + std::string(MapDraftStore::BadSuffix);
        if (attempt > 0) {
            candidate += std::to_string(attempt);
        }
        if (files.Exists(candidate)) {
            continue;
        }
        // The index is moved, not copied, so its own name is free afterwards. A failed move throws
        // to RebuildIndex.
        files.ReplaceWith(indexPath, candidate);
        keptAs = candidate;
        return true;
    }
    return false;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size check comes first because the unsigned subtraction would wrap for a shorter text
    // and make substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "<safe id>.json", the name SaveDraft gives a draft's file; the id, or empty.
std::string DraftIdOfFileName(std::string_view name) {
    constexpr std::string_view extension = ".json";
    if (!EndsWith(name, extension)) {
        return {};
    }
    // For example, "draft_0a1b2c3d4e5f.json" gives "draft_0a1b2c3d4e5f", while a bare ".json"
    // leaves an empty id, which is refused.
    const std::string_view id = name.substr(0, name.size() - extension.size());
    return MapDraftStore::IsSafeDraftId(id) ? std::string(id) : std::string();
}

}  // namespace

// Handles damage at two levels: text that does not parse, or has the wrong outer shape, throws,
// while a malformed entry is dropped and the rest are kept. An absent or null "drafts" gives an
// empty index.
MapDraftStore::DraftIndex MapDraftStore::IndexFromJson(std::string_view json,
                                                       std::vector<std::string>* droppedEntries) {
    const nlohmann::json root = nlohmann::json::parse(json);
    if (!root.is_object()) {
        throw std::runtime_error("the index is not a JSON object");
    }
    DraftIndex index;
    const auto drafts = root.find("drafts");
    if (drafts == root.end() || drafts->is_null()) {
        return index;
    }
    if (!drafts->is_array()) {
        throw std::runtime_error("\"drafts\" is not an array");
    }
    std::size_t position = 0;
    for (const nlohmann::json& entry : *drafts) {
        // Counted before null entries are skipped, so reports match places in the array, starting
        // at 1. For [null, 5] the report is "entry 2: not an object".
        ++position;
        if (entry.is_null()) {
            continue;
        }
        std::string problem;
        std::optional<DraftInfo> info = ReadEntry(entry, problem);
        if (info) {
            index.drafts.push_back(std::move(*info));
        } else if (droppedEntries != nullptr) {
            droppedEntries->push_back("entry " + std::to_string(position) + ": " + problem);
        }
    }
    return index;
}

MapDraftStore::DraftIndex MapDraftStore::IndexFromDraftFiles() {
    DraftIndex index;
    for (const std::string& name : Files().ListFileNames(DraftsDirectory())) {
        const std::string id = DraftIdOfFileName(name);
        // Both checks are needed: the index's own name may have the shape of a draft file, and
        // SafePathUnderDrafts is what refuses it.
        const std::optional<std::string> path = id.empty() ? std::nullopt : SafePathUnderDrafts(name);
        if (!path) {
            continue;  // the index, its copies, temporary files, anything not ours
        }
        const std::optional<std::string> text = Files().ReadText(*path);
        if (!text) {
            continue;
        }
        const MapDocument doc = MapDocument::FromJson(*text, true);
        DraftInfo info;
        // The id comes from the file name, matching how SaveDraft names files, and not from the
        // document's content.
        info.id = id;
        info.title = doc.draftTitle.empty() ? std::string(UntitledTitle) : doc.draftTitle;
        info.updatedUnix = doc.draftUpdatedUnix;
        info.fileName = name;
        index.drafts.push_back(std::move(info));
    }
    return index;
}

// A missing index counts as having no drafts. The rebuild runs only when the index exists but
// cannot be read or parsed.
MapDraftStore::DraftIndex MapDraftStore::LoadIndex() {
    const std::string path = IndexPath();
    if (!Files().Exists(path)) {
        return {};
    }
    DraftIndex read;
    try {
        const std::optional<std::string> text = Files().ReadText(path);
        if (!text) {
            throw std::runtime_error("cannot read '" + path + "'");
        }
        std::vector<std::string> dropped;
        read = IndexFromJson(*text, &dropped);
        for (const std::string& reason : dropped) {
            Platform::Engine::Log::Warning(std::string(DroppedEntryWarning) + reason);
        }
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string(LoadIndexWarning) + error.what());
        return RebuildIndex(path);
    }
    DraftIndex cleaned;
    for (DraftInfo& info : read.drafts) {
        // Entries with an unsafe id or a refused file name are left out, and the next save of the
        // loaded index removes them from disk. An empty file name is let through, but LoadDraft
        // then finds no file for it.
        if (IsSafeDraftId(info.id) && (info.fileName.empty() || SafePathUnderDrafts(info.fileName))) {
            cleaned.drafts.push_back(std::move(info));
        }
    }
    return cleaned;
}

MapDraftStore::DraftIndex MapDraftStore::RebuildIndex(const std::string& indexPath) {
    // The drafts themselves are in their files; what only the index held
    // (publish marks) stays in the copy kept aside.
    DraftIndex rebuilt = IndexFromDraftFiles();
    try {
        std::string keptAs;
        // This must succeed before SaveIndex runs. If no name is free, the throw skips the save
        // below and the unreadable index stays where it is.
        if (!KeepAside(Files(), indexPath, keptAs)) {
            throw std::runtime_error("every name for a copy of the unreadable index is taken");
        }
        Platform::Engine::Log::Warning(std::string(KeptAsideWarning) +
                                       Platform::Engine::Files::FileName(keptAs));
        SaveIndex(rebuilt);
    } catch (const std::exception& error) {
        // A failed recovery is logged, and the caller still gets the rebuilt list for this call.
        Platform::Engine::Log::Warning(std::string(RecoveryFailedWarning) + error.what());
    }
    return rebuilt;
}

// Clears up after saves that stopped between writing the temporary file and replacing the target.
// It must not run during a save, whose temporary file it would delete. TemporarySuffix has to
// match the ending that WriteAtomically adds.
int MapDraftStore::RemoveLeftoverTemporaryFiles() {
    const std::string directory = DraftsDirectory();
    int removed = 0;
    for (const std::string& name : Files().ListFileNames(directory)) {
        if (!EndsWith(name, TemporarySuffix)) {
            continue;
        }
        const std::string target = name.substr(0, name.size() - TemporarySuffix.size());
        if (target != IndexFileName && DraftIdOfFileName(target).empty()) {
            continue;  // not a name this store writes
        }
        // Caught for each file, so one that cannot be deleted does not stop the others. The
        // returned count leaves it out.
        try {
            Files().Delete((fs::path(directory) / name).string());
            ++removed;
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string(RemoveFailedWarning) + name + ": " + error.what());
        }
    }
    return removed;
}

void MapDraftStore::SaveIndex(const DraftIndex& index) {
    MapDraftFiles::WriteAtomically(Files(), IndexPath(), IndexToJson(index));
}

std::vector<MapDraftStore::DraftInfo> MapDraftStore::ListDrafts() {
    std::vector<DraftInfo> drafts = LoadIndex().drafts;
    // Newest first. Times are whole seconds, so ties can occur, and the stable sort keeps them in
    // index order.
    std::stable_sort(drafts.begin(), drafts.end(),
                     [](const DraftInfo& a, const DraftInfo& b) { return a.updatedUnix > b.updatedUnix; });
    return drafts;
}

std::optional<MapDraftStore::DraftInfo> MapDraftStore::FindInfo(std::string_view draftId) {
    if (!IsSafeDraftId(draftId)) {
        return std::nullopt;
    }
    // The loop's range binds to a member of the temporary index, which keeps that index alive
    // until the loop ends. Moving the entry out is fine because the index is discarded.
    for (DraftInfo& info : LoadIndex().drafts) {
        if (info.id == draftId) {
            return std::move(info);
        }
    }
    return std::nullopt;
}

std::optional<MapDocument> MapDraftStore::LoadDraft(std::string_view draftId) {
    const std::optional<DraftInfo> info = FindInfo(draftId);
    if (!info) {
        return std::nullopt;
    }
    const std::optional<std::string> path = SafePathUnderDrafts(info->fileName);
    if (!path || !Files().Exists(*path)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = Files().ReadText(*path);
    if (!text) {
        return std::nullopt;
    }
    MapDocument doc = MapDocument::FromJson(*text, true);
    // The id from the lookup overrides whatever the file says, so a later SaveDraft updates the
    // same index entry.
    doc.draftId = std::string(draftId);
    if (doc.draftTitle.empty()) {
        doc.draftTitle = info->title;
    }
    return doc;
}

// Fills in the caller's document as well as saving it: id, title and time are set before the first
// write and stay set if a write throws. A safe id is kept, so saving again overwrites the same
// draft; otherwise a new one is made. A given title wins over the document's own, and
// UntitledTitle is the last resort.
MapDraftStore::DraftInfo MapDraftStore::SaveDraft(MapDocument* doc, std::string_view title) {
    if (doc == nullptr) {
        throw std::invalid_argument("doc");
    }
    EnsureDirectory();
    if (!IsSafeDraftId(doc->draftId)) {
        doc->draftId = NewDraftId();
    }
    if (!title.empty()) {
        doc->draftTitle = std::string(title);
    }
    if (doc->draftTitle.empty()) {
        doc->draftTitle = std::string(UntitledTitle);
    }
    // Set before the document is turned into JSON, because a rebuilt index takes its times from
    // the draft files.
    doc->draftUpdatedUnix = NowUnixSeconds();

    const std::string fileName = doc->draftId + ".json";
    const std::optional<std::string> path = SafePathUnderDrafts(fileName);
    // Stops an otherwise safe id whose file name would be that of the index.
    if (!path) {
        throw std::runtime_error(std::string(InvalidPathError) + doc->draftId);
    }
    // Through a temporary file as well, so that a stop mid-write keeps the
    // previous save of the draft instead of a truncated one.
    MapDraftFiles::WriteAtomically(Files(), *path, doc->ToJson(true, true));

    // Loaded after the draft is written, so if this load has to rebuild the index, the new file is
    // already there to be found.
    DraftIndex index = LoadIndex();
    auto entry = std::find_if(index.drafts.begin(), index.drafts.end(),
                              [doc](const DraftInfo& info) { return info.id == doc->draftId; });
    if (entry == index.drafts.end()) {
        DraftInfo info;
        info.id = doc->draftId;
        index.drafts.push_back(std::move(info));
        // push_back may move the vector's storage, so the iterator is taken afresh.
        entry = std::prev(index.drafts.end());
    }
    // The publish fields are left alone, so saving a published draft again keeps its mark.
    entry->title = doc->draftTitle;
    entry->fileName = fileName;
    entry->updatedUnix = doc->draftUpdatedUnix;
    const DraftInfo saved = *entry;
    SaveIndex(index);
    return saved;
}

// Returns true once an entry has been removed from the index, even if its file was already gone.
// An unsafe or unknown id gives false and changes nothing.
bool MapDraftStore::DeleteDraft(std::string_view draftId) {
    if (!IsSafeDraftId(draftId)) {
        return false;
    }
    DraftIndex index = LoadIndex();
    for (auto it = index.drafts.rbegin(); it != index.drafts.rend(); ++it) {
        if (it->id != draftId) {
            continue;
        }
        // Worked out before the erase, which destroys the entry holding the name.
        const std::optional<std::string> path = SafePathUnderDrafts(it->fileName);
        // A reverse iterator's base lies one element further on, so it is advanced first. With it
        // at index 1, it.base() is at 2 and std::next(it).base() is at 1, the entry to erase. The
        // iterators are not used after this.
        index.drafts.erase(std::next(it).base());
        // The index goes first: a stop in between leaves a stray file rather
        // than a listed draft without its file.
        SaveIndex(index);
        if (path && Files().Exists(*path)) {
            Files().Delete(*path);
        }
        return true;
    }
    return false;
}

// Changes the index alone, not the draft's file. An unsafe or unknown id is ignored without a
// write, and marking again replaces the earlier map id.
void MapDraftStore::MarkPublished(std::string_view draftId, std::string_view publishedMapId) {
    if (!IsSafeDraftId(draftId)) {
        return;
    }
    DraftIndex index = LoadIndex();
    for (DraftInfo& info : index.drafts) {
        if (info.id == draftId) {
            info.publishedMapId = std::string(publishedMapId);
            info.isPublished = true;
            SaveIndex(index);
            return;
        }
    }
}

}  // namespace Hobnook::Gameplay::Maps
