#include "gameplay/player/PlayerController.h"
#include "gameplay/match/MatchAssembly.h"
