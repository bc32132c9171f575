#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Save {

// Tells apart several copies of the game running side by side on one
// development machine, so that each keeps its own save file. The id comes from
// the "-hnInstance=" switch or from the folder of an editor virtual player; a
// normal install has none.
class LocalInstance {
public:
    static constexpr std::string_view InstanceArgPrefix = "-hnInstance=";
    static constexpr std::string_view VirtualPlayerSegment = "/Library/VP/";

    // The process facts the id is worked out from; the engine's command line
    // and resource folder when never configured.
    static void Configure(std::vector<std::string> arguments, std::string appDataPath);
    static void ResetStatics();

    // Resolved on first use, then fixed for the run.
    static std::string Id();
    static bool IsIsolated() { return !Id().empty(); }
    static bool IsVirtualPlayer();
    // Empty when there is no id, else "_" and the id.
    static std::string FileSuffix();

    static std::string Resolve(const std::vector<std::string>& arguments, std::string_view appDataPath);
    static bool IsVirtualPlayerPath(std::string_view appDataPath);
    static std::string SuffixFor(std::string_view id);
    // Keeps letters and digits of any script, "_" and "-"; drops the rest.
    static std::string Sanitize(std::string_view text);
};

}  // namespace Hobnook::Save
