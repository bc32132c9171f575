#pragma once

#include "scenes/LobbySceneBootstrap.h"
