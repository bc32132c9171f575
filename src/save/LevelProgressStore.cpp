/*
 * Keeps two lists as text in the save, the best stars per level and the clears still waiting to be
 * accepted, and turns them into maps for each call. A change loads the whole list, edits the map
 * and writes the full text back, and the recording, merging and queueing calls skip the write when
 * nothing improves. Both lists are read through DecodePair, so a malformed piece is dropped on
 * reading and disappears from the save at the next write.
 */
#include "save/LevelProgressStore.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "save/InvariantInteger.h"
#include "save/SaveData.h"

namespace Hobnook::Save {

namespace {

// Splits at the first colon only, so "1:2:3" leaves "2:3" as the stars, which is no number, and
// the piece is rejected. Requiring both values to be at least 1 lets callers use 0 for "none".
std::optional<std::pair<int, int>> DecodePair(std::string_view piece) {
    const std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon == piece.size() - 1) {
        return std::nullopt;
    }
    const std::optional<int> level = InvariantInteger::TryParse(piece.substr(0, colon));
    const std::optional<int> stars = InvariantInteger::TryParse(piece.substr(colon + 1));
    if (!level || !stars || *level < 1 || *stars < 1) {
        return std::nullopt;
    }
    return std::pair{*level, *stars};
}

// (level, uid) to stars. Stored as "level:stars" for a clear without an
// account and "level:stars:uid" for one with it, so a queue written before
// clears carried their account reads as it did.
using PendingMap = std::map<std::pair<int, std::string>, int>;

// Cuts the uid off at the second colon and leaves "level:stars" for DecodePair. "4:1:bob" gives
// level 4, 1 star, uid "bob"; "2:1:" is rejected, since an empty uid is written without its colon.
std::optional<std::pair<PendingMap::key_type, int>> DecodePendingPiece(std::string_view piece) {
    const std::size_t first = piece.find(':');
    // When there is no first colon, npos is passed on as it is; npos + 1 would wrap to 0 and
    // search from the beginning again.
    const std::size_t second = first == std::string_view::npos ? first : piece.find(':', first + 1);
    std::string uid;
    if (second != std::string_view::npos) {
        uid = std::string(piece.substr(second + 1));
        piece = piece.substr(0, second);
        if (uid.empty()) {
            return std::nullopt;
        }
    }
    const std::optional<std::pair<int, int>> pair = DecodePair(piece);
    if (!pair) {
        return std::nullopt;
    }
    return std::pair{PendingMap::key_type{pair->first, std::move(uid)}, pair->second};
}

PendingMap LoadPendingMap() {
    PendingMap pending;
    const std::string text = SaveData::GetPendingLevelResults();
    // The pieces are views into text, so text has to stay alive and unchanged through the loop.
    const std::string_view view = text;
    std::size_t start = 0;
    // After the last piece start becomes size + 1, which ends the loop. Empty text yields one
    // empty piece, which is rejected.
    while (start <= view.size()) {
        std::size_t end = view.find(',', start);
        if (end == std::string_view::npos) {
            end = view.size();
        }
        if (auto entry = DecodePendingPiece(view.substr(start, end - start))) {
            // A new key starts at 0 stars, so the first valid entry always wins over it and a
            // repeated one keeps the larger value.
            int& stars = pending[entry->first];
            stars = std::max(stars, entry->second);
        }
        start = end + 1;
    }
    return pending;
}

void StorePendingMap(const PendingMap& pending) {
    std::string text;
    // The map orders by level and then uid, with the empty uid first, giving text such as
    // "3:1,3:2:alice".
    for (const auto& [key, stars] : pending) {
        if (!text.empty()) {
            text.push_back(',');
        }
        text += std::to_string(key.first);
        text.push_back(':');
        text += std::to_string(stars);
        if (!key.second.empty()) {
            text.push_back(':');
            text += key.second;
        }
    }
    SaveData::SetPendingLevelResults(text);
}

// A uid the queue's text can hold: no separator of its own.
bool IsStorableUid(std::string_view uid) {
    // A comma would split the entry in two when read back. A colon does no harm, because
    // everything after the second colon is taken as the uid.
    return uid.find(',') == std::string_view::npos;
}

}  // namespace

std::string LevelProgressStore::Encode(const LevelStarMap& levels) {
    std::string text;
    for (const auto& [level, stars] : levels) {
        if (!text.empty()) {
            text.push_back(',');
        }
        text += std::to_string(level);
        text.push_back(':');
        text += std::to_string(stars);
    }
    return text;
}

