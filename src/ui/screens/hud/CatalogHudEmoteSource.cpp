/*
 * Adapts the static emote catalogue and sheet loader to the interface the HUD picker reads,
 * keeping no state of its own.
 */
#include "ui/screens/hud/CatalogHudEmoteSource.h"

#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteSheet.h"

namespace HN::UI::Screens {

namespace Emotes = Hobnook::Gameplay::Emotes;

// Built on the first call and kept until the program ends, so the reference may be stored.
const CatalogHudEmoteSource& CatalogHudEmoteSource::Shared() {
    static const CatalogHudEmoteSource shared;
    return shared;
}

int CatalogHudEmoteSource::Count() const {
    return Emotes::EmoteCatalog::Count;
}

// An id outside the catalogue gives an empty key.
std::string CatalogHudEmoteSource::Key(int emoteId) const {
    return Emotes::EmoteCatalog::IsValid(emoteId) ? Emotes::EmoteCatalog::Get(emoteId).Key : std::string();
}

IHudEmoteSource::Frames CatalogHudEmoteSource::LoadFrames(int emoteId) const {
    return Emotes::EmoteSheet::LoadFrames(emoteId);
}

}  // namespace HN::UI::Screens
