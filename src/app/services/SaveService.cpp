#include "app/services/SaveService.h"

#include <utility>

#include "app/LegacySaveImport.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "gameplay/maps/MapDraftStore.h"
#include "platform/engine/Log.h"
#include "save/SaveData.h"

namespace Hobnook::App {

std::string SaveService::Start(GameContext& context) {
    if (!context.LeaveUnbound("SaveData")) {
        Save::SaveDataEnvironment environment = Save::SaveDataEnvironment::FromPlatform();
        environment.Files = context.settings.saveFiles;
        const Save::SaveKeySettings keys = environment.Keys;
        Save::SaveData::Configure(std::move(environment));
        // UserSetting was installed by the preferences; nothing has read a setting yet.
        LegacySaveImport::RunAfterUserSettingInstall(*context.preferences, keys);
        Save::SaveData::Load();
    }
    // A draft write killed before its rename left its temporary file; nothing has saved a draft yet.
    const int leftovers = Gameplay::Maps::MapDraftStore::RemoveLeftoverTemporaryFiles();
    if (leftovers > 0) {
        Platform::Engine::Log::Info(std::string(GameContext::LogTag) + "removed " +
                                    std::to_string(leftovers) +
                                    " temporary map draft file(s) left by an interrupted write");
    }
    return {};
}

void SaveService::DeclarePorts(PortChecklist& ports, const GameContext& context) const {
    ports.Require("SaveData", [&context] { return !context.LeaveUnbound("SaveData"); });
}

void SaveService::Stop(GameContext&) {
    Save::SaveData::ResetStatics();
}

}  // namespace Hobnook::App
