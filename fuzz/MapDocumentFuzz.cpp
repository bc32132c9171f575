// The map document reader takes texts that other players wrote. Whatever it is given, it must
// end in a known outcome, and a map it reads must survive its own writer: written and read
// again it is the same document (numbers to the writer's thousandths), and writing that copy
// gives the same characters, because peers agree on a map by hashing its text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "gameplay/maps/MapDocument.h"

namespace {

using Hobnook::Fuzz::Check;
using Hobnook::Gameplay::Maps::MapDocument;

// The writer keeps three decimals; a float's own precision limits large values.
bool SameNumber(float written, float read) {
    const double tolerance = 0.0005 + std::fabs(static_cast<double>(written)) * 1e-6;
    return std::fabs(static_cast<double>(written) - static_cast<double>(read)) <= tolerance;
}

bool SameVector(const Platform::Engine::Vector3& a, const Platform::Engine::Vector3& b) {
    return SameNumber(a.x, b.x) && SameNumber(a.y, b.y) && SameNumber(a.z, b.z);
}

bool SameObject(const MapDocument::MapObjectEntry& a, const MapDocument::MapObjectEntry& b) {
    return a.objectType == b.objectType && a.type == b.type &&
           SameNumber(a.gridPosition.x, b.gridPosition.x) && SameNumber(a.gridPosition.y, b.gridPosition.y) &&
           SameVector(a.worldPosition, b.worldPosition) && SameVector(a.rotationDegrees, b.rotationDegrees) &&
           SameVector(a.scale, b.scale);
}

bool SameDocument(const MapDocument& a, const MapDocument& b, bool withDraft) {
    if (a.objects.size() != b.objects.size() || a.deliverRules.size() != b.deliverRules.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.objects.size(); ++i) {
        if (!SameObject(a.objects[i], b.objects[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.deliverRules.size(); ++i) {
        if (a.deliverRules[i].itemId != b.deliverRules[i].itemId ||
            !SameNumber(a.deliverRules[i].itemRate, b.deliverRules[i].itemRate)) {
            return false;
        }
    }
    return !withDraft || (a.draftTitle == b.draftTitle && a.draftUpdatedUnix == b.draftUpdatedUnix);
}

std::string WithoutLayout(std::string_view pretty) {
    std::string compact;
    for (const char c : pretty) {
        if (c != '\t' && c != '\n') {
            compact.push_back(c);
        }
    }
    return compact;
}

void CheckRoundTrip(std::string_view text, bool withDraft) {
    const MapDocument::ReadResult first = MapDocument::TryFromJson(text, withDraft);
    Check(first.Ok() || (first.doc.objects.empty() && first.doc.deliverRules.empty()),
          "a refused map carries no objects or rules");
    if (!first.Ok()) {
        return;
    }
    Check(first.doc.objects.size() <= static_cast<std::size_t>(MapDocument::MaxObjects),
          "a read map holds at most MaxObjects objects");
    Check(first.doc.deliverRules.size() <= static_cast<std::size_t>(MapDocument::MaxDeliverRules),
          "a read map holds at most MaxDeliverRules rules");

    // The reader never takes a draft's id from the text; the draft store sets it before writing.
    MapDocument doc = first.doc.Clone();
    if (withDraft) {
        doc.draftId = "draft-fuzz";
    }
    const std::string written = doc.ToJson(false, withDraft);
    const std::string pretty = doc.ToJson(true, withDraft);
    Check(WithoutLayout(pretty) == written, "the compact form is the pretty form without tabs and newlines");

    const MapDocument::ReadResult second = MapDocument::TryFromJson(written, withDraft);
    Check(second.Ok(), "a written map reads back");
    MapDocument readBack = second.doc.Clone();
    readBack.draftId = doc.draftId;
    const std::string rewritten = readBack.ToJson(false, withDraft);
    if (!SameDocument(doc, second.doc, withDraft) || rewritten != written) {
        // Both texts, so that the field that changed can be seen.
        std::fprintf(stderr, "written:   %s\nrewritten: %s\n", written.c_str(), rewritten.c_str());
    }
    Check(SameDocument(doc, second.doc, withDraft), "a written map reads back as the same document");
    Check(rewritten == written, "a map read back writes the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(text, false);
    CheckRoundTrip(text, true);
    return 0;
}
