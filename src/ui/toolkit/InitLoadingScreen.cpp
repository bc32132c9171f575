/*
 * Builds a splash screen with a progress bar, a percentage and a status line, and updates them on
 * request. Build stores handles to the nodes on the component, then calls SetProgress and
 * SetStatus so the first display takes the same path as later ones. SetProgress sizes the fill
 * from its parent's width, and SetStatus binds the label to a stored key. A node that no longer
 * exists is skipped.
 */
#include "ui/toolkit/InitLoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "core/Loc.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/FullBleed.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Platform::Engine::GameObject;

namespace {

constexpr const char* SplashArt = "Textures/Icons/splash";
constexpr const char* BarArt = "Textures/LayerLab/Slider_Basic02_Bg";
constexpr const char* FillArt = "Textures/LayerLab/Slider_Basic02_Fill_Yellow";

float Clamp01(float value) {
    // std::clamp would pass NaN through, and PercentFor's conversion of NaN to int would be
    // undefined.
    if (std::isnan(value)) {
        return 0.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

GameObject* InitLoadingScreen::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("InitLoadingScreen", &parent));
    auto* screen = root->GetGameObject().AddComponent<InitLoadingScreen>();

    Canvas::Image* background =
        HNUIFactory::CreateImage("Background", root, HNUIAssets::LoadSprite(SplashArt), Platform::Engine::Color::White());
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(background->GetGameObject()));
    background->GetGameObject().AddComponent<FullBleed>();
    background->preserveAspect = false;
    // The splash takes pointer hits, so they do not reach the interface under it.
    background->raycastTarget = true;
    screen->Logo = background;

    Canvas::Image* bar = HNUIFactory::CreateImage("ProgressBar", root, HNUIAssets::LoadSprite(BarArt));
    bar->type = Canvas::ImageType::Sliced;
    Canvas::RectTransform* barRect = &Canvas::RectTransform::Of(bar->GetGameObject());
    barRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    barRect->SetPivot({0.5f, 0.0f});
    barRect->SetSizeDelta({760.0f, 44.0f});
    barRect->SetAnchoredPosition({0.0f, 150.0f});

    Canvas::RectTransform* area = HNUIFactory::CreateRect("FillArea", barRect);
    area->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    Canvas::Image* fill =
        HNUIFactory::CreateImage("Fill", area, HNUIAssets::LoadSprite(FillArt), Platform::Engine::Color::White());
    fill->type = Canvas::ImageType::Sliced;
    fill->preserveAspect = false;
    Canvas::RectTransform& fillRect = Canvas::RectTransform::Of(fill->GetGameObject());
    // Both x anchors sit on the left edge, so the size delta's x is the real width, while y 0
    // means the full height of the area. With the pivot on the left, the bar grows to the right.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetAnchoredPosition({0.0f, 0.0f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    screen->ProgressFill = fill;

    Canvas::Text* percent =
        HNUIFactory::CreateText("Percent", barRect, "0%", 24.0f, HNTheme::TextDark, HNTheme::FontBlack());
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(percent->GetGameObject()), {0.5f, 0.5f}, {200.0f, 36.0f});
    screen->PercentLabel = percent;

    Canvas::Text* status =
        HNUIFactory::CreateText("Status", root, "Loading...", 32.0f, HNTheme::TextDark, HNTheme::FontBold());
    Canvas::RectTransform& statusRect = Canvas::RectTransform::Of(status->GetGameObject());
    statusRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    statusRect.SetPivot({0.5f, 0.0f});
    statusRect.SetSizeDelta({900.0f, 44.0f});
    // The status line spans 96 to 140 from the bottom, 10 units below the bar, which starts at
    // 150.
    statusRect.SetAnchoredPosition({0.0f, 96.0f});
    screen->StatusLabel = status;

    // Needs the fill and label handles set above; earlier in Build these calls would change no
    // node.
    screen->SetProgress(0.0f);
    screen->SetStatus("Loading...");
    return &root->GetGameObject();
}

int InitLoadingScreen::PercentFor(float progress01) {
    // 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows 38. A progress of 0.996
    // already shows 100.
    return static_cast<int>(std::nearbyint(static_cast<double>(Clamp01(progress01)) * 100.0));
}

float InitLoadingScreen::FillWidth(float areaWidth, float progress01, float capsWidth) {
    const float width = areaWidth * Clamp01(progress01);
    // A sliced sprite narrower than its two caps cannot be drawn undistorted, so the fill stays
    // hidden until they fit. With width 748 and caps of 20, progress 0.02 gives 14.96 and so 0,
    // while 0.05 gives 37.4.
    return width < capsWidth ? 0.0f : width;
}

void InitLoadingScreen::SetProgress(float progress01) {
    // Nothing holds the value to rising: a lower progress moves the bar back.
    _progress = Clamp01(progress01);
    if (Canvas::Image* fill = ProgressFill.Get()) {
        Canvas::RectTransform& rect = Canvas::RectTransform::Of(fill->GetGameObject());
        const Canvas::RectTransform* area = rect.ParentRect();
        const float areaWidth = area != nullptr ? area->Size().x : 0.0f;
        float caps = 0.0f;
        if (!fill->sprite.empty()) {
            if (auto sprite = HNUIAssets::LoadSprite(fill->sprite)) {
                // The two side borders add up to the caps. Without a sprite, caps stays 0 and the
                // fill shows at every width.
                caps = sprite->Border().x + sprite->Border().z;
            }
        }
        rect.SetSizeDelta({FillWidth(areaWidth, _progress, caps), 0.0f});
    }
    if (Canvas::Text* percent = PercentLabel.Get()) {
        percent->text = std::to_string(PercentFor(_progress)) + "%";
    }
}

void InitLoadingScreen::SetStatus(const std::string& status) {
    _statusKey = status;
    if (Canvas::Text* label = StatusLabel.Get()) {
        Platform::Engine::Handle<InitLoadingScreen> self(this);
        // The callback reads the key when it runs, not when it is bound, so the key is stored
        // first. Once the screen is gone it yields an empty string.
        Loc::BindDynamic(label, [self] { return self ? Loc::Tr(self->_statusKey) : std::string(); });
    }
}

void InitLoadingScreen::FinishLoading(bool destroy) {
    SetProgress(1.0f);
    SetStatus("Ready");
    // With destroy false, the screen stays up at 100% and "Ready".
    if (destroy) {
        Destroy(&GetGameObject());
    }
}

}  // namespace HN::UI
