#pragma once
#include "platform/engine/Vector3.h"
#include "nlohmann/json.hpp"
