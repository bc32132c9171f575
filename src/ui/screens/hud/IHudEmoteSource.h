#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform::Render {
class Sprite;
}

namespace HN::UI::Screens {

// The emotes the HUD's emote button offers: ids 0 .. Count() - 1, each with
// its key and its animation frames (possibly none). The game's emote
// catalogue is the one in play (CatalogHudEmoteSource); tests give their own.
class IHudEmoteSource {
public:
    using Frames = std::vector<std::shared_ptr<Platform::Render::Sprite>>;

    virtual ~IHudEmoteSource() = default;
    virtual int Count() const = 0;
    virtual std::string Key(int emoteId) const = 0;
    virtual Frames LoadFrames(int emoteId) const = 0;
};

}  // namespace HN::UI::Screens