LevelStarMap LevelProgressStore::Decode(std::string_view text) {
    LevelStarMap levels;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (const std::optional<std::pair<int, int>> pair = DecodePair(text.substr(start, end - start))) {
            int& stars = levels[pair->first];
            stars = std::max(stars, pair->second);
        }
        start = end + 1;
    }
    return levels;
}

bool LevelProgressStore::MergeBest(LevelStarMap& target, const LevelStarMap& incoming) {
    bool changed = false;
    for (const auto& [level, stars] : incoming) {
        // Decode would drop such entries, so they are kept out of the target and do not count as a
        // change.
        if (level < 1 || stars < 1) {
            continue;
        }
        const auto found = target.find(level);
        if (found != target.end() && found->second >= stars) {
            continue;
        }
        target[level] = stars;
        changed = true;
    }
    return changed;
}

LevelStarMap LevelProgressStore::LoadStars() {
    return Decode(SaveData::GetLevelStars());
}

int LevelProgressStore::GetStars(int level) {
    if (level < 1) {
        return 0;
    }
    const LevelStarMap stars = LoadStars();
    const auto found = stars.find(level);
    return found == stars.end() ? 0 : found->second;
}

int LevelProgressStore::GetHighestClearedStoryLevel() {
    int highest = 0;
    for (const auto& [level, stars] : LoadStars()) {
        if (stars >= 1) {
            highest = std::max(highest, level);
        }
    }
    return highest;
}

// Returns before the write unless the stars beat the stored ones, so replaying a level with an
// equal result leaves the save alone. There is no upper limit on the stars.
bool LevelProgressStore::RecordStars(int level, int stars) {
    if (level <= 0 || stars <= 0) {
        return false;
    }
    LevelStarMap best = LoadStars();
    const auto found = best.find(level);
    if (found != best.end() && found->second >= stars) {
        return false;
    }
    best[level] = stars;
    SaveData::SetLevelStars(Encode(best));
    return true;
}

void LevelProgressStore::MergeFromServer(const LevelStarMap& serverStars) {
    if (serverStars.empty()) {
        return;
    }
    LevelStarMap best = LoadStars();
    if (MergeBest(best, serverStars)) {
        SaveData::SetLevelStars(Encode(best));
    }
}

LevelStarMap LevelProgressStore::LoadPending() {
    LevelStarMap levels;
    // Folds the accounts together: "3:1,3:2:alice" becomes level 3 with 2 stars.
    for (const auto& [key, stars] : LoadPendingMap()) {
        int& best = levels[key.first];
        best = std::max(best, stars);
    }
    return levels;
}

// Matches level and uid exactly; a clear queued without an account is not counted for a named one.
int LevelProgressStore::PendingStars(int level, std::string_view uid) {
    const PendingMap pending = LoadPendingMap();
    const auto found = pending.find({level, std::string(uid)});
    return found == pending.end() ? 0 : found->second;
}

void LevelProgressStore::EnqueuePending(int level, int stars, std::string_view uid) {
    if (level < 1 || stars < 1 || !IsStorableUid(uid)) {
        return;
    }
    PendingMap pending = LoadPendingMap();
    // A missing entry is created with 0, below any accepted stars, so a first clear is always
    // stored.
    int& queued = pending[{level, std::string(uid)}];
    if (queued >= stars) {
        return;
    }
    queued = stars;
    StorePendingMap(pending);
}

std::vector<std::pair<int, int>> LevelProgressStore::PendingSnapshot() {
    const LevelStarMap pending = LoadPending();
    return {pending.begin(), pending.end()};
}

// One level can appear twice, first the clear without an account and then the account's own, since
// they are separate entries.
std::vector<LevelProgressStore::PendingResult> LevelProgressStore::PendingFor(std::string_view uid) {
    std::vector<PendingResult> results;
    for (const auto& [key, stars] : LoadPendingMap()) {
        if (key.second.empty() || key.second == uid) {
            results.push_back(PendingResult{key.second, key.first, stars});
        }
    }
    return results;
}

// Removes the one entry with exactly this level and uid. To resolve a result from PendingFor, pass
// its own uid, which is empty for a clear without an account, not the uid of whoever sent it.
void LevelProgressStore::ResolvePending(int level, std::string_view uid) {
    PendingMap pending = LoadPendingMap();
    if (pending.erase({level, std::string(uid)}) == 0) {
        return;
    }
    StorePendingMap(pending);
}

bool LevelProgressStore::HasPending() {
    return !LoadPending().empty();
}

void LevelProgressStore::Clear() {
    SaveData::SetLevelStars("");
    SaveData::SetPendingLevelResults("");
}

}  // namespace Hobnook::Save
