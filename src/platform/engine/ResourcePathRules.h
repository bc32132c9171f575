#pragma once

#include <string_view>

namespace Platform::Engine {

// Which resource paths the store accepts. Some paths are built from data a peer
// or a download supplied (skin ids, item ids), so a path must not be able to
// leave the resource folder: no ".." segment, no absolute path, no backslash
// (another separator), no NUL, nothing empty.
class ResourcePathRules {
public:
    static bool IsAllowed(std::string_view path);
};

}  // namespace Platform::Engine
