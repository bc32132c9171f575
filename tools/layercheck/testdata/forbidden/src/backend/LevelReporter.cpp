#include "backend/LevelReporter.h"

#include "shell/SceneRouter.h"
