#pragma once
#include "platform/engine/Vector3.h"
