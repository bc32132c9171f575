/*
 * Keeps one set of fit records in a function-local state, and finds, applies and expands them.
 * Data fills the state on first use from the resource text; Reload empties it and UseText replaces
 * it, and both raise the revision, so that a caller can compare it with a stored number. The
 * reference from Data and the pointer from Find lead into this state and must not be kept past a
 * Reload or UseText.
 */
#include "gameplay/player/cosmetics/WearablePairFit.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Vector3;

namespace {

// An empty optional means not loaded yet. A missing or unreadable text is stored as an empty file,
// so later calls do not try the load again.
struct FitState {
    std::optional<WearableFitFile> data;
    int revision = 0;
};

FitState& State() {
    static FitState state;
    return state;
}

// Whole text as a decimal integer; a sign, spaces or trailing text fail.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that does not fit, so only a stop at the end proves the
    // whole text a number: "12x" stops at the x and fails.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Writes error only on failure and does not clear it otherwise, so a caller that tests it for
// being empty must pass in an empty string.
WearableFitFile WearablePairFit::Parse(const std::string& text, std::string* error) {
    WearableFitFile file;
    std::string reason;
    const std::optional<Platform::Engine::FieldReader> reader =
        Platform::Engine::FieldReader::Parse(text, &reason);
    if (!reader) {
        if (error != nullptr) {
            *error = reason.empty() ? "not a JSON object" : reason;
        }
        return file;
    }
    file.Read(*reader);
    return file;
}

const WearableFitFile& WearablePairFit::Data() {
    FitState& state = State();
    if (!state.data) {
        const std::optional<std::string> text =
            Platform::Engine::ResourceStore::Shared().LoadText(ResourcePath);
        if (!text) {
            state.data = WearableFitFile{};
        } else {
            std::string error;
            state.data = Parse(*text, &error);
            if (!error.empty()) {
                // Cached with the empty file, so this is said once per load.
                Platform::Engine::Log::Error(std::string("[WearablePairFit] '") + ResourcePath +
                                             "' does not read, no fit records are used: " + error);
            }
        }
    }
    return *state.data;
}

void WearablePairFit::Reload() {
    State().data.reset();
    ++State().revision;
}

void WearablePairFit::UseText(const std::string& text) {
    std::string error;
    // A text that does not parse still replaces the cached records, with none, and still counts as
    // a new revision.
    State().data = Parse(text, &error);
    if (!error.empty()) {
        Platform::Engine::Log::Error("[WearablePairFit] fit text does not read, no fit records are used: " +
                                     error);
    }
    ++State().revision;
}

int WearablePairFit::Revision() {
    return State().revision;
}

const WearableFitRecord* WearablePairFit::Find(const std::string& skin, const std::string& category,
                                               const std::string& item) {
    for (const WearableFitRecord& record : Data().records) {
        if (record.skin == skin && record.category == category && record.item == item) {
            return &record;
        }
    }
    return nullptr;
}

// Works on top of the pose the item has, so it is not repeatable: a record position of 1 applied
// twice moves the item by 2. A null item or an unknown key changes nothing.
void WearablePairFit::Apply(Platform::Engine::GameObject* item, const std::string& skin,
                            const std::string& category, const std::string& id) {
    const WearableFitRecord* record = Find(skin, category, id);
    if (item == nullptr || record == nullptr) {
        return;
    }
    Platform::Engine::Transform& transform = item->GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + record->position);
    // Multiplied on the right, so the record turns the item about its own, already rotated axes.
    transform.SetLocalRotation(transform.LocalRotation() *
                               Platform::Engine::Quaternion::Euler(record->rotation));
    transform.SetLocalScale(Vector3::Scale(transform.LocalScale(), record->scale));
}

void WearablePairFit::AddTriangles(std::set<int>& triangles, const WearableTriangleMask& mask, int limit) {
    for (const int triangle : mask.triangles) {
        if (triangle < limit) {
            triangles.insert(triangle);
        }
    }
    std::string_view rest = mask.ranges;
    // Takes one entry off the front each round: "0-2,7" gives "0-2" and leaves "7", then gives "7"
    // and leaves nothing. Without a comma, substr up to npos takes all the rest.
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const size_t dash = entry.find('-');
        if (dash == std::string_view::npos) {
            const std::optional<int> single = ParseInt(entry);
            if (single && *single < limit) {
                triangles.insert(*single);
            }
            continue;
        }
        const std::optional<int> first = ParseInt(entry.substr(0, dash));
        const std::optional<int> last = ParseInt(entry.substr(dash + 1));
        if (!first || !last) {
            continue;  // also a negative number: nothing before its "-"
        }
        // The end is cut to the last valid number before the loop: "10-2147483647" with limit 12
        // ends at 11 and adds 10 and 11. A reversed range such as "5-3" starts past its end and
        // adds nothing.
        const long long end = std::min<long long>(*last, static_cast<long long>(limit) - 1);
        for (long long k = *first; k <= end; ++k) {  // wide: a range may end at the largest int
            triangles.insert(static_cast<int>(k));
        }
    }
}

}  // namespace Hobnook::Gameplay::Player
