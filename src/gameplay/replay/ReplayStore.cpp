/*
 * Keeps one replay on disk and one in memory under the same rules: a supported schema, a capped
 * number of events and a capped number of bytes. Loading asks the cache first, then checks the
 * file's size, reads, parses and validates it; a failure on that way drops the cache and gives
 * nullptr. Writing validates, serializes, writes a temporary file, renames it and only then
 * replaces the cache. The cache and the test hook share one static state without a lock.
 */
#include "gameplay/replay/ReplayStore.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "gameplay/replay/ReplayCodec.h"
#include "gameplay/replay/ReplayConstants.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::Files;
using Platform::Engine::Log;

struct StoreState {
    std::shared_ptr<const ReplayDocument> cached;
    // The file the cached document was read from or written to: a cache answers only for that
    // file, so a data folder set anew (another profile folder, a test's own) never sees a replay
    // of the old one.
    std::string cachedPath;
    // Skipped while empty. Dropping the cache leaves it set, so ResetStatics does not remove it
    // and a test has to clear it itself.
    std::function<bool()> beforeReplace;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// The timeline check lets a null document pass, so it is the schema check that has to refuse null.
bool IsUsable(const ReplayDocument* document) {
    return ReplayCodec::IsSupportedSchema(document) && ReplayStore::IsTimelineWithinLimits(document);
}

void Forget() {
    State().cached.reset();
    State().cachedPath.clear();
}

void Remember(std::shared_ptr<const ReplayDocument> document, std::string path) {
    State().cached = std::move(document);
    State().cachedPath = std::move(path);
}

// A hit needs the same path and a document that still passes the checks: the cached object is
// shared with the caller of WriteLast, who may hold a non-const pointer to it.
std::shared_ptr<const ReplayDocument> CachedFor(const std::string& path) {
    const StoreState& state = State();
    return state.cachedPath == path && IsUsable(state.cached.get()) ? state.cached : nullptr;
}

}  // namespace

std::string ReplayStore::ReplaysDirectory() {
    return Files::Join(Platform::Engine::ApplicationPaths::PersistentDataPath(), ReplayConstants::ReplaysFolderName);
}

std::string ReplayStore::LastMatchPath() {
    return Files::Join(ReplaysDirectory(), ReplayConstants::LastMatchFileName);
}

int ReplayStore::EffectiveMaxTimelineEvents() {
    return ReplayConstants::MaxTimelineEvents;
}

std::string ReplayStore::EnsureDirectory() {
    const std::string directory = ReplaysDirectory();
    if (!Files::DirectoryExists(directory)) {
        Files::CreateDirectory(directory);
    }
    return directory;
}

bool ReplayStore::HasLast() {
    return LoadLast() != nullptr;
}

std::shared_ptr<const ReplayDocument> ReplayStore::LoadLast() {
    const std::string path = LastMatchPath();
    if (std::shared_ptr<const ReplayDocument> cached = CachedFor(path)) {
        return cached;
    }
    if (!Files::Exists(path)) {
        Forget();
        return nullptr;
    }
    const std::optional<std::uint64_t> size = Files::Size(path);
    if (!size.has_value()) {
        Log::Warning("[ReplayStore] Stat failed: cannot read the size of " + path);
        Forget();
        return nullptr;
    }
    // Checked before the read, so an oversized file is not brought into memory. A file of exactly
    // the cap still loads.
    if (*size > static_cast<std::uint64_t>(ReplayConstants::MaxReplayFileBytes)) {
        Log::Warning("[ReplayStore] Ignoring oversized last-match file (" + std::to_string(*size) + " bytes > " +
                     std::to_string(ReplayConstants::MaxReplayFileBytes) + ")");
        Forget();
        return nullptr;
    }
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text.has_value()) {
        Log::Warning("[ReplayStore] Read failed: cannot read " + path);
        Forget();
        return nullptr;
    }
    std::optional<ReplayDocument> parsed = ReplayCodec::FromJson(*text);
    if (parsed.has_value() && IsUsable(&*parsed)) {
        Remember(std::make_shared<const ReplayDocument>(std::move(*parsed)), path);
        return State().cached;
    }
    Log::Warning("[ReplayStore] Ignoring unsupported, corrupt, or oversized last-match replay");
    Forget();
    return nullptr;
}

bool ReplayStore::WriteLast(std::shared_ptr<const ReplayDocument> document) {
    // Refused without a log line of its own, before the disk or the cache is touched, so the
    // earlier replay stays in both.
    if (!IsUsable(document.get())) {
        return false;
    }
    std::string path;
    // Failures below are thrown to share one log line and one result. None of them reaches
    // Remember, so the cache still holds what it held before the call.
    try {
        if (!Files::DirectoryExists(EnsureDirectory())) {
            throw std::runtime_error("cannot create " + ReplaysDirectory());
        }
        const std::string text = ReplayCodec::ToJson(document.get(), true);
        // The load cap counts bytes, so the write cap does too: a file written
        // here always loads again.
        if (static_cast<std::int64_t>(text.size()) > ReplayConstants::MaxReplayFileBytes) {
            Log::Error("[ReplayStore] Write aborted \u2014 serialized replay exceeds size cap");
            return false;
        }
        path = LastMatchPath();
        const std::string temporary = path + ".tmp";
        const Platform::Engine::FileResult written = Files::WriteAllText(temporary, text);
        if (!written) {
            throw std::runtime_error(written.error);
        }
        if (State().beforeReplace && !State().beforeReplace()) {
            throw std::runtime_error("stopped before the rename");
        }
        // One rename over the old file: never a moment without a last replay.
        const Platform::Engine::FileResult moved = Files::Move(temporary, path);
        if (!moved) {
            throw std::runtime_error(moved.error);
        }
    } catch (const std::exception& failure) {
        Log::Error(std::string("[ReplayStore] Write failed: ") + failure.what());
        return false;
    }
    Remember(std::move(document), std::move(path));
    return true;
}

bool ReplayStore::IsTimelineWithinLimits(const ReplayDocument* document) {
    // Exactly the cap is allowed: with a cap of 200000, that many events pass and 200001 do not.
    return document == nullptr ||
           document->Timeline.size() <= static_cast<std::size_t>(EffectiveMaxTimelineEvents());
}

void ReplayStore::InvalidateCache() {
    Forget();
}

void ReplayStore::DeleteLast() {
    // Dropped along with the file, or LoadLast would go on answering from memory after the
    // deletion. When the deletion fails, the next load reads the file again.
    Forget();
    const std::string path = LastMatchPath();
    if (!Files::Exists(path)) {
        return;
    }
    const Platform::Engine::FileResult deleted = Files::Delete(path);
    if (!deleted) {
        Log::Warning("[ReplayStore] Delete failed: " + deleted.error);
    }
}

void ReplayStore::ResetStatics() {
    Forget();
}

void ReplayStore::SetBeforeReplaceHookForTests(std::function<bool()> hook) {
    State().beforeReplace = std::move(hook);
}

}  // namespace Hobnook::Gameplay::Replay
