// hobnook: the game, headless.

#include "app/LaunchOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using Hobnook::App::LaunchOptionsParser;
    using Hobnook::App::LaunchParseResult;

    const std::vector<std::string> args(argv + 1, argv + argc);
    const LaunchParseResult parsed = LaunchOptionsParser::Parse(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "hobnook: %s\n%s", parsed.error.c_str(), LaunchOptionsParser::Usage().c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::printf("%s", LaunchOptionsParser::Usage().c_str());
        return 0;
    }
    std::printf("hobnook: booted, nothing to play yet\n");
    return 0;
}
