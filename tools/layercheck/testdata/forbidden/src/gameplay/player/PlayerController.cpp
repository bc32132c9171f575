#include "PlayerController.h"
#include "gameplay/kitchen/KitchenLayers.h"
/*
#include "gameplay/match/MatchAssembly.h"
*/
#include "gameplay/match/MatchAssembly.h"
