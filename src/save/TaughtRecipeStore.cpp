/*
 * Keeps a set of recipe ids as one comma-joined string in the save. Queries decode the string
 * again through Load, and MarkTaught decodes it, adds the id and writes the whole set back. Empty
 * and seeded ids are answered before the save is read.
 */
#include "save/TaughtRecipeStore.h"

#include <algorithm>

#include "save/InvariantInteger.h"
#include "save/SaveData.h"

namespace Hobnook::Save {

namespace {

bool IsSeeded(std::string_view output) {
    return std::find(TaughtRecipeStore::SeededOutputs.begin(), TaughtRecipeStore::SeededOutputs.end(),
                     output) != TaughtRecipeStore::SeededOutputs.end();
}

}  // namespace

std::string TaughtRecipeStore::Encode(const std::vector<std::string>& outputs) {
    std::vector<std::string> sorted = outputs;
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    // Null until the first id is written, so it also tells whether a comma is due. After sorting,
    // duplicates are neighbours, and comparing with this one entry finds them.
    const std::string* lastWritten = nullptr;
    for (const std::string& output : sorted) {
        // Decode would split an id holding a comma into two.
        if (output.empty() || output.find(',') != std::string::npos) {
            continue;
        }
        if (lastWritten && *lastWritten == output) {
            continue;
        }
        if (lastWritten) {
            text.push_back(',');
        }
        text += output;
        lastWritten = &output;
    }
    return text;
}

std::set<std::string> TaughtRecipeStore::Decode(std::string_view text) {
    std::set<std::string> outputs;
    std::size_t start = 0;
    // For "a," start goes 0, 2, 3: the piece after the last comma is empty and dropped, and 3 is
    // past the size of 2.
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view piece = InvariantInteger::Trim(text.substr(start, end - start));
        if (!piece.empty()) {
            outputs.emplace(piece);
        }
        start = end + 1;
    }
    return outputs;
}

std::set<std::string> TaughtRecipeStore::Load() {
    return Decode(SaveData::GetTaughtRecipes());
}

bool TaughtRecipeStore::IsTaught(std::string_view output) {
    if (output.empty() || IsSeeded(output)) {
        return true;
    }
    return Load().contains(std::string(output));
}

bool TaughtRecipeStore::MarkTaught(std::string_view output) {
    if (output.empty() || IsSeeded(output)) {
        return false;
    }
    std::set<std::string> taught = Load();
    // The insert fails when the id is already there, and the save is then left untouched.
    if (!taught.emplace(output).second) {
        return false;
    }
    SaveData::SetTaughtRecipes(Encode({taught.begin(), taught.end()}));
    return true;
}

void TaughtRecipeStore::Clear() {
    // Seeded outputs still count as taught after this.
    SaveData::SetTaughtRecipes("");
}

}  // namespace Hobnook::Save
