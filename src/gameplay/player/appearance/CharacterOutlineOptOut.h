#pragma once

#include "platform/engine/Component.h"

namespace Hobnook::Gameplay::Player {

// Marks a part of a model (or the model) that must not get the character outline.
class CharacterOutlineOptOut : public Platform::Engine::Component {};

}  // namespace Hobnook::Gameplay::Player
