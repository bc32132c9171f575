/*
 * Copies a document by way of its JSON, so a field the codec does not write comes back at its
 * default.
 */
#include "gameplay/replay/ReplayDocument.h"

#include "gameplay/replay/ReplayCodec.h"

namespace Hobnook::Gameplay::Replay {

ReplayDocument ReplayDocument::CloneShallow() const {
    std::optional<ReplayDocument> copy = ReplayCodec::FromJson(ReplayCodec::ToJson(this, false));
    return copy.has_value() ? std::move(*copy) : ReplayDocument{};
}

}  // namespace Hobnook::Gameplay::Replay
