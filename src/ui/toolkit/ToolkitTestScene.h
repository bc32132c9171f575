#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/LocalizationManager.h"
#include "core/LocalizationRefreshHub.h"
#include "core/TextAssetSource.h"
#include "core/Utils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TestFolder.h"
#include "platform/image/ImageCodec.h"
#include "platform/tween/TweenDriver.h"
#include "ui/toolkit/CanvasTestStatics.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI {

// A runtime, a resource folder of its own, a default font and an English /
// French table; every kit static back to its start afterwards.
class ToolkitTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        CanvasTestStatics::SetUp();
        HNUIAssets::SetStore(&store);
        HNUIMemory::ReleaseCacheReferences();
        source.Add("Localization", "localizations",
                   "keys,en,fr\n"
                   "Play,Play,Jouer\n"
                   "Settings,Settings,Reglages\n");
        Hobnook::Core::LocalizationManager::Shared().SetSource(&source);
        Hobnook::Core::LocalizationManager::Shared().Reload();
        Hobnook::Core::LocalizationManager::Shared().SetLocale("en");
    }
    void TearDown() override {
        Hobnook::Core::LocalizationRefreshHub::Unhook();
        Hobnook::Core::LocalizationManager::Shared().SetLocale("en");
        Hobnook::Core::LocalizationManager::Shared().SetSource(nullptr);
        Hobnook::Core::LocalizationManager::Shared().Reload();
        HNUIMemory::ReleaseCacheReferences();
        HNUIAssets::SetStore(nullptr);
        HNUIScreenRegistry::Clear();
        HNButtonScale::ResetStatics();
        CanvasTestStatics::Reset();
        Platform::Engine::Application::Reset();
        Hobnook::Core::Utils::SetDeviceProfile(Hobnook::Core::DeviceProfile{});
    }

    // A white picture at "<folder>/UI/<path>.png".
    void WritePng(const std::string& path, int width, int height) {
        Platform::Image::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
        const std::string file = folder.File("UI/" + path + ".png");
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(Platform::Engine::Files::WriteAllBytes(file, *Platform::Image::ImageCodec::EncodePng(image)));
    }
    void WriteText(const std::string& path, const std::string& text) {
        const std::string file = folder.File(path);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(Platform::Engine::Files::WriteAllText(file, text));
    }

    void Frame(float seconds = 0.02f) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    Platform::Engine::TestFolder folder;
    Platform::Engine::ResourceStore store{folder.Path()};
    Hobnook::Core::MemoryTextAssetSource source;
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
};

}  // namespace HN::UI
