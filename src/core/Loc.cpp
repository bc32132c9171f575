#include "core/Loc.h"

#include "core/LocalizationManager.h"

namespace Hobnook::Core {

std::string Loc::Tr(std::string_view key) {
    return LocalizationManager::Shared().Tr(key);
}

std::string Loc::Tr(std::string_view key, std::span<const FormatArg> args) {
    return LocalizationManager::Shared().Tr(key, args);
}

std::string Loc::Tr(std::string_view key, std::initializer_list<FormatArg> args) {
    return LocalizationManager::Shared().Tr(key, args);
}

std::string Loc::TrSample(std::string_view sampleKey, std::span<const int> values) {
    return LocalizationManager::Shared().TrSample(sampleKey, values);
}

std::string Loc::TrSample(std::string_view sampleKey, std::initializer_list<int> values) {
    return LocalizationManager::Shared().TrSample(sampleKey,
                                                  std::span<const int>(values.begin(), values.size()));
}

std::string Loc::Locale() {
    return LocalizationManager::Shared().CurrentLocale();
}

void Loc::SetLocale(std::string_view localeCode) {
    LocalizationManager::Shared().SetLocale(localeCode);
}

}  // namespace Hobnook::Core
