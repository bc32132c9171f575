#pragma once
#include "gameplay/kitchen/KitchenLayers.h"
