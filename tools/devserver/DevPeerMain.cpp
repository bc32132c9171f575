/*
 * Runs one peer from the command line and turns the outcome into the exit code: 0 for a whole
 * round, 1 for a failed one, 2 for bad arguments.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "DevPeer.h"

using namespace Hobnook::DevServer;

int main(int argc, char** argv) {
    const ParsedDevPeerOptions parsed = DevPeerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Options) {
        std::fprintf(stderr,
                     "hobnook-devpeer: %s\nusage: hobnook-devpeer --port=N --lobby=ID --device=KEY "
                     "[--socket=NAME] [--limit=SECONDS]\n",
                     parsed.Error.c_str());
        return 2;
    }
    try {
        // Progress goes to stdout and errors to stderr, so a reader of the progress lines gets
        // nothing else.
        DevPeer peer(*parsed.Options, stdout);
        if (!peer.Run()) {
            std::fprintf(stderr, "hobnook-devpeer: %s\n", peer.Error().c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "hobnook-devpeer: %s\n", failure.what());
        return 1;
    }
}
