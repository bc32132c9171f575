// The store popup's motion: the catalog's cards easing in when a category
// appears, and the try-on preview cross-fading from the old outfit to the new.

#include "platform/engine/Time.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "ui/screens/preview/Character3DPreview.h"
#include "ui/screens/shop/ShopPopup.h"
#include "ui/screens/shop/ShopPopupRules.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Platform::Engine::Time;
using Rules = ShopPopupRules;

namespace {

constexpr const char* PreviousTextureName = "StorePreviousPreview";

// A null element is skipped, so callers can pass the grid, the name label or a preview image
// without checking it first. Both properties are written and marked on each call, so a pose leaves
// no part of an earlier one behind.
void Pose(Doc::Element* element, float opacity, float shift) {
    if (element == nullptr) {
        return;
    }
    element->GetStyle().opacity = opacity;
    element->GetStyle().translate = {0.0f, shift};
    element->MarkStyleWritten("opacity");
    element->MarkStyleWritten("translate");
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: a card whose
// top is exactly the viewport's bottom is not counted as visible.
bool Overlaps(const Platform::Engine::Rect& a, const Platform::Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void ShopPopup::BuildPreviousPreview() {
    if (_previewImage == nullptr || _previewImage->Parent() == nullptr) {
        return;
    }
    auto image = std::make_unique<Doc::Image>();
    image->SetName("PreviousPreview");
    image->AddToClassList("preview-image");
    image->SetScaleMode(Doc::ScaleMode::ScaleToFit);
    image->SetPickingMode(Doc::PickingMode::Ignore);
    // Taken before the move below hands the image to its parent. The field is a plain pointer and
    // owns nothing.
    _previousPreview = image.get();
    Doc::Element* parent = _previewImage->Parent();
    parent->Insert(parent->IndexOf(_previewImage) + 1, std::move(image));
    ToolkitPopupView::Visible(_previousPreview, false);
}

void ShopPopup::BeginCatalogMotion() {
    // Puts the cards or grid of an entry still running back at full opacity before the list is
    // filled again.
    StopCatalogMotion();
    _catalogTransitionStart = Time::UnscaledTime();
    // The staggered entry happens once per popup. Later categories return below with only the
    // start time set, and the next AdvanceStoreMotion poses the grid.
    _firstEntryRunning = !_catalogHasEntered;
    _catalogHasEntered = true;
    if (!_firstEntryRunning || _catalogScroll == nullptr) {
        return;
    }
    const Platform::Engine::Rect viewport = _catalogScroll->WorldBound();
    for (Product* product : _products) {
        // The cap keeps the stagger inside the entry's length: the sixth card, index 5, starts at
        // 0.10 s and is done at 0.26 s, before FirstEntryEnd at 0.28 s.
        if (static_cast<int>(_enteringCards.size()) >= Rules::MaxEnteringCards) {
            break;
        }
        if (product->Card != nullptr && Overlaps(product->Card->WorldBound(), viewport)) {
            _enteringCards.push_back(product->Card);
        }
    }
    // Poses the cards for elapsed 0 right away, at 0.6 opacity and 6 pixels down, instead of
    // leaving them fully shown until the next advance.
    AdvanceCatalogMotion(_catalogTransitionStart);
}

// Writes to every card in the list, so it has to run while those cards still exist. A start time
// below 0 means no entry is running, and the grid is then left alone.
void ShopPopup::StopCatalogMotion() {
    for (Doc::Element* card : _enteringCards) {
        Pose(card, 1.0f, 0.0f);
    }
    _enteringCards.clear();
    if (_catalogTransitionStart >= 0.0f) {
        Pose(_grid, 1.0f, 0.0f);
    }
    _catalogTransitionStart = -1.0f;
}

void ShopPopup::AdvanceStoreMotion() {
    const float now = Time::UnscaledTime();
    AdvanceCatalogMotion(now);
    AdvancePreviewCrossFade(now);
}

void ShopPopup::AdvanceCatalogMotion(float now) {
    if (_catalogTransitionStart < 0.0f) {
        return;
    }
    const float elapsed = now - _catalogTransitionStart;
    // Tested before any posing, so the last write is the exact resting pose and not an eased value
    // close to it.
    if (Rules::EntryEnded(_firstEntryRunning, elapsed)) {
        StopCatalogMotion();
        return;
    }
    if (_firstEntryRunning) {
        for (std::size_t i = 0; i < _enteringCards.size(); ++i) {
            const Rules::EntryPose pose = Rules::FirstEntryPose(elapsed, static_cast<int>(i));
            Pose(_enteringCards[i], pose.opacity, pose.shift);
        }
        return;
    }
    const Rules::EntryPose pose = Rules::GridEntryPose(elapsed);
    Pose(_grid, pose.opacity, pose.shift);
}

void ShopPopup::CapturePreviewTransition() {
    Character3DPreview* preview = Preview();
    if (_previousPreview == nullptr || preview == nullptr || !preview->HasModel() || !IsActiveAndEnabled()) {
        return;
    }
    const std::shared_ptr<Platform::Render::RenderTexture>& live = preview->Texture();
    if (live == nullptr || !live->IsCreated()) {
        return;
    }
    // Created from the live texture's descriptor on the first capture and used again by later
    // ones.
    if (_previousTexture == nullptr) {
        _previousTexture = std::make_shared<Platform::Render::RenderTexture>(live->Descriptor());
        _previousTexture->SetName(PreviousTextureName);
    }
    // The copy has to be taken before the new outfit is rendered into the live texture, or the
    // fade would blend the new look with itself.
    _previousTexture->CopyFrom(*live);
    _previousPreview->SetSource(PreviousTextureName);
    // The copy starts opaque and the live image transparent, so the player still sees the old
    // outfit as the fade begins.
    Pose(_previousPreview, 1.0f, 0.0f);
    Pose(_previewImage, 0.0f, 0.0f);
    ToolkitPopupView::Visible(_previousPreview, true);
    _previewTransitionStart = Time::UnscaledTime();
    _previewTransitionFrame = Time::FrameCount();
}

void ShopPopup::AdvancePreviewCrossFade(float now) {
    // The fade holds its opening pose for the rest of the frame that captured it and moves from
    // the next frame on.
    if (_previewTransitionStart < 0.0f || Time::FrameCount() <= _previewTransitionFrame) {
        return;
    }
    // May pass 1 on a late frame; EaseOut clamps it. At 0.08 s t is 0.5 and eased 0.875: the old
    // picture is at 0.125, the new one at 0.875 and the name 0.375 pixels low.
    const float t = (now - _previewTransitionStart) / Rules::CrossFadeSeconds;
    const float eased = Rules::EaseOut(t);
    Pose(_previousPreview, 1.0f - eased, 0.0f);
    Pose(_previewImage, eased, 0.0f);
    Pose(_previewName, 1.0f, (1.0f - eased) * 3.0f);
    if (t >= 1.0f) {
        StopPreviewCrossFade();
    }
}

void ShopPopup::StopPreviewCrossFade() {
    _previewTransitionStart = -1.0f;
    Pose(_previewImage, 1.0f, 0.0f);
    Pose(_previewName, 1.0f, 0.0f);
    ToolkitPopupView::Visible(_previousPreview, false);
}

}  // namespace HN::UI::Screens
