/*
 * Decides which skin ids may become part of a resource path and builds the names a model is looked
 * up under. HasSafeCharacters is the gate: both path builders call it first and return nothing
 * usable when it fails, and IsWellFormed adds the demand for two non-empty parts. Lookup names use
 * lower-cased parts split at the first dot, except for one last candidate that keeps the id's own
 * case.
 */
#include "gameplay/player/appearance/SkinIdRules.h"

#include <algorithm>
#include <cctype>

namespace Hobnook::Gameplay::Player {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsSafeCharacter(unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.'; }

struct Parts {
    std::string character;
    std::string variant;
};

// Split at the first dot; without one (or with only a leading one) the whole
// id is the character and the variant is the default.
Parts SplitForPaths(const std::string& skinId) {
    const size_t dot = skinId.find('.');
    if (dot == std::string::npos || dot == 0) {
        return {Lower(skinId), SkinIdRules::DefaultVariant};
    }
    return {Lower(skinId.substr(0, dot)), Lower(skinId.substr(dot + 1))};
}

// Keeps the first position of a repeated path, since the order of the list is the order of lookup.
void AddOnce(std::vector<std::string>& paths, std::string path) {
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
        paths.push_back(std::move(path));
    }
}

}  // namespace

std::string SkinIdRules::NormalizeId(const std::string& skinId) {
    // Only the dot's position is examined, not the characters: "d" becomes "d.default", and
    // ".duck" becomes ".duck.default" because its leading dot does not count.
    if (skinId.size() < 2 || skinId.find('.', 1) == std::string::npos) {
        return skinId + "." + DefaultVariant;
    }
    return skinId;
}

bool SkinIdRules::HasSafeCharacters(const std::string& skinId) {
    if (skinId.empty() || skinId.size() > MaxLength || skinId.front() == '.') {
        return false;
    }
    // Single dots pass the character test below, so a run of them has to be refused separately.
    if (skinId.find("..") != std::string::npos) {
        return false;
    }
    return std::all_of(skinId.begin(), skinId.end(), [](unsigned char c) { return IsSafeCharacter(c); });
}

bool SkinIdRules::IsWellFormed(const std::string& skinId) {
    if (!HasSafeCharacters(skinId)) {
        return false;
    }
    const size_t dot = skinId.find('.');
    // The last test catches what the first dot cannot: "duck.tripo." has text after its first dot
    // but still ends in one.
    return dot != std::string::npos && dot > 0 && dot + 1 < skinId.size() && skinId.back() != '.';
}

std::vector<std::string> SkinIdRules::ModelTemplatePaths(const std::string& skinId) {
    std::vector<std::string> paths;
    if (!HasSafeCharacters(skinId)) {
        return paths;
    }
    const Parts parts = SplitForPaths(skinId);
    if (parts.variant == DefaultVariant) {
        AddOnce(paths, "Characters/" + parts.character + "_default");
    }
    AddOnce(paths, "Characters/" + parts.character + "_" + parts.variant);
    AddOnce(paths, "Characters/" + parts.character);
    // Replaces each dot and keeps the case: "duck.tripo.v2" adds "Characters/duck_tripo_v2" here,
    // after "Characters/duck_tripo.v2" and "Characters/duck". For "duck.default" the result is
    // already listed and is dropped.
    std::string underscored = skinId;
    std::replace(underscored.begin(), underscored.end(), '.', '_');
    AddOnce(paths, "Characters/" + underscored);
    return paths;
}

std::string SkinIdRules::PlacedModelName(const std::string& skinId) {
    if (!HasSafeCharacters(skinId)) {
        return {};
    }
    const Parts parts = SplitForPaths(skinId);
    return parts.character + "_" + parts.variant;
}

}  // namespace Hobnook::Gameplay::Player
