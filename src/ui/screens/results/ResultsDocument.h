#pragma once

#include <optional>
#include <string>

#include "platform/ui/document/Image.h"
#include "platform/ui/document/PanelSettings.h"
#include "ui/screens/results/ResultsScreenRules.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Document {
class Element;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// The document side shared by both results screens: the owned panel copy,
// the template and its style sheet, images, visibility and the stage.
class ResultsDocument {
public:
    static constexpr const char* HiddenClass = "hidden";
    static constexpr const char* RootFont = "UI/Lobby/Fonts/Fredoka-SemiBold";

    struct Loaded {
        Platform::UI::Document::Element* view = nullptr;
    };
    // Adds a document to object with a copy of the kit's panel settings
    // (constant pixel size, sort order 1, the lobby's text settings and
    // theme), clones the template into it and finds the view. None, with an
    // error logged, when the panel settings or the template are missing or
    // the view is not in the template.
    static std::optional<Loaded> Load(Platform::Engine::GameObject& object, const std::string& templatePath,
                                      const std::string& viewName, const std::string& styleSheetPath,
                                      Platform::UI::Document::PanelSettings& panel);

    // A resource picture (none clears it).
    static void SetImage(Platform::UI::Document::Image* image, const std::string& resourcePath,
                         Platform::UI::Document::ScaleMode mode);
    // A sprite of the kit's store ("Textures/..."), scaled to fit; cleared when it is missing.
    static void SetKitSprite(Platform::UI::Document::Image* image, const std::string& spritePath);
    // Through the class "hidden"; nothing for no element.
    static void Show(Platform::UI::Document::Element* element, bool visible);
    static bool IsShown(const Platform::UI::Document::Element* element);
    static void PlaceStage(Platform::UI::Document::Element& layout, const ResultsScreenRules::StageFit& fit);
    // Puts the view back under the document's root when something took it
    // away; true when the view is there.
    static bool Reattach(Platform::UI::Document::UIDocument& document, Platform::UI::Document::Element* view);
};

}  // namespace HN::UI::Screens
