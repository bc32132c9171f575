#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"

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
};

}  // namespace Hobnook::Core
