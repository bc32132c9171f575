/*
 * Keeps two process-wide callbacks and forwards to them, answering with a fixed refusal text while
 * the needed one is unset.
 */
#include "ui/screens/lobby/LobbyCustomMapHooks.h"

#include <utility>

namespace HN::UI::Screens {

using Platform::Async::Task;

void LobbyCustomMapHooks::Install(VerifyMayHost verify, PlayById play) {
    _verify = std::move(verify);
    _play = std::move(play);
}

void LobbyCustomMapHooks::ResetStatics() {
    _verify = nullptr;
    _play = nullptr;
}

bool LobbyCustomMapHooks::IsInstalled() { return _verify != nullptr && _play != nullptr; }

Task<std::string> LobbyCustomMapHooks::VerifyMayHostAsync(std::string mapId, std::function<bool()> cancelled) {
    if (!_verify) {
        co_return std::string(NoHostCheck);
    }
    // The copy lives in the coroutine frame, so Install or ResetStatics during the wait cannot
    // destroy the callable while its task still uses what it captured.
    const VerifyMayHost verify = _verify;
    co_return co_await verify(std::move(mapId), std::move(cancelled));
}

Task<std::optional<std::string>> LobbyCustomMapHooks::PlayByIdAsync(PlayRequest request) {
    if (!_play) {
        co_return std::optional<std::string>(NoLauncher);
    }
    const PlayById play = _play;
    co_return co_await play(std::move(request));
}

}  // namespace HN::UI::Screens
