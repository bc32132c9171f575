/*
 * Forwards each kind of log line to the matching Core::Utils function, adding the shared tag to
 * every one.
 */
#include "backend/LambdaLog.h"

#include "core/Utils.h"

namespace Hobnook::Backend {

void LambdaLog::Error(std::string_view text) {
    Core::Utils::ServerErrorLog(text, Tag);
}

void LambdaLog::Green(std::string_view text) {
    Core::Utils::GreenLog(text, Tag);
}

void LambdaLog::Attention(std::string_view text) {
    Core::Utils::AttentionLog(text, Tag);
}

}  // namespace Hobnook::Backend
