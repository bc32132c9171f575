#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AreaDeclaration.h"

namespace Hobnook::LayerCheck {

// A pattern over area folders (paths below src/): "core" is that folder
// only, "gameplay/**" is the folder and everything below it, "**" is any area.
// Tools areas ("tools/devserver") match only "**".
struct FolderPattern {
    std::string text;

    bool Matches(std::string_view folder) const;
};

// An include that must never be made: from an area matching `from` to one
// matching `to`, unless the target also matches one of `except`, the including
// area matches one of `exceptFrom` (the layers above the target, for a pair
// drawn from "**") or the include names one of the headers in `exceptHeaders`
// ("gameplay/presentation/feel/FeelMotionMath.h").
struct ForbiddenPair {
    FolderPattern from;
    FolderPattern to;
    std::vector<FolderPattern> except;
    std::string why;
    std::vector<std::string> exceptHeaders;
    std::vector<FolderPattern> exceptFrom;

    bool Forbids(std::string_view fromFolder, std::string_view toFolder, std::string_view header) const;
    // "platform/** -> ** (except platform/**)" or "** (but app/**) -> scenes/**",
    // the form a report names it by.
    std::string Describe() const;
};

// Whether one #include crosses the layers the right way. An include may always
// name its own area; else it must make none of the forbidden pairs, whatever is
// declared, and name an area in its DEPENDS (or, from a test or benchmark file, in
// its TEST_DEPENDS) or, from a game area, any platform area.
class LayerRules {
public:
    // The project's table of forbidden pairs.
    static const std::vector<ForbiddenPair>& ForbiddenPairs();

    static bool IsPlatform(std::string_view folder);
    // *Test.cpp, *Bench.cpp and the test-only helpers beside them (a name
    // holding "Test" or starting with "Fake"), which build into the test binary.
    static bool IsTestFile(std::string_view fileName);

    // None when the include of header (its path below src/) is allowed; else
    // the reason, naming the pair.
    static std::optional<std::string> Judge(const AreaDeclaration& from, const AreaDeclaration& to,
                                            std::string_view header, bool fromTestFile);
    static std::optional<std::string> Judge(const AreaDeclaration& from, const AreaDeclaration& to,
                                            std::string_view header, bool fromTestFile,
                                            std::span<const ForbiddenPair> pairs);
};

}  // namespace Hobnook::LayerCheck
