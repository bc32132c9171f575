/*
 * Decides ownership of the shared loading overlay by comparing what was current before and after
 * the spawn.
 */
#include "ui/screens/shop/OwnedLoadingOverlay.h"

#include "ads/flow/ShopWatchAdOperation.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"

namespace HN::UI::Screens {

using Hobnook::Config::ShopWatchAdOperation;
using Hobnook::Core::Utils;
using Platform::Engine::GameObject;

void OwnedLoadingOverlay::Show() {
    // Read before spawning, because afterwards an overlay that was already up looks the same as a
    // new one.
    GameObject* before = Utils::CurrentLoadingScene();
    GameObject* spawned = Utils::SpawnLoadingScene();
    if (ShopWatchAdOperation::DidCreateLoading(before, spawned, Utils::CurrentLoadingScene())) {
        _owned = spawned;
    }
}

void OwnedLoadingOverlay::Release() {
    if (ShopWatchAdOperation::CanReleaseLoading(_owned.Get(), Utils::CurrentLoadingScene())) {
        Utils::DestroyLoadingScene();
    }
    // Cleared even when another overlay is current, so a second Release has nothing left to take
    // down.
    _owned = nullptr;
}

bool OwnedLoadingOverlay::Owns() const { return _owned.Get() != nullptr; }

}  // namespace HN::UI::Screens
