// What opening the store costs in one frame: the popup built on Featured and
// laid out, the switch to Skins with every packaged skin, and beside them
// the same template laid out as an empty popup.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "core/TextAssetSource.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/shop/ShopCatalog.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"
#include "ui/toolkit/CanvasTestStatics.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/ToolkitPopupPanel.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens {
namespace {

// The store's template with nothing filled in.
class EmptyStorePopup : public ToolkitPopupPanel {};

// A file that cannot be read comes back as an empty string, so the caller gets no sign of the
// failure here.
std::string Packaged(const std::string& name) {
    return Platform::Engine::Files::ReadAllText(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name).value_or("");
}

// The shipped resources and catalogs on a runtime of its own.
class StoreWorld {
public:
    // Order matters: the statics are prepared first, then the asset store and text source are put
    // in place, and the catalogs are loaded after that. The closing Frame() runs the runtime once,
    // so its first frame falls outside what the benchmarks time.
    StoreWorld() {
        CanvasTestStatics::SetUp();
        // The globals are handed the addresses of members of this object, which is why the
        // destructor has to set them back to null.
        HNUIAssets::SetStore(&_store);
        ToolkitTemplates::Reset();
        Hobnook::Core::LocalizationManager::Shared().SetSource(&_source);
        Hobnook::Core::LocalizationManager::Shared().Reload();
        Hobnook::Config::CharacterCatalog::SetInstance(
            Hobnook::Config::CharacterCatalog::FromJson(Packaged("CharacterCatalog.json")));
        Hobnook::Config::GeneratedAccessoryCatalog::LoadFromText(Packaged("GeneratedAccessoryCatalog.json"));
        Hobnook::Shop::ShopCatalog::ResetStatics();
        Frame();
    }
    // This body runs while the members are still alive. The UI manager goes first, with its
    // runtime and store still there, and the globals are then detached before _store and _source
    // are destroyed.
    ~StoreWorld() {
        if (UIManager* manager = UIManager::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&manager->GetGameObject());
        }
        Hobnook::Config::GeneratedAccessoryCatalog::Reset();
        Hobnook::Config::CharacterCatalog::SetInstance(nullptr);
        Hobnook::Core::LocalizationManager::Shared().SetSource(nullptr);
        HNUIMemory::ReleaseCacheReferences();
        HNUIAssets::SetStore(nullptr);
        CanvasTestStatics::Reset();
    }

    // Time comes from the manual clock, so a frame is 1/60 s for the runtime however long it
    // really takes to run.
    void Frame() {
        _clock->Advance(1.0f / 60.0f);
        _runtime.RunFrame();
    }
    Platform::UI::Canvas::RectTransform& Parent() {
        return Platform::UI::Canvas::RectTransform::Of(UIManager::Instance().GetGameObject());
    }
    // The extra frame lets the runtime finish with the destroyed popup before the next iteration
    // builds another. The benchmarks call this with timing paused.
    void Close(Platform::Engine::GameObject& popup) {
        Platform::Engine::Object::DestroyImmediate(&popup);
        Frame();
    }

private:
    Platform::Engine::LogCapture _quiet;
    Platform::Engine::ResourceStore _store{HOBNOOK_RESOURCE_DIR};
    Hobnook::Core::MemoryTextAssetSource _source;
    // The clock has to stay above _runtime, whose initializer uses it. Members are destroyed in
    // reverse order, so the runtime also goes before the clock, the text source and the store.
    std::shared_ptr<Platform::Engine::ManualClock> _clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime _runtime{_clock};
};

// The baseline: the template is created, pushed and run for one frame. The world is set up before
// the loop and is not timed.
void EmptyPopupLayout(benchmark::State& state) {
    StoreWorld world;
    for (auto _ : state) {
        auto* popup = ToolkitPopupPanel::CreateToolkit<EmptyStorePopup>("EmptyStorePopup", &world.Parent(),
                                                                         ShopPopup::TemplatePath);
        UIManager::Instance().PushPopup(popup);
        world.Frame();
        state.PauseTiming();
        world.Close(popup->GetGameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(EmptyPopupLayout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// The timed part has the same shape as EmptyPopupLayout, so the difference between the two is
// roughly what filling the store costs.
void OpenOnFeatured(benchmark::State& state) {
    StoreWorld world;
    for (auto _ : state) {
        ShopPopup* shop = ShopPopup::Build(world.Parent())->GetComponent<ShopPopup>();
        UIManager::Instance().PushPopup(shop);
        world.Frame();
        state.PauseTiming();
        world.Close(shop->GetGameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(OpenOnFeatured)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// Building the popup and its first frame happen with timing paused, so the measured part is
// SelectTab and the one frame that follows it.
void SwitchToSkins(benchmark::State& state) {
    StoreWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        ShopPopup* shop = ShopPopup::Build(world.Parent())->GetComponent<ShopPopup>();
        UIManager::Instance().PushPopup(shop);
        world.Frame();
        state.ResumeTiming();
        shop->SelectTab(ShopPopupRules::SkinsTab);
        world.Frame();
        state.PauseTiming();
        if (shop->Products().empty()) {
            state.SkipWithError("no skins listed");
        }
        world.Close(shop->GetGameObject());
        state.ResumeTiming();
    }
}
// Each of the five repetitions is reported along with the aggregates, which lets a reader see the
// spread between runs.
BENCHMARK(SwitchToSkins)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
}  // namespace HN::UI::Screens
