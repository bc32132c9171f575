#include "app/GameToast.h"

#include "platform/engine/Log.h"

namespace Hobnook::App {

void GameToast::Show(const std::string& text, float /*seconds*/) {
    Platform::Engine::Log::Info(LogPrefix + text);
}

}  // namespace Hobnook::App
