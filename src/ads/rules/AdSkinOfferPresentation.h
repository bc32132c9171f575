#pragma once

namespace Hobnook::Config {

// How the main menu shows the free-skin ad offer: not at all, dimmed until enough levels are
// cleared, or ready to watch.
enum class AdSkinOfferPresentation : int { Hidden = 0, Locked = 1, Ready = 2 };

}  // namespace Hobnook::Config
