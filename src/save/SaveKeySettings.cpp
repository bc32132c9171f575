#include "save/SaveKeySettings.h"

namespace Hobnook::Save {

SaveKeySettings SaveKeySettings::Defaults() {
    return {"quiet_kettle_amber_pantry_one", "velvet_spoon_harbor_cellar_ok"};
}

}  // namespace Hobnook::Save
