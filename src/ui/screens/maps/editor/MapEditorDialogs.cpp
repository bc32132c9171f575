/*
 * Connects the map editor HUD to concrete dialogs through factories that the HUD holds, so the HUD
 * can open them by way of callbacks. Install() sets three factories and registers a screen by
 * name; Uninstall() clears the factories and the flag.
 */
#include "ui/screens/maps/editor/MapEditorDialogs.h"

#include <memory>

#include "platform/engine/Handle.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/maps/editor/MapEditorPreviewRun.h"
#include "ui/screens/maps/editor/OrderRuleEditorPopup.h"
#include "ui/screens/maps/editor/PublishMapPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

namespace {

// Needed beside the registry check in IsInstalled(), because Uninstall() leaves the registered
// screen name in place.
bool installed = false;

}  // namespace

void MapEditorDialogs::Install() {
    MapEditorHud::SetPublishDialogFactory([](Platform::Engine::Transform& hud) -> IMapEditorPublishDialog* {
        return PublishMapPopup::Create(hud);
    });
    MapEditorHud::SetOrderRuleEditorOpener([](MapEditorHud& hud) {
        (void)OrderRuleEditorPopup::Create(hud.GetTransform(), hud.Controller());
    });
    MapEditorHud::SetPreviewRunFactory([](MapEditorHud& hud) -> std::unique_ptr<IMapEditorPreviewRun> {
        // The callbacks below capture this handle instead of the HUD reference, so a run that
        // outlives the HUD gets a null host and its toasts are dropped.
        const Platform::Engine::Handle<MapEditorHud> owner(&hud);
        auto run = std::make_unique<MapEditorPreviewRun>(
            [owner]() -> const Hobnook::Gameplay::MapEditor::MapEditorHost* {
                return owner ? owner->Host() : nullptr;
            },
            [owner](const std::string& text) {
                if (owner) {
                    owner->ShowToast(text);
                }
            });
        run->SetAnimationButton(hud.PreviewAnimationButton());
        return run;
    });
    HNUIScreenRegistry::Register("PublishMapPopup", &PublishMapPopup::BuildOnCanvas);
    installed = true;
}

void MapEditorDialogs::Uninstall() {
    // A null factory is a state the publish flow handles: it shows a notice instead of opening a
    // dialog.
    MapEditorHud::SetPublishDialogFactory(nullptr);
    MapEditorHud::SetOrderRuleEditorOpener(nullptr);
    MapEditorHud::SetPreviewRunFactory(nullptr);
    installed = false;
}

bool MapEditorDialogs::IsInstalled() {
    return installed && HNUIScreenRegistry::Has("PublishMapPopup");
}

}  // namespace HN::UI::Screens
