#pragma once

namespace Hobnook::Core {

// A screen that rebuilds its own texts on a language change instead of binding
// each label (the settings popup). LocalizationRefreshHub calls it on every
// active component that implements it.
class ILocalizableUI {
public:
    virtual ~ILocalizableUI() = default;
    virtual void RefreshLocalization() = 0;
};

}  // namespace Hobnook::Core
