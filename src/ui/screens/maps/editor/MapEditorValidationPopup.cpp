/*
 * Shows a validation result as a popup: a label for each error, then a row with a button for each
 * missing object type. The catalog turns a requirement into an entry, which supplies the button's
 * id, icon and caption; without a catalog or a match, the requirement text itself supplies the id
 * and the caption. Pressing a button hides the popup and then passes the id to the caller's
 * callback.
 */
#include "ui/screens/maps/editor/MapEditorValidationPopup.h"

#include <utility>

#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"

namespace HN::UI::Screens {

namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Maps::MapObjectCatalog;

Doc::Label* AddLabel(Doc::Element& parent, const std::string& text, const char* className) {
    Doc::Label* label = parent.AddNew<Doc::Label>();
    label->SetRichText(false);
    label->SetText(text);
    label->SetPickingMode(Doc::PickingMode::Ignore);
    label->AddToClassList(className);
    return label;
}

}  // namespace

MapEditorValidationPopup* MapEditorValidationPopup::Open(Platform::Engine::Transform& parent,
                                                         const Hobnook::Gameplay::Maps::UgcMapValidator::Result& result,
                                                         const MapObjectCatalog* catalog, ItemCallback onItem) {
    MapEditorValidationPopup* popup = Create<MapEditorValidationPopup>(parent, Title);
    Doc::Element& content = *popup->Content();
    for (const std::string& error : result.errors) {
        Doc::Label* label = AddLabel(content, error, "error-label");
        // AddLabel leaves a label ignored by the pointer; an error label is switched back so that
        // the pointer can pick it.
        label->SetPickingMode(Doc::PickingMode::Position);
    }
    Doc::Element* row = content.AddNew<Doc::Element>();
    row->AddToClassList("horizontal");
    row->SetPickingMode(Doc::PickingMode::Ignore);

    // The buttons hold the popup by handle, so a press after it is gone skips Hide instead of
    // using a dead pointer. The callback is moved once into shared storage, and all the buttons
    // call that same copy.
    const Platform::Engine::Handle<MapEditorToolkitPopup> self(popup);
    auto callback = std::make_shared<ItemCallback>(std::move(onItem));
    for (const std::string& requirement : result.missingObjectTypes) {
        const MapObjectCatalog::Entry* entry =
            catalog != nullptr ? catalog->FindForValidationRequirement(requirement) : nullptr;
        // The entry's object type wins over the requirement text, so the callback gets the id the
        // catalog uses.
        const std::string id = entry != nullptr ? entry->objectType : requirement;
        Doc::Button* button = MapEditorToolkitView::Button(
            *row, MissingPrefix + id, "",
            [self, callback, id] {
                if (MapEditorToolkitPopup* open = self.Get()) {
                    open->Hide();
                }
                // An empty callback is allowed: the button then just closes the popup.
                if (*callback) {
                    (*callback)(id);
                }
            },
            MissingSkin);
        button->AddToClassList("recipe-choice");
        if (entry != nullptr && !entry->icon.empty()) {
            (void)MapEditorToolkitView::Icon(*button, entry->icon, "item-icon");
        }
        (void)AddLabel(*button, entry != nullptr ? entry->DisplayLabel() : MapObjectCatalog::Entry::FormatDisplayLabel(requirement),
                       "item-name");
    }
    return popup;
}

}  // namespace HN::UI::Screens
