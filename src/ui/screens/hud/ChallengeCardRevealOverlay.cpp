/*
 * Builds and animates the full-screen overlay that presents a challenge card. Build creates the
 * nodes, records their rest positions and starts the idle bobbing. PlayReveal sets the texts,
 * stops the bobbing and runs a staggered pop-in, whose last callback starts the bobbing again.
 * Pressing Next raises NextPressed and then hides the overlay, and Closed is raised once the hide
 * has finished. One sequence slot serves both reveal and hide, so whichever starts must first kill
 * the other.
 */
#include "ui/screens/hud/ChallengeCardRevealOverlay.h"

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/GameHudCommon.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;
using Platform::Tween::Tweens;

namespace {

// These strings are lookup keys, so their doubled spaces and cut-off words are part of them and
// must stay as they are.
constexpr const char* BackgroundArt =
    "Textures/UI/ChallengeUI/White hand-drawn lightning bolt graphic, cartoon s";
constexpr const char* CardArt =
    "Textures/SkillIconChallenges/006_A_clean_trading_card_with_rounded_corners__a_thick";
constexpr const char* RibbonArt =
    "Textures/UI/ChallengeUI/White ribbon banner with 'NEW CHALLENGE!' text in  copy";
constexpr const char* CloudArt =
    "Textures/UI/ChallengeUI/White hand-drawn smoke cloud graphic with sketchy  copy 3";
constexpr const char* PanelArt = "Textures/LayerLab/Button03_White_Bg";
constexpr const char* NextArt = "Textures/LayerLab/Button02_Blue";

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

// Both anchors share one point, so the size delta is the node's real size and the position is the
// offset of its centre from that point.
void Place(Canvas::RectTransform& rect, Vector2 size, Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

Vector3 Uniform(float scale) {
    return {scale, scale, scale};
}

// Sets the easing and returns the tween as the base type, so that a tween can be made and eased
// inside one Append or Insert call.
Platform::Tween::TweenPtr Eased(std::shared_ptr<Platform::Tween::ValueTween> tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

// Accepts null because callers pass what a handle returns, and the node may be gone.
void SetScale(Canvas::RectTransform* rect, float scale) {
    if (rect != nullptr) {
        rect->GetTransform().SetLocalScale(Uniform(scale));
    }
}

}  // namespace

void ChallengeCardRevealOverlay::RegisterShader() {
    using Kind = Platform::Render::ShaderPropertyKind;
    // Registers once, so a repeated call leaves the existing shader alone. The property names must
    // match those set in ApplyAuraMaterial and RefreshAuraTexel.
    if (Platform::Render::Shader::Find(AuraShaderName) == nullptr) {
        Platform::Render::Shader::Register(AuraShaderName, {{"_MaxLineWidth", Kind::Float},
                                                            {"_MinLineWidth", Kind::Float},
                                                            {"_Speed", Kind::Float},
                                                            {"_BlockSize", Kind::Float},
                                                            {"_TextureScale", Kind::Vector},
                                                            {"_Angle", Kind::Float},
                                                            {"_TextureSpeed", Kind::Float},
                                                            {"_Tolerance", Kind::Float},
                                                            {"_CardTexel", Kind::Vector}});
    }
}

// Creates the nodes from back to front: dim, background, card, ribbon, cloud and panel. The
// overlay is returned in its shown state, already bobbing if it is active.
GameObject* ChallengeCardRevealOverlay::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect("ChallengeCardRevealOverlay", &parent));
    auto* overlay = root->GetGameObject().AddComponent<ChallengeCardRevealOverlay>();
    // The group's alpha fades the whole overlay at once, so reveal and hide need no fade for
    // single images.
    overlay->_group = HNTween::EnsureCanvasGroup(root->GetGameObject());

    Canvas::Image* dim = HNUIFactory::CreateDim(root);
    dim->color = Color{0.0f, 0.0f, 0.0f, 0.51f};
    overlay->Dim = dim;

    Canvas::Image* background =
        GameHudCommon::CreateTextureImage("Background", root, BackgroundArt, std::nullopt, false);
    HNUIFactory::FullStretch(&RectOf(*background));
    overlay->Background = background;

