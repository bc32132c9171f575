/*
 * Test fixture that gives a toolkit test its own resource folder, manual clock, runtime and small
 * localization table. SetUp points the process-wide kit statics at members of the fixture, and
 * TearDown detaches them again before those members are destroyed. Between the two, a test writes
 * pictures, texts or panel settings into the folder, or registers the shipped templates, and then
 * steps time with Frame. Resources a screen reads have to be written or registered before that
 * screen is built.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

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
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "ui/toolkit/CanvasTestStatics.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI {

// A runtime, a resource folder of its own, a default font and an English /
// French table; every kit static back to its start afterwards.
class ToolkitTestScene : public ::testing::Test {
protected:
    // The store and the text source are handed over as plain pointers to members, so they are
    // valid only until TearDown takes them back.
    void SetUp() override {
        CanvasTestStatics::SetUp();
        HNUIAssets::SetStore(&store);
        HNUIMemory::ReleaseCacheReferences();
        // The table has a key column followed by one column per locale, so "Settings" reads
        // "Settings" in en and "Reglages" in fr.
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
        // The source is a member of this fixture, so the shared manager must let go of it before
        // the fixture dies. The reload then runs without it.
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
        // The ASSERT in this helper and in WriteText returns from the helper only. The calling
        // test goes on unless it checks for a fatal failure itself.
        Platform::Image::Image image;
        image.width = width;
        image.height = height;
        // Four bytes per pixel, all 255, make opaque white: a 2 by 3 picture takes 24 bytes. The
        // cast comes first so that the product is computed as std::size_t, not int.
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
    // The panel settings the shipped toolkit screens are laid out for.
    void WriteShippedPanelSettings() {
        WriteText("UI/RuntimePanelSettings.json",
                  R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": {"x": 1500, "y": 700},
                      "screenMatchMode": "Expand", "match": 0.5, "sortingOrder": 0})");
    }
    // The named toolkit templates and their style sheets as shipped, read
    // from the resource folder's "UI/SocialProgression".
    static void RegisterShippedTemplates(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Each name needs both files: "Foo" reads Foo.txt and Foo.style.txt, and both are
            // registered under "UI/SocialProgression/Foo" without a suffix. A missing file ends
            // the whole registration.
            for (const char* suffix : {".txt", ".style.txt"}) {
                const std::string file =
                    std::string(HOBNOOK_RESOURCE_DIR) + "/UI/SocialProgression/" + name + suffix;
                const std::optional<std::string> text = Platform::Engine::Files::ReadAllText(file);
                ASSERT_TRUE(text.has_value()) << file;
                const std::string path = std::string("UI/SocialProgression/") + name;
                if (std::string(suffix) == ".txt") {
                    // A returned value is the reason for refusal, so an empty optional means the
                    // template was accepted.
                    const auto refused = ToolkitTemplates::Templates().Register(path, *text);
                    ASSERT_FALSE(refused.has_value()) << file << ": " << refused.value_or("");
                } else {
                    const auto sheet = ToolkitTemplates::StyleSheets().Register(path, *text);
                    ASSERT_TRUE(sheet.Ok()) << file << ": " << sheet.error;
                }
            }
        }
    }

    // The UI manager and everything under it, gone at once; nothing when none lives.
    static void DestroyManager() {
        if (UIManager* existing = UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&existing->GetGameObject());
        }
    }

    // The clock moves before the frame runs, so the frame already sees the new time. No time
    // passes unless a test calls this.
    void Frame(float seconds = 0.02f) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Declaration order matters: the store is built from the folder's path and the runtime from
    // the clock, and destruction runs in reverse.
    Platform::Engine::TestFolder folder;
    Platform::Engine::ResourceStore store{folder.Path()};
    Hobnook::Core::MemoryTextAssetSource source;
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
};

}  // namespace HN::UI
