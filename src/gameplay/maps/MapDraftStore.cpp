#include "gameplay/maps/MapDraftStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "gameplay/maps/MapText.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

namespace fs = std::filesystem;

namespace {

struct StoreSeams {
    std::shared_ptr<IMapDraftFiles> files;
    std::function<std::int64_t()> clock;
};

StoreSeams& Seams() {
    static StoreSeams seams;
    return seams;
}

IMapDraftFiles& Files() {
    StoreSeams& seams = Seams();
    if (!seams.files) {
        seams.files = std::make_shared<MapDraftFiles>();
    }
    return *seams.files;
}

std::int64_t NowUnixSeconds() {
    if (Seams().clock) {
        return Seams().clock();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsSafeIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string FullPath(const fs::path& path) {
    return fs::absolute(path).lexically_normal().string();
}

}  // namespace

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

std::string MapDraftStore::IndexPath() {
    return (fs::path(EnsureDirectory()) / std::string(IndexFileName)).string();
}

bool MapDraftStore::IsSafeDraftId(std::string_view draftId) {
    if (draftId.empty() || draftId.size() > 64) {
        return false;
    }
    return std::all_of(draftId.begin(), draftId.end(), IsSafeIdChar);
}

std::string MapDraftStore::NewDraftId() {
    const std::string hex = Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(16));
    return "draft_" + hex.substr(0, 12);
}

std::optional<std::string> MapDraftStore::SafePathUnderDrafts(std::string_view fileName) {
    if (fileName.empty() || MapText::Contains(fileName, "..")) {
        return std::nullopt;
    }
    const fs::path name{std::string(fileName)};
    if (name.has_root_path()) {
        return std::nullopt;
    }
    const std::string lastComponent = name.filename().string();
    if (lastComponent.empty() || lastComponent != fileName) {
        return std::nullopt;
    }
    // The index is not a draft: a draft entry naming it would let a delete
    // remove the index or a load read it as a map.
    if (AsciiText::EqualsIgnoringCase(fileName, IndexFileName)) {
        return std::nullopt;
    }
    if (!MapText::EndsWithIgnoreCase(fileName, ".json") && !IsSafeDraftId(name.stem().string())) {
        return std::nullopt;
    }
    const std::string root = FullPath(EnsureDirectory());
    const std::string full = FullPath(fs::path(root) / name);
    const std::string rootWithSeparator = root + static_cast<char>(fs::path::preferred_separator);
    if (MapText::StartsWith(full, rootWithSeparator) || full == root) {
        return full;
    }
    return std::nullopt;
}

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

MapDraftStore::DraftIndex MapDraftStore::IndexFromJson(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json);
    if (!root.is_object()) {
        throw std::runtime_error("the index is not a JSON object");
    }
    DraftIndex index;
    const auto drafts = root.find("drafts");
    if (drafts == root.end() || drafts->is_null()) {
        return index;
    }
    for (const nlohmann::json& entry : drafts->get_ref<const nlohmann::json::array_t&>()) {
        if (entry.is_null()) {
            continue;
        }
        DraftInfo info;
        info.id = entry.value("id", std::string());
        info.title = entry.value("title", std::string());
        info.updatedUnix = entry.value("updatedUnix", std::int64_t{0});
        info.fileName = entry.value("fileName", std::string());
        info.isPublished = entry.value("isPublished", false);
        info.publishedMapId = entry.value("publishedMapId", std::string());
        index.drafts.push_back(std::move(info));
    }
    return index;
}

MapDraftStore::DraftIndex MapDraftStore::LoadIndex() {
    const std::string path = IndexPath();
    if (!Files().Exists(path)) {
        return {};
    }
    try {
        const std::optional<std::string> text = Files().ReadText(path);
        if (!text) {
            throw std::runtime_error("cannot read '" + path + "'");
        }
        DraftIndex read = IndexFromJson(*text);
        DraftIndex cleaned;
        for (DraftInfo& info : read.drafts) {
            if (IsSafeDraftId(info.id) && (info.fileName.empty() || SafePathUnderDrafts(info.fileName))) {
                cleaned.drafts.push_back(std::move(info));
            }
        }
        return cleaned;
    } catch (const std::exception& error) {
        Platform::Engine::Log::Warning(std::string(LoadIndexWarning) + error.what());
        return {};
    }
}

void MapDraftStore::SaveIndex(const DraftIndex& index) {
    MapDraftFiles::WriteAtomically(Files(), IndexPath(), IndexToJson(index));
}

std::vector<MapDraftStore::DraftInfo> MapDraftStore::ListDrafts() {
    std::vector<DraftInfo> drafts = LoadIndex().drafts;
    std::stable_sort(drafts.begin(), drafts.end(),
                     [](const DraftInfo& a, const DraftInfo& b) { return a.updatedUnix > b.updatedUnix; });
    return drafts;
}

std::optional<MapDraftStore::DraftInfo> MapDraftStore::FindInfo(std::string_view draftId) {
    if (!IsSafeDraftId(draftId)) {
        return std::nullopt;
    }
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
    doc.draftId = std::string(draftId);
    if (doc.draftTitle.empty()) {
        doc.draftTitle = info->title;
    }
    return doc;
}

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
    doc->draftUpdatedUnix = NowUnixSeconds();

    const std::string fileName = doc->draftId + ".json";
    const std::optional<std::string> path = SafePathUnderDrafts(fileName);
    if (!path) {
        throw std::runtime_error(std::string(InvalidPathError) + doc->draftId);
    }
    // Through a temporary file as well, so that a stop mid-write keeps the
    // previous save of the draft instead of a truncated one.
    MapDraftFiles::WriteAtomically(Files(), *path, doc->ToJson(true, true));

    DraftIndex index = LoadIndex();
    auto entry = std::find_if(index.drafts.begin(), index.drafts.end(),
                              [doc](const DraftInfo& info) { return info.id == doc->draftId; });
    if (entry == index.drafts.end()) {
        DraftInfo info;
        info.id = doc->draftId;
        index.drafts.push_back(std::move(info));
        entry = std::prev(index.drafts.end());
    }
    entry->title = doc->draftTitle;
    entry->fileName = fileName;
    entry->updatedUnix = doc->draftUpdatedUnix;
    const DraftInfo saved = *entry;
    SaveIndex(index);
    return saved;
}

bool MapDraftStore::DeleteDraft(std::string_view draftId) {
    if (!IsSafeDraftId(draftId)) {
        return false;
    }
    DraftIndex index = LoadIndex();
    for (auto it = index.drafts.rbegin(); it != index.drafts.rend(); ++it) {
        if (it->id != draftId) {
            continue;
        }
        const std::optional<std::string> path = SafePathUnderDrafts(it->fileName);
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
