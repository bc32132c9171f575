#include "platform/physics/LayerTable.h"

#include <string>

#include "gameplay/kitchen/KitchenLayers.h"
