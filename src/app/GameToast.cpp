#include "app/GameToast.h"

#include "core/Utils.h"

namespace Hobnook::App {

void GameToast::Show(const std::string& text, float seconds) {
    // Utils shows it through the installed overlay, or logs it when none is.
    Core::Utils::SpawnNotification(text, seconds);
}

}  // namespace Hobnook::App