    Canvas::Image* card = GameHudCommon::CreateTextureImage("Card", root, CardArt);
    Place(RectOf(*card), {346.0f, 494.0f}, {-202.0f, -25.0f});
    overlay->Card = card;
    overlay->CardRt = &RectOf(*card);
    // Needs the Card handle set just above, as it returns at once without a card.
    overlay->ApplyAuraMaterial();

    Canvas::Image* ribbon = GameHudCommon::CreateTextureImage("Ribbon", root, RibbonArt);
    Canvas::RectTransform& ribbonRect = RectOf(*ribbon);
    Place(ribbonRect, {672.0f, 367.0f}, {-209.0f, 250.0f});
    ribbonRect.SetLocalRotationZ(-5.4f);
    overlay->Ribbon = ribbon;
    overlay->_ribbonRt = &ribbonRect;
    Canvas::Text* ribbonLabel = HNUIFactory::CreateOutlinedText("Label", &ribbonRect, "Challenge", 56.0f,
                                                                0.35f, false, Canvas::TextAlignment::Center);
    Hobnook::Core::Loc::Bind(ribbonLabel, "Challenge");
    Canvas::RectTransform& ribbonLabelRect = RectOf(*ribbonLabel);
    Place(ribbonLabelRect, {500.0f, 90.0f}, {-28.0f, -30.0f});
    // The label turns within its tilted ribbon, so the angles add up: -5.4 plus 12.3 leaves the
    // text tilted by 6.9 degrees.
    ribbonLabelRect.SetLocalRotationZ(12.3f);
    overlay->RibbonLabel = ribbonLabel;

    Canvas::Image* cloud = GameHudCommon::CreateTextureImage("CloudDecor", root, CloudArt);
    Place(RectOf(*cloud), {373.0f, 373.0f}, {-490.0f, -182.0f});
    overlay->Cloud = cloud;
    overlay->_cloudRt = &RectOf(*cloud);

    Canvas::Image* panel = GameHudCommon::CreateTextureImage("DesPanel", root, PanelArt, std::nullopt, false);
    Canvas::RectTransform& panelRect = RectOf(*panel);
    // The panel spans 25 to 515 across, and the card -375 to -29, which leaves a gap of 54 units
    // between them.
    Place(panelRect, {490.0f, 331.0f}, {270.0f, 10.0f});
    overlay->DesPanel = panel;
    overlay->_panelRt = &panelRect;
    Canvas::Text* description =
        HNUIFactory::CreateText("Description", &panelRect, "you can", 26.0f, HNTheme::TextDark,
                                HNTheme::FontBlack(), Canvas::TextAlignment::TopLeft);
    RectOf(*description).Stretch(30.0f, 36.0f, 30.0f, 20.0f);
    description->wordWrap = true;
    overlay->DesLabel = description;

    Canvas::Image* next = GameHudCommon::CreateTextureImage("Next", &panelRect, NextArt, std::nullopt, false);
    // The button receives its clicks through this image, so the image must take part in raycasts.
    next->raycastTarget = true;
    // Anchored to the middle of the panel's bottom edge with its centre 30 below it, so the
    // 88-high button reaches from 74 below the edge to 14 above it.
    Place(RectOf(*next), {235.0f, 88.0f}, {64.0f, -30.0f}, {0.5f, 0.0f});
    Canvas::Text* nextLabel = HNUIFactory::CreateOutlinedText("Label", &RectOf(*next), "Next", 38.0f, 0.35f,
                                                              false, Canvas::TextAlignment::Center);
    Hobnook::Core::Loc::Bind(nextLabel, "Next");
    RectOf(*nextLabel).Stretch(0.0f, 0.0f, 0.0f, 6.0f);
    overlay->NextLabel = nextLabel;
    auto* button = next->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = next;
    next->GetGameObject().AddComponent<HNButtonScale>();
    overlay->NextButton = button;
    // The callback holds a handle, so a click that outlives the overlay does nothing.
    Platform::Engine::Handle<ChallengeCardRevealOverlay> self(overlay);
    button->onClick.Subscribe([self] {
        if (ChallengeCardRevealOverlay* shown = self.Get()) {
            shown->OnNextPressed();
        }
    });

