#pragma once

namespace Hobnook::Backend {

// The only frame the push client sends; the gateway answers with a "pong".
class PushPingFrame {
public:
    static constexpr const char* Text = R"({"action":"message","data":{"function":"ping","params":{}}})";
};

}  // namespace Hobnook::Backend
