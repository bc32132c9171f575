/*
 * Answers a path from the kept results first and asks the store only when there is none. Text from
 * the store goes through Register, just as text given by code does.
 */
#include "platform/ui/document/StyleSheetLibrary.h"

#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"

namespace Platform::UI::Document {

StyleSheetLibrary::StyleSheetLibrary(Engine::ResourceStore* store) : _store(store) {}

StyleSheet::Result StyleSheetLibrary::Register(const std::string& path, const std::string& text) {
    StyleSheet::Result result = StyleSheet::Parse(path, text);
    if (!result.Ok()) {
        result.error = path + ": " + result.error;
        Engine::Log::Warning("style sheet refused: " + result.error);
    }
    // Refusals are kept too, so Load repeats the error without parsing again; registering the path
    // anew replaces the entry.
    _sheets[path] = result;
    return result;
}

StyleSheet::Result StyleSheetLibrary::Load(const std::string& path) {
    if (const auto found = _sheets.find(path); found != _sheets.end()) {
        return found->second;
    }
    std::optional<std::string> text;
    if (_store != nullptr) {
        text = _store->LoadText(path + ".style");
    }
    // A miss is not kept, so the next Load asks the store again.
    if (!text) {
        StyleSheet::Result missing;
        missing.error = path + ": no such style sheet";
        return missing;
    }
    return Register(path, *text);
}

}  // namespace Platform::UI::Document
