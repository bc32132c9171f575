#include "save/LevelProgressStore.h"

#include <optional>

#include "save/InvariantInteger.h"
#include "save/SaveData.h"

namespace Hobnook::Save {

namespace {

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
    return Decode(SaveData::GetPendingLevelResults());
}

void LevelProgressStore::EnqueuePending(int level, int stars) {
    if (level < 1 || stars < 1) {
        return;
    }
    LevelStarMap pending = LoadPending();
    const auto found = pending.find(level);
    if (found != pending.end() && found->second >= stars) {
        return;
    }
    pending[level] = stars;
    SaveData::SetPendingLevelResults(Encode(pending));
}

std::vector<std::pair<int, int>> LevelProgressStore::PendingSnapshot() {
    const LevelStarMap pending = LoadPending();
    return {pending.begin(), pending.end()};
}

void LevelProgressStore::ResolvePending(int level) {
    LevelStarMap pending = LoadPending();
    if (pending.erase(level) == 0) {
        return;
    }
    SaveData::SetPendingLevelResults(Encode(pending));
}

bool LevelProgressStore::HasPending() {
    return !LoadPending().empty();
}

void LevelProgressStore::Clear() {
    SaveData::SetLevelStars("");
    SaveData::SetPendingLevelResults("");
}

}  // namespace Hobnook::Save
