/*
 * Parses Epic account ids by borrowing ProductUserId's check and stored text; whatever that check
 * rejects gives an empty, invalid id.
 */
#include "platform/eos/EpicAccountId.h"

#include "platform/eos/ProductUserId.h"

namespace Platform::Eos {

EpicAccountId EpicAccountId::FromString(std::string_view text) {
    EpicAccountId id;
    const ProductUserId parsed = ProductUserId::FromString(text);
    if (parsed.IsValid()) {
        id._text = parsed.ToString();
    }
    return id;
}

}  // namespace Platform::Eos
