/*
 * Builds a skin row, settling the needed count first because the limit on progress depends on it.
 */
#include "ads/rules/AdsSkinRow.h"

#include <algorithm>
#include <utility>

namespace Hobnook::Config {

AdsSkinRow::AdsSkinRow(std::string id, std::int32_t progress, std::int32_t required, bool owned)
    : _id(std::move(id)),
      _required(required < 1 ? DefaultRequired : required),
      _owned(owned) {
    // With 9 of 0 sent, _required is already 5 here, so progress becomes 5.
    _progress = owned ? _required : std::clamp(progress, 0, _required);
}

}  // namespace Hobnook::Config
