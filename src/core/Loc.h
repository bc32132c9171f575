#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormatArg.h"

namespace Platform::Engine {
class Component;
}
namespace Platform::UI::Canvas {
class Text;
}

namespace Hobnook::Core {

// The short way to the shared translation tables, for UI code:
//   Loc::Tr("Watch Ad"), Loc::Tr("Score: %d", {score}), Loc::TrSample("0/3 stars", values).
class Loc {
public:
    static std::string Tr(std::string_view key);
    static std::string Tr(std::string_view key, std::span<const FormatArg> args);
    static std::string Tr(std::string_view key, std::initializer_list<FormatArg> args);
    static std::string TrSample(std::string_view sampleKey, std::span<const int> values);
    static std::string TrSample(std::string_view sampleKey, std::initializer_list<int> values);
    static std::string Locale();
    static void SetLocale(std::string_view localeCode);

    // Bindings that keep a label translated across language changes (through
    // the label's LocalizedText, added when missing). Each returns the label it
    // was given and does nothing for an absent one. Main thread only.
    static Platform::UI::Canvas::Text* Bind(Platform::UI::Canvas::Text* label, std::string_view key);
    static Platform::UI::Canvas::Text* BindFormat(Platform::UI::Canvas::Text* label, std::string_view key,
                                                  std::vector<FormatArg> args);
    static Platform::UI::Canvas::Text* BindSample(Platform::UI::Canvas::Text* label, std::string_view sampleKey,
                                                  std::vector<int> values);
    static Platform::UI::Canvas::Text* BindDynamic(Platform::UI::Canvas::Text* label,
                                                   std::function<std::string()> builder);
    // The first label on the root's object or under it (inactive ones too), bound with Bind.
    static void BindButton(Platform::Engine::Component* buttonRoot, std::string_view key);
    // The translated prefix followed by the suffix unchanged ("Level " + "3").
    static Platform::UI::Canvas::Text* BindPrefix(Platform::UI::Canvas::Text* label, std::string_view prefixKey,
                                                  std::string_view suffix);
};

}  // namespace Hobnook::Core
