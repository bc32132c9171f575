// The last-match replay is read back from a file on the device, which anything may have changed.
// Whatever the text, the reader ends in a document or in nothing, and a document it reads writes
// a text that reads back to the same document.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "gameplay/replay/ReplayCodec.h"

namespace {

using Hobnook::Fuzz::Check;
using Hobnook::Gameplay::Replay::ReplayCodec;
using Hobnook::Gameplay::Replay::ReplayDocument;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<ReplayDocument> first = ReplayCodec::FromJson(text);
    if (!first.has_value()) {
        return 0;
    }
    const std::string written = ReplayCodec::ToJson(&*first, false);
    const std::optional<ReplayDocument> second = ReplayCodec::FromJson(written);
    Check(second.has_value(), "a written replay reads back");
    Check(ReplayCodec::ToJson(&*second, false) == written, "a replay read back writes the same text");
    Check(ReplayCodec::ToJson(&*second, true).size() >= written.size(), "the pretty form holds the compact one");
    return 0;
}
