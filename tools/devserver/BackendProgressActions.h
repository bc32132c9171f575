#pragma once

#include "BackendAction.h"

namespace Hobnook::DevServer {

// Story progress: getUserLevels, addScoreLevel, buyLevel,
// buyBeginnerBundle, setPassTutorial, resetPassTutorial. Levels are the
// 0-based wire indices the game sends.
class BackendProgressActions {
public:
    static constexpr std::int64_t MaxWireLevel = 999;

    static void Register(BackendActionTable& table, BackendContext& context);
};

}  // namespace Hobnook::DevServer
