#pragma once

#include "ui/screens/hud/IHudEmoteSource.h"

namespace HN::UI::Screens {

// The game's nine emotes for the HUD's picker: the emote catalogue's ids and
// keys, and each emote's frames from its packaged sprite sheet.
class CatalogHudEmoteSource : public IHudEmoteSource {
public:
    static const CatalogHudEmoteSource& Shared();

    int Count() const override;
    std::string Key(int emoteId) const override;
    Frames LoadFrames(int emoteId) const override;
};

}  // namespace HN::UI::Screens