    // The rest positions are read before any bobbing starts. Read later, they could hold a point
    // in mid-swing, and every later loop would be centred there.
    overlay->_cardPos = RectOf(*card).AnchoredPosition();
    overlay->_ribbonPos = ribbonRect.AnchoredPosition();
    overlay->_cloudPos = RectOf(*cloud).AnchoredPosition();
    // Set only once the rest positions are stored, because StopLoopAnimations puts the nodes back
    // to them when this is true. StartLoopAnimations calls it straight away.
    overlay->_built = true;
    overlay->StartLoopAnimations();
    return &root->GetGameObject();
}

// ---------------------------------------------------------------- aura

void ChallengeCardRevealOverlay::ApplyAuraMaterial() {
    Canvas::Image* card = Card.Get();
    if (card == nullptr) {
        return;
    }
    std::shared_ptr<Platform::Render::Material> aura =
        HNUIAssets::LoadOrCreateMaterial(AuraMaterialName, AuraShaderName);
    if (aura == nullptr) {
        return;
    }
    aura->SetFloat("_MaxLineWidth", AuraMaxLineWidth);
    aura->SetFloat("_MinLineWidth", AuraMinLineWidth);
    aura->SetFloat("_Speed", AuraSpeed);
    aura->SetFloat("_BlockSize", AuraBlockSize);
    aura->SetVector("_TextureScale", Platform::Engine::Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    aura->SetFloat("_Angle", AuraAngle);
    aura->SetFloat("_TextureSpeed", AuraTextureSpeed);
    aura->SetFloat("_Tolerance", AuraTolerance);
    // Must be stored before RefreshAuraTexel runs, which does nothing while this is null.
    _aura = aura;
    // The image names its material by path, while _aura keeps the object itself for later texel
    // updates.
    card->material = std::string(HNUIAssets::MaterialFolder) + AuraMaterialName;
    RefreshAuraTexel();
}

// Gives the shader the size of one texel of the card's texture. A 256 by 512 texture gives 1/256
// and 1/512.
void ChallengeCardRevealOverlay::RefreshAuraTexel() {
    Canvas::Image* card = Card.Get();
    if (_aura == nullptr || card == nullptr) {
        return;
    }
    const std::shared_ptr<Platform::Render::Sprite> sprite = HNUIAssets::SpriteOf(*card);
    const auto& texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    // An empty texture would divide by zero, so the previous texel size stays in place.
    if (texture != nullptr && texture->Width() > 0 && texture->Height() > 0) {
        _aura->SetVector("_CardTexel",
                         Platform::Engine::Vector4(1.0f / static_cast<float>(texture->Width()),
                                                   1.0f / static_cast<float>(texture->Height()), 0.0f, 0.0f));
    }
}

// A null sprite keeps the current card art. The texel is refreshed after the swap, since it is
// read from the image's new sprite.
void ChallengeCardRevealOverlay::SetCardSprite(const std::shared_ptr<Platform::Render::Sprite>& sprite) {
    Canvas::Image* card = Card.Get();
    if (sprite == nullptr || card == nullptr) {
        return;
    }
    HNUIAssets::SetSprite(*card, sprite);
    RefreshAuraTexel();
}

// ---------------------------------------------------------------- bobbing

std::shared_ptr<Platform::Tween::Sequence> ChallengeCardRevealOverlay::Bob(Canvas::RectTransform& node,
                                                                           Vector2 base, float vertical,
                                                                           float horizontal, float duration) {
    // The parameters come vertical first, but the vector takes x first, hence the swap.
    const Vector2 offset{horizontal, vertical};
    std::shared_ptr<Platform::Tween::Sequence> loop = HNTween::NewSequence(node.GetGameObject(), false);
    // The three moves take a quarter, a half and a quarter of the duration, so a 2 second bob
    // spends 0.5, 1 and 0.5 seconds on them. The eases join at equal speed, which makes one smooth
    // sine wave with no jerk where the loop repeats.
    loop->Append(
        Eased(Canvas::CanvasTweens::AnchorPos(node, base + offset, duration * 0.25f), Ease::OutSine));
    loop->Append(
        Eased(Canvas::CanvasTweens::AnchorPos(node, base - offset, duration * 0.5f), Ease::InOutSine));
    loop->Append(Eased(Canvas::CanvasTweens::AnchorPos(node, base, duration * 0.25f), Ease::InSine));
    loop->SetLoops(Platform::Tween::Tween::InfiniteLoops);
    return loop;
}

void ChallengeCardRevealOverlay::StartLoopAnimations() {
    // Stopping first keeps a repeated call from stacking a second loop on a node, and brings each
    // node back to its rest position.
    StopLoopAnimations();
    // An inactive overlay gets no loops, so PlayReveal has to activate the object before its
    // sequence ends here.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (Canvas::RectTransform* card = CardRt.Get()) {
        _cardLoop = Bob(*card, _cardPos, CardBobDistance, 0.0f, CardBobDuration);
    }
    if (Canvas::RectTransform* ribbon = _ribbonRt.Get()) {
        _ribbonLoop = Bob(*ribbon, _ribbonPos, RibbonBobDistance, 0.0f, RibbonBobDuration);
    }
    if (Canvas::RectTransform* cloud = _cloudRt.Get()) {
        // The cloud is the only node that also sways sideways, by 6 units, so it drifts along a
        // slanted line.
        _cloudLoop = Bob(*cloud, _cloudPos, CloudBobDistance, 6.0f, CloudBobDuration);
    }
}

