/*
 * Keeps parsed templates by path and builds element trees from them on demand. Text is parsed,
 * then built once as a trial, and either its nodes or its error is stored; each Instantiate then
 * builds fresh elements from the stored nodes. Type names in the text are looked up in a table of
 * factories, which the trial and the real build share. A type must therefore be registered before
 * the first template that uses it.
 */
#include "platform/ui/document/TemplateLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/Slider.h"
#include "platform/ui/document/TemplateParser.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/Toggle.h"

namespace Platform::UI::Document {

TemplateLibrary::TemplateLibrary(Engine::ResourceStore* store) : _store(store) {
    RegisterType("Element", [] { return std::make_unique<Element>(); });
    RegisterType("Label", [] { return std::make_unique<Label>(); });
    RegisterType("Button", [] { return std::make_unique<Button>(); });
    RegisterType("Toggle", [] { return std::make_unique<Toggle>(); });
    RegisterType("TextField", [] { return std::make_unique<TextField>(); });
    RegisterType("Slider", [] { return std::make_unique<Slider>(); });
    // Not a class of its own: the same Slider, set to whole numbers before any attribute is
    // applied.
    RegisterType("SliderInt", [] {
        auto slider = std::make_unique<Slider>();
        slider->SetWholeNumbers(true);
        return slider;
    });
    RegisterType("ScrollView", [] { return std::make_unique<ScrollView>(); });
    RegisterType("Image", [] { return std::make_unique<Image>(); });
}

// A later registration replaces the earlier one, built-in types included. Stored templates hold
// only type names, so their next Instantiate uses the new factory.
void TemplateLibrary::RegisterType(const std::string& typeName, Factory factory) {
    _factories[typeName] = std::move(factory);
}

// Null for an unknown name and also for an empty factory, which would throw if called; Build turns
// it into an error with the line.
std::unique_ptr<Element> TemplateLibrary::Create(const std::string& typeName) const {
    const auto found = _factories.find(typeName);
    if (found == _factories.end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

// A refusal is stored as well, so registering a missing type afterwards does not revive the
// template; its text has to be registered again.
std::optional<std::string> TemplateLibrary::Register(const std::string& path, const std::string& text) {
    TemplateParser::Result parsed = TemplateParser::Parse(text);
    Entry entry;
    if (!parsed.Ok()) {
        entry.error = path + ": " + parsed.error;
    } else if (std::optional<std::string> error = Check(parsed.roots)) {
        entry.error = path + ": " + *error;
    } else {
        entry.roots = std::move(parsed.roots);
    }
    std::optional<std::string> result;
    if (!entry.error.empty()) {
        // Copied out before the entry is moved into the map below.
        result = entry.error;
        Engine::Log::Warning("document template refused: " + entry.error);
    }
    _templates[path] = std::move(entry);
    return result;
}

// Known paths, good or refused, are answered without the store. A missing one is not remembered,
// so it is looked up again next time.
std::optional<std::string> TemplateLibrary::Load(const std::string& path) {
    if (const auto found = _templates.find(path); found != _templates.end()) {
        if (found->second.error.empty()) {
            return std::nullopt;
        }
        return found->second.error;
    }
    if (_store == nullptr) {
        return path + ": no such template";
    }
    const std::optional<std::string> text = _store->LoadText(path);
    if (!text) {
        return path + ": no such template";
    }
    return Register(path, *text);
}

TemplateLibrary::Instance TemplateLibrary::Instantiate(const std::string& path, Element& parent) {
    Instance instance;
    if (std::optional<std::string> error = Load(path)) {
        instance.error = *error;
        return instance;
    }
    // All roots are built before the first is added, so a failure leaves the parent as it was.
    std::vector<std::unique_ptr<Element>> built;
    // Load has succeeded, so the entry exists and the [] does not create an empty one.
    for (const TemplateNode& node : _templates[path].roots) {
        std::unique_ptr<Element> element;
        if (std::optional<std::string> error = Build(node, element)) {
            instance.error = path + ": " + *error;  // checked at load; only a changed type can fail here
            return instance;
        }
        built.push_back(std::move(element));
    }
    for (std::unique_ptr<Element>& element : built) {
        // Ownership passes to the parent; the instance lists plain pointers, and only for the
        // elements that Add returned.
        if (Element* added = parent.Add(std::move(element))) {
            instance.roots.push_back(added);
        }
    }
    return instance;
}

// Builds every root for real and throws it away, so that unknown types and bad attributes show up
// at registration and not on first use.
std::optional<std::string> TemplateLibrary::Check(const std::vector<TemplateNode>& roots) const {
    for (const TemplateNode& node : roots) {
        std::unique_ptr<Element> scratch;
        if (std::optional<std::string> error = Build(node, scratch)) {
            return error;
        }
    }
    return std::nullopt;
}

// Works depth first and sets out only on success; on an error the half-built element is freed on
// return.
std::optional<std::string> TemplateLibrary::Build(const TemplateNode& node,
                                                  std::unique_ptr<Element>& out) const {
    std::unique_ptr<Element> element = Create(node.type);
    if (element == nullptr) {
        return "line " + std::to_string(node.line) + ": unknown element type '" + node.type + "'";
    }
    for (const auto& [key, value] : node.attributes) {
        if (std::optional<std::string> error = element->ApplyAttribute(key, value)) {
            return "line " + std::to_string(node.line) + ": " + *error;
        }
    }
    for (const TemplateNode& childNode : node.children) {
        std::unique_ptr<Element> child;
        if (std::optional<std::string> error = Build(childNode, child)) {
            return error;
        }
        element->Add(std::move(child));
    }
    out = std::move(element);
    return std::nullopt;
}

}  // namespace Platform::UI::Document
