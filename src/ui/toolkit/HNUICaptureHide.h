#pragma once

#include "platform/engine/Component.h"

namespace HN::UI {

// Marks a node that screen captures leave out; it carries no behaviour.
class HNUICaptureHide : public Platform::Engine::Component {};

}  // namespace HN::UI