void ChallengeCardRevealOverlay::StopLoopAnimations() {
    // Walks over the addresses of the members, so that reset clears the members themselves and not
    // copies.
    for (std::shared_ptr<Platform::Tween::Sequence>* loop : {&_cardLoop, &_ribbonLoop, &_cloudLoop}) {
        if (*loop != nullptr) {
            (*loop)->Kill();
            loop->reset();
        }
    }
    // Before Build has stored the rest positions there is nothing valid to return to.
    if (!_built) {
        return;
    }
    if (Canvas::RectTransform* card = CardRt.Get()) {
        card->SetAnchoredPosition(_cardPos);
    }
    if (Canvas::RectTransform* ribbon = _ribbonRt.Get()) {
        ribbon->SetAnchoredPosition(_ribbonPos);
    }
    if (Canvas::RectTransform* cloud = _cloudRt.Get()) {
        cloud->SetAnchoredPosition(_cloudPos);
    }
}

bool ChallengeCardRevealOverlay::IsBobbing() const {
    // The card's loop answers for all three, as they are started and stopped together.
    return _cardLoop != nullptr && _cardLoop->IsActive();
}

bool ChallengeCardRevealOverlay::IsAnimating() const {
    // True during a reveal or a hide; the idle bobbing doesn't count.
    return _anim != nullptr && _anim->IsActive();
}

// ---------------------------------------------------------------- reveal and hide

void ChallengeCardRevealOverlay::KillAnim() {
    if (_anim != nullptr) {
        _anim->Kill();
        _anim.reset();
    }
}

void ChallengeCardRevealOverlay::PlayReveal(const std::string& title, const std::string& description,
                                            const std::string& nextText) {
    // An empty argument keeps the text already shown, so a caller can change only some of the
    // three.
    if (Canvas::Text* ribbon = RibbonLabel.Get(); ribbon != nullptr && !title.empty()) {
        ribbon->text = title;
    }
    if (Canvas::Text* label = DesLabel.Get(); label != nullptr && !description.empty()) {
        label->text = description;
    }
    if (Canvas::Text* next = NextLabel.Get(); next != nullptr && !nextText.empty()) {
        next->text = nextText;
    }
    // Comes before the animations, because the bobbing that follows the reveal refuses to start on
    // an inactive object.
    GetGameObject().SetActive(true);
    StopLoopAnimations();
    // A hide that is still running would go on fading the group and, at its end, switch off the
    // overlay being revealed.
    KillAnim();
    PlayRevealAnim();
}

void ChallengeCardRevealOverlay::HideReveal() {
    // Hiding an overlay that is already inactive does nothing, and Closed is not raised for it.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    StopLoopAnimations();
    KillAnim();
    PlayHideAnim();
}

void ChallengeCardRevealOverlay::OnNextPressed() {
    Platform::Engine::Log::Info("[ChallengeCardRevealOverlay] Next pressed");
    // Listeners run while the overlay is still up. Those that must wait until it has gone should
    // use Closed.
    NextPressed.Raise();
    HideReveal();
}

