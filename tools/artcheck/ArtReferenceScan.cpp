/*
 * Finds quoted art paths in source or data text and tells which file under a resource root each
 * one stands for. Scan pulls out the literals, drops those that are only part of a path, and lists
 * possible file names by folder prefix. Resolve then takes the first of these names that exists on
 * disk. The two file filters decide by name alone and open nothing.
 */
#include "ArtReferenceScan.h"

#include <array>
#include <cctype>

namespace Hobnook::Tools {

namespace {

// The order is the order of preference: with both a .png and a .jpg present, Resolve returns the
// .png.
constexpr std::array<const char*, 3> PictureExtensions{".png", ".jpg", ".jpeg"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The nearest character before position that is not blank; '\0' at the start.
char PreviousSolid(std::string_view text, std::size_t position) {
    // Stepping back before reading leaves out the character at position itself, here the opening
    // quote.
    while (position > 0) {
        --position;
        // The cast is needed because isspace is undefined for negative values, which plain char
        // can hold for non-ASCII bytes.
        if (std::isspace(static_cast<unsigned char>(text[position])) == 0) {
            return text[position];
        }
    }
    return '\0';
}

// The nearest character after position that is neither blank nor a closing parenthesis, so a
// literal wrapped in a call ("std::string(...) + rest") still counts as one piece.
char NextSolid(std::string_view text, std::size_t position) {
    for (; position < text.size(); ++position) {
        if (std::isspace(static_cast<unsigned char>(text[position])) == 0 && text[position] != ')') {
            return text[position];
        }
    }
    return '\0';
}

// A literal that is a whole path rather than a pattern, a prefix or prose about paths.
bool IsWholePath(std::string_view literal) {
    if (literal.empty() || literal.back() == '/') {
        return false;
    }
    for (const std::string_view marker : {"{", "}", "%", "<", ">", "...", "\\"}) {
        if (literal.find(marker) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// Paths are written without an extension, so it is added here. Textures/Coin becomes
// UI/Textures/Coin with each picture extension. The first matching branch wins, so a path under
// UI/Textures/ counts as a picture even with /Materials/ further in. Other paths give an empty
// list, and Scan drops them.
std::vector<std::string> Candidates(std::string_view path) {
    std::vector<std::string> candidates;
    const auto pictures = [&candidates](const std::string& base) {
        for (const char* extension : PictureExtensions) {
            candidates.push_back(base + extension);
        }
    };
    if (StartsWith(path, "Textures/")) {
        pictures("UI/" + std::string(path));
    } else if (StartsWith(path, "UI/Textures/") || StartsWith(path, "Feel/")) {
        pictures(std::string(path));
    } else if (StartsWith(path, "Shaders/")) {
        candidates.push_back(std::string(path) + ".shader");
    } else if (StartsWith(path, "Materials/") || path.find("/Materials/") != std::string_view::npos) {
        candidates.push_back(std::string(path) + ".json");
    }
    return candidates;
}

}  // namespace

std::vector<ArtReferenceScan::Reference> ArtReferenceScan::Scan(std::string_view text) {
    std::vector<Reference> found;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const std::size_t open = i;
        std::size_t close = open + 1;
        bool escaped = false;
        while (close < text.size() && text[close] != '\n' && (escaped || text[close] != '"')) {
            // An escaped quote does not end the literal. The flag clears after one character, so
            // in a pair of backslashes the second escapes nothing and a quote after it closes.
            escaped = !escaped && text[close] == '\\';
            ++close;
        }
        // A quote left open at the line's end gives no literal; scanning goes on from the line
        // break, so the next line is read afresh.
        if (close >= text.size() || text[close] != '"') {
            i = close;
            continue;
        }
        const std::string_view literal = text.substr(open + 1, close - open - 1);
        // A literal joined with + on either side is only a piece of a path and could not be found
        // on disk.
        const bool concatenated = PreviousSolid(text, open) == '+' || NextSolid(text, close + 1) == '+';
        if (!concatenated && IsWholePath(literal)) {
            std::vector<std::string> candidates = Candidates(literal);
            if (!candidates.empty()) {
                found.push_back(Reference{std::string(literal), std::move(candidates)});
            }
        }
        // Going past the closing quote keeps it from being read as the next opening one.
        i = close + 1;
    }
    return found;
}

std::string ArtReferenceScan::Resolve(const Reference& reference, const std::filesystem::path& resourceRoot) {
    for (const std::string& candidate : reference.candidates) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not found.
        std::error_code error;
        if (std::filesystem::is_regular_file(resourceRoot / candidate, error)) {
            return candidate;
        }
    }
    return {};
}

bool ArtReferenceScan::IsScannedSource(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string extension = file.extension().string();
    if (extension != ".cpp" && extension != ".h") {
        return false;
    }
    // The markers match anywhere in the file name but not in its folders, so FakeWallet.h is left
    // out while a plain name in a folder called Fake is scanned.
    for (const std::string_view marker :
         {"Test.cpp", "Fake", "TestRig", "TestScene", "TestWorld", "Fixture", "Bench.cpp", "Fuzz.cpp"}) {
        if (name.find(marker) != std::string::npos) {
            return false;
        }
    }
    return true;
}

bool ArtReferenceScan::IsScannedData(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".json" || extension == ".txt";
}

}  // namespace Hobnook::Tools
