/*
 * Walks a source text once, line by line, and collects the quoted paths of its #include directives
 * with their line numbers. It is no preprocessor: #if is not evaluated, so the includes of both
 * branches are listed. The one state carried between lines, besides the count, is whether a block
 * comment is still open.
 */
#include "IncludeScanner.h"

namespace Hobnook::LayerCheck {
namespace {

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::vector<QuotedInclude> IncludeScanner::Scan(std::string_view text) {
    std::vector<QuotedInclude> includes;
    bool inBlockComment = false;
    int lineNumber = 0;
    std::size_t position = 0;
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            // The last line may lack its newline; ending it at size() puts position at size() + 1,
            // which ends the loop.
            end = text.size();
        }
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;

        if (inBlockComment) {
            const std::size_t close = line.find("*/");
            if (close == std::string_view::npos) {
                continue;
            }
            inBlockComment = false;
            // The rest of the line stays in play: it may hold a directive or open the next block
            // comment.
            line.remove_prefix(close + 2);
        }
        line = TrimLeft(line);
        if (line.substr(0, 2) == "/*" && line.find("*/", 2) == std::string_view::npos) {
            inBlockComment = true;
            continue;
        }
        if (line.empty() || line.front() != '#') {
            continue;
        }
        line = TrimLeft(line.substr(1));
        constexpr std::string_view Include = "include";
        if (line.substr(0, Include.size()) != Include) {
            continue;
        }
        line = TrimLeft(line.substr(Include.size()));
        if (line.empty() || line.front() != '"') {
            continue;
        }
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) {
            continue;
        }
        // For "core/Loc.h" the closing quote is at 11, so the 10 characters from 1 on are the
        // path.
        includes.push_back({lineNumber, std::string(line.substr(1, close - 1))});
    }
    return includes;
}

}  // namespace Hobnook::LayerCheck
