/*
 * Reads an area's name and dependencies from the hobnook_area call in a CMake text. Parse blanks
 * the comments, cuts out the text between the call's parentheses, splits it into words and sorts
 * them by the keyword they follow.
 */
#include "AreaDeclaration.h"

#include <cctype>

namespace Hobnook::LayerCheck {
namespace {

// The text with every "# ..." comment blanked, so a commented-out area name is
// never read as a dependency.
std::string WithoutComments(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool inComment = false;
    for (char c : text) {
        if (c == '\n') {
            inComment = false;
        } else if (c == '#') {
            inComment = true;
        }
        result.push_back(inComment ? ' ' : c);
    }
    return result;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string current;
    for (char c : text) {
        // isspace is undefined for negative values other than EOF, so a char that may be signed is
        // converted first.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!current.empty()) {
                words.push_back(current);
                current.clear();
            }
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        words.push_back(current);
    }
    return words;
}

}  // namespace

std::optional<AreaDeclaration> AreaDeclarationReader::Parse(std::string_view cmakeText, std::string folder) {
    const std::string text = WithoutComments(cmakeText);
    constexpr std::string_view Call = "hobnook_area(";
    // Only the first call counts, and its arguments end at the first closing parenthesis. With
    // comments already blanked, a parenthesis inside one cannot end them early.
    const std::size_t start = text.find(Call);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t argsBegin = start + Call.size();
    const std::size_t argsEnd = text.find(')', argsBegin);
    if (argsEnd == std::string::npos) {
        return std::nullopt;
    }
    const std::vector<std::string> words =
        Words(std::string_view(text).substr(argsBegin, argsEnd - argsBegin));
    if (words.empty()) {
        return std::nullopt;
    }

    AreaDeclaration area;
    area.name = words.front();
    area.folder = std::move(folder);
    std::vector<std::string>* list = nullptr;
    // Each keyword decides where the words after it go. "game DEPENDS base LIBS zlib TEST_DEPENDS
    // mock" puts base in depends and mock in testDepends and drops zlib; words before the first
    // keyword are dropped too.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "DEPENDS") {
            list = &area.depends;
        } else if (word == "TEST_DEPENDS") {
            list = &area.testDepends;
        } else if (word == "LIBS" || word == "DEV_TOOLS" || word == "SUBFOLDERS") {
            list = nullptr;  // targets, file names and the area's own folders, not areas
        } else if (list != nullptr) {
            list->push_back(word);
        }
    }
    return area;
}

}  // namespace Hobnook::LayerCheck
