/*
 * Declares the service that owns the packaged texts for as long as the localization manager reads
 * from them.
 */
#pragma once

#include <memory>
#include <string>

#include "app/services/GameService.h"

namespace Hobnook::App {

class ResourceTextAssets;

// The localization manager's texts, read from the packaged resources.
class LocalizationService : public GameService {
public:
    LocalizationService();
    // Defined in the source file, because the unique_ptr cannot delete the forward-declared
    // ResourceTextAssets here.
    ~LocalizationService() override;
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    std::string Start(GameContext& context) override;
    void DeclarePorts(PortChecklist& ports, const GameContext& context) const override;
    void Stop(GameContext& context) override;

private:
    std::unique_ptr<ResourceTextAssets> _text;
};

}  // namespace Hobnook::App