void ChallengeCardRevealOverlay::PlayRevealAnim() {
    Canvas::CanvasGroup* group = _group.Get();
    if (group != nullptr) {
        group->SetAlpha(0.0f);
    }
    Canvas::RectTransform* card = CardRt.Get();
    Canvas::RectTransform* ribbon = _ribbonRt.Get();
    Canvas::RectTransform* panel = _panelRt.Get();
    // The nodes are shrunk before the sequence starts. Otherwise the later ones would show at full
    // size until their turn came.
    SetScale(card, ContentPopScale);
    SetScale(ribbon, ContentPopScale);
    SetScale(panel, ContentPopScale);

    std::shared_ptr<Platform::Tween::Sequence> sequence = HNTween::NewSequence(GetGameObject(), false);
    _anim = sequence;
    if (group != nullptr) {
        sequence->Insert(0.0f,
                         Eased(Canvas::CanvasTweens::Fade(*group, 1.0f, PanelFadeDuration), Ease::Linear));
    }
    // Card, ribbon and panel start one stagger apart. With a stagger of 0.1 they would start at
    // 0.12, 0.22 and 0.32 seconds.
    float at = 0.12f;
    for (Canvas::RectTransform* node : {card, ribbon, panel}) {
        if (node != nullptr) {
            // OutBack swings a little past full size before settling, which makes the pop.
            sequence->Insert(at, Eased(Tweens::Scale(node->GetTransform(), Uniform(1.0f), ContentPopDuration),
                                       Ease::OutBack));
        }
        // Advances even when a node is missing, so the remaining ones keep their time.
        at += ContentStagger;
    }
    Platform::Engine::Handle<ChallengeCardRevealOverlay> self(this);
    // Clearing the slot first makes IsAnimating false from this moment, and then the idle bobbing
    // takes over.
    sequence->InsertCallback(RevealSeconds, [self] {
        if (ChallengeCardRevealOverlay* overlay = self.Get()) {
            overlay->_anim.reset();
            overlay->StartLoopAnimations();
        }
    });
}

void ChallengeCardRevealOverlay::PlayHideAnim() {
    Canvas::CanvasGroup* group = _group.Get();
    Canvas::RectTransform* card = CardRt.Get();
    Canvas::RectTransform* panel = _panelRt.Get();
    if (group != nullptr) {
        // A hide may cut a reveal short, so alpha and scale jump to their full values and the hide
        // looks the same from any point.
        group->SetAlpha(1.0f);
    }
    SetScale(card, 1.0f);
    SetScale(panel, 1.0f);
    std::shared_ptr<Platform::Tween::Sequence> sequence = HNTween::NewSequence(GetGameObject(), false);
    _anim = sequence;
    if (group != nullptr) {
        sequence->Insert(0.0f, Eased(Canvas::CanvasTweens::Fade(*group, 0.0f, HideDuration), Ease::Linear));
    }
    // Only the card and the panel shrink; the other nodes just fade with the group.
    for (Canvas::RectTransform* node : {card, panel}) {
        if (node != nullptr) {
            sequence->Insert(
                0.0f, Eased(Tweens::Scale(node->GetTransform(), Uniform(ContentPopScale), HideDuration),
                            Ease::Linear));
        }
    }
    // With nothing left to animate the sequence would have no length. The interval keeps the usual
    // delay before the overlay is switched off and Closed is raised.
    if (group == nullptr && card == nullptr && panel == nullptr) {
        sequence->AppendInterval(HideDuration);
    }
    Platform::Engine::Handle<ChallengeCardRevealOverlay> self(this);
    sequence->OnComplete([self] {
        ChallengeCardRevealOverlay* overlay = self.Get();
        if (overlay == nullptr) {
            return;
        }
        // The object is switched off before alpha and scale are restored, so the restored overlay
        // doesn't flash up for a frame.
        overlay->GetGameObject().SetActive(false);
        if (Canvas::CanvasGroup* shown = overlay->_group.Get()) {
            shown->SetAlpha(1.0f);
        }
        SetScale(overlay->CardRt.Get(), 1.0f);
        SetScale(overlay->_panelRt.Get(), 1.0f);
        overlay->_anim.reset();
        // Raised last, after the slot is cleared. A listener may then call PlayReveal at once, and
        // the new sequence it stores isn't wiped by this callback.
        overlay->Closed.Raise();
    });
}

// Ends all sequences with the overlay. Putting the nodes back goes through handles, so nodes
// already destroyed are skipped.
void ChallengeCardRevealOverlay::OnDestroy() {
    KillAnim();
    StopLoopAnimations();
}

}  // namespace HN::UI::Screens
