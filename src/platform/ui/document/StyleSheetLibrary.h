#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/document/StyleSheet.h"

namespace Platform::Engine {
class ResourceStore;
}

namespace Platform::UI::Document {

// Style sheets by resource path ("UI/Lobby/LobbyScreen", the file
// "<path>.style.txt" in the resource folder, so that a screen's template and
// its sheet may share a path), parsed once and shared by every element that
// adds them. Tests and code may register sheet texts under a path. A sheet
// that fails to parse is refused whole, with the reason logged.
class StyleSheetLibrary {
public:
    // Without a store, only registered sheets are found.
    explicit StyleSheetLibrary(Engine::ResourceStore* store = nullptr);

    // Parses and keeps the text under path; the result says why it was refused.
    StyleSheet::Result Register(const std::string& path, const std::string& text);
    // The sheet at path, loaded on first use; an error for a missing or refused sheet.
    StyleSheet::Result Load(const std::string& path);

private:
    Engine::ResourceStore* _store;
    std::map<std::string, StyleSheet::Result> _sheets;
};

}  // namespace Platform::UI::Document
