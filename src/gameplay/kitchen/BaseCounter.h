#pragma once

#include "gameplay/kitchen/CounterBase.h"

namespace Hobnook::Gameplay::Kitchen {

// The plain worktop: it holds one item, and a held item combines with it.
class BaseCounter : public CounterBase {};

}  // namespace Hobnook::Gameplay::Kitchen
