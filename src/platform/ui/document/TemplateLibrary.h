#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/document/Element.h"
#include "platform/ui/document/TemplateNode.h"

namespace Platform::Engine {
class ResourceStore;
}

namespace Platform::UI::Document {

// Element-tree templates by resource path ("UI/Templates/MainMenu", the file
// "<path>.txt" in the resource folder), parsed once and instantiated as often
// as wanted. Tests and code may register template texts under a path. Types
// are the toolkit's controls plus any type registered here (a screen's own
// element classes).
//
// A template is checked when it is loaded: a parse error, an unknown type or
// attribute, or a bad attribute value refuses the whole template with a
// reason, and nothing is added to the parent.
class TemplateLibrary {
public:
    using Factory = std::function<std::unique_ptr<Element>()>;

    struct Instance {
        std::vector<Element*> roots;  // the template's top-level elements, now under the parent
        std::string error;            // empty on success
        bool Ok() const { return error.empty(); }
        Element* Root() const { return roots.empty() ? nullptr : roots.front(); }
    };

    // Without a store, only registered templates are found.
    explicit TemplateLibrary(Engine::ResourceStore* store = nullptr);

    void RegisterType(const std::string& typeName, Factory factory);
    // Parses and checks the text; the error text, or none when it was registered.
    std::optional<std::string> Register(const std::string& path, const std::string& text);
    // The error of loading a path, or none when it is ready.
    std::optional<std::string> Load(const std::string& path);
    // Clones the template's elements into parent (at its end).
    Instance Instantiate(const std::string& path, Element& parent);
    // Makes one element of a type; null for an unknown type.
    std::unique_ptr<Element> Create(const std::string& typeName) const;

private:
    struct Entry {
        std::vector<TemplateNode> roots;
        std::string error;
    };

    std::optional<std::string> Check(const std::vector<TemplateNode>& roots) const;
    std::optional<std::string> Build(const TemplateNode& node, std::unique_ptr<Element>& out) const;

    Engine::ResourceStore* _store;
    std::map<std::string, Factory> _factories;
    std::map<std::string, Entry> _templates;
};

}  // namespace Platform::UI::Document
