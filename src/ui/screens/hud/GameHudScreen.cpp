/*
 * Builds the in-match HUD under a canvas rect and runs its input side. Build creates the objects,
 * stores references to them on the screen component and then calls RepairOnCreate, which wires the
 * clicks, settles the timer layout and makes the private hurt material; a HUD whose references are
 * already set gets the same repair from Awake. While the screen runs, Update polls the local
 * characters to pick the context buttons, and voice state flows from VoiceChat into cached mute
 * flags and icons. Clicks leave as TouchInputPanel actions and as events of the screen.
 * AddToLevelScene adds the canvas and a GameHudBinder attached to one peer.
 */
#include "ui/screens/hud/GameHudScreen.h"

#include <algorithm>

#include "core/Loc.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/TouchInputPanel.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/hud/HudController.h"
#include "net/voice/IVoiceChatService.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceTeamMute.h"
#include "net/voice/VoiceUiLogic.h"
#include "platform/async/DetachedTask.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasLayout.h"
#include "platform/ui/canvas/ContentSizeFitter.h"
#include "platform/ui/canvas/HorizontalLayoutGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"
#include "ui/screens/hud/ChallengeCardRevealOverlay.h"
#include "ui/screens/hud/CountdownOverlay.h"
#include "ui/screens/hud/EmoteHudWidget.h"
#include "ui/screens/hud/GameHudBinder.h"
#include "ui/screens/hud/GameHudCommon.h"
#include "ui/screens/hud/PingIndicator.h"
#include "ui/screens/hud/TimeUpOverlay.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNButtonScale.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/HeadphoneWarningPopup.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
namespace Voice = Hobnook::Net::Voice;
using Hobnook::Gameplay::Player::LocalCharacterControl;
using Hobnook::Gameplay::Player::TouchAction;
using Hobnook::Gameplay::Player::TouchInputPanel;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

namespace {

// One hook serves every screen in the process. Being a function-local static, it is constructed on
// first use, so setting it does not depend on the order of static initialisation. It is empty
// until set, which is why OpenInMatchSettings tests it before the call.
GameHudScreen::SettingsConfigureHook& SettingsHook() {
    static GameHudScreen::SettingsConfigureHook hook;
    return hook;
}

Canvas::RectTransform& RectOf(Platform::Engine::Component& component) {
    return Canvas::RectTransform::Of(component.GetGameObject());
}

// Both anchors are the same point, so the size delta is the rect's real size and not a difference
// from the parent's. With anchor and pivot {1, 1}, position {-47, -79} and size {70, 226}, the
// right edge lies 47 units inside the parent's right edge and the top edge 79 units below its top.
void Anchor(Canvas::RectTransform& rect, Platform::Engine::Vector2 anchor, Platform::Engine::Vector2 pivot,
            Platform::Engine::Vector2 position, Platform::Engine::Vector2 size) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// An ignored child keeps the position given by Anchor although its parent has a layout group. An
// existing LayoutElement is reused, so RepairTimerLayout can call this again on objects that Build
// already marked.
void IgnoreLayout(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    auto* element = object->GetComponent<Canvas::LayoutElement>();
    if (element == nullptr) {
        element = object->AddComponent<Canvas::LayoutElement>();
    }
    element->ignoreLayout = true;
}

// Looks at direct children and returns the first with that name. A null parent gives null, which
// lets RepairTimerLayout nest one lookup inside another without testing between them.
Canvas::RectTransform* FindChild(Canvas::RectTransform* parent, const std::string& name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (Canvas::RectTransform* child : parent->ChildRects()) {
        if (child->GetGameObject().Name() == name) {
            return child;
        }
    }
    return nullptr;
}

// The frame image receives the pointer and is the button's target graphic; the picture is a
// separate child. That child must keep the name "Icon", because SetVoiceIcon and SyncVoiceButtons
// find it by that name. Its insets leave 70 - 14 - 14 = 42 units of width and 70 - 14 - 10 = 46 of
// height.
Canvas::Button* BuildSmallSquareButton(const std::string& name, Canvas::RectTransform& column,
                                       const std::string& iconPath, Color iconColor) {
    Canvas::Image* background =
        GameHudCommon::CreateTextureImage(name, &column, GameHudCommon::ActionButtonFrame);
    background->raycastTarget = true;
    Canvas::RectTransform& rect = RectOf(*background);
    rect.SetSizeDelta({70.0f, 70.0f});
    HNUIFactory::SetLayoutSize(background, 70.0f, 70.0f);
    // The minimum matches the layout size, so a layout group short of room does not squeeze the
    // button below 70 by 70.
    if (auto* element = background->GetGameObject().GetComponent<Canvas::LayoutElement>()) {
        element->minWidth = 70.0f;
        element->minHeight = 70.0f;
    }
    Canvas::Image* icon = GameHudCommon::CreateTextureImage("Icon", &rect, iconPath, iconColor);
    Canvas::RectTransform& iconRect = RectOf(*icon);
    iconRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    iconRect.SetOffsetMin({14.0f, 14.0f});
    iconRect.SetOffsetMax({-14.0f, -10.0f});
    auto* button = background->GetGameObject().AddComponent<Canvas::Button>();
    button->targetGraphic = background;
    background->GetGameObject().AddComponent<HNButtonScale>();
    return button;
}

struct ActionButtonLayout {
    const char* name;
    const char* icon;
    Platform::Engine::Vector2 centre;
    Platform::Engine::Vector2 insetMin;
    Platform::Engine::Vector2 insetMax;
};

// Build assigns the buttons by these names, and a name it does not test for ends up as
// ThrowButton, so a new row needs its own branch there. Chop and ThrowingFood share one centre on
// purpose: they take turns in a single slot, with the throw button hidden at first and
// PollContextButtons choosing from then on.
constexpr ActionButtonLayout ActionButtons[] = {
    {"Interact", "Textures/UI/icon_hand", {-308.5f, 155.5f}, {10.0f, 14.0f}, {-10.0f, -6.0f}},
    {"Dash",
     "Textures/UI/assets_task_01jwkt35jfeycs4jvxk0bt6p32_1748716623_img_0",
     {-162.5f, 291.5f},
     {15.0f, 15.0f},
     {-15.0f, -15.0f}},
    {"Switch", "Textures/Icons/switch_player", {-162.5f, 155.5f}, {12.0f, 12.0f}, {-12.0f, -12.0f}},
    {"Chop", "Textures/UI/chop_icon", {-308.5f, 291.5f}, {14.0f, 20.0f}, {-14.0f, -6.0f}},
    {"ThrowingFood", "Textures/UI/throwing_food", {-308.5f, 291.5f}, {14.0f, 20.0f}, {-14.0f, -6.0f}},
};

}  // namespace

// ---------------------------------------------------------------- statics

void GameHudScreen::SetSettingsConfigureHook(SettingsConfigureHook hook) {
    // Replaces the previous hook, so the last caller wins; passing an empty function removes it.
    SettingsHook() = std::move(hook);
}

// The hook outlives any single screen, so it has to be cleared by hand when a new run or test in
// the same process must not inherit it. The emote widget's statics are reset along with it.
void GameHudScreen::ResetStatics() {
    SettingsHook() = nullptr;
    EmoteHudWidget::ResetStatics();
}

// Looking the hurt shader up first makes a repeated call harmless for it: the second call finds
// the name and does not register it again.
void GameHudScreen::RegisterShaders() {
    if (Platform::Render::Shader::Find(HurtShaderName) == nullptr) {
        Platform::Render::Shader::Register(
            HurtShaderName, {{HurtIntensityProperty, Platform::Render::ShaderPropertyKind::Float}});
    }
    ChallengeCardRevealOverlay::RegisterShader();
}

// True when at least one HudController is active and enabled and also builds its own placeholder
// UI; a controller that meets one condition alone does not count. Without a running engine there
// is nothing to search and the answer is false. This searches all controllers on each call, so it
// is asked on lifecycle and voice changes and not from Update.
bool GameHudScreen::LegacyHudOwnsChrome() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return false;
    }
    const std::vector<Hobnook::Gameplay::HUD::HudController*> controllers =
        runtime->FindObjectsOfType<Hobnook::Gameplay::HUD::HudController>();
    return std::any_of(controllers.begin(), controllers.end(),
                       [](const Hobnook::Gameplay::HUD::HudController* hud) {
                           return hud->IsActiveAndEnabled() && hud->BuildsPlaceholderUi();
                       });
}

// ---------------------------------------------------------------- build

GameObject* GameHudScreen::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("GameHudScreen", &parent));
    // From here on the lifecycle methods may run while the references are still null. They have to
    // tolerate that, and the repair and voice calls at the end of Build catch up on what they
    // skipped.
    auto* screen = root->GetGameObject().AddComponent<GameHudScreen>();

    // Timer and score.
    Canvas::RectTransform* timerAndScore = HNUIFactory::CreateRect("TimerAndScore", root);
    // The zero size is a starting value. EnsureTimerLayoutSystem puts a ContentSizeFitter on this
    // group, which then takes its size from its content; the top pivot makes it grow downwards.
    Anchor(*timerAndScore, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Canvas::RectTransform* timerRow = HNUIFactory::CreateRect("TimerRow", timerAndScore);
    Anchor(*timerRow, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {400.0f, 100.0f});
    IgnoreLayout(&timerRow->GetGameObject());
    // The pivot is the slot's centre, so y = -50 with a height of 100 puts its top edge on the
    // row's top edge. At x = -155 the blue slot covers -205 to -105 and the red one mirrors it,
    // which leaves 210 units between them for the timer. Both stay hidden until something
    // activates them, so the "1" is a placeholder.
    const auto teamSlot = [&](const char* name, const char* art, float x) {
        Canvas::Image* slot = GameHudCommon::CreateTextureImage(name, timerRow, art);
        Anchor(RectOf(*slot), {0.5f, 1.0f}, {0.5f, 0.5f}, {x, -50.0f}, {100.0f, 100.0f});
        Canvas::Text* label = GameHudCommon::CreateOutlinedText("Label", &RectOf(*slot), "1", 40.0f);
        HNUIFactory::FullStretch(&RectOf(*label));
        slot->GetGameObject().SetActive(false);
        return std::pair{&slot->GetGameObject(), label};
    };
    const auto [blueSlot, blueLabel] =
        teamSlot("BlueTeamSlot", "Textures/LayerLab/Button_Hexagon199_Blue", -155.0f);
    const auto [redSlot, redLabel] =
        teamSlot("RedTeamSlot", "Textures/LayerLab/Button_Hexagon199_Purple", 155.0f);
    screen->BlueTeamSlot = blueSlot;
    screen->RedTeamSlot = redSlot;
    screen->BlueTeamScoreLabel = blueLabel;
    screen->RedTeamScoreLabel = redLabel;

    Canvas::Image* timerIcon =
        GameHudCommon::CreateTextureImage("TimerIcon", timerAndScore, "Textures/LayerLab/Pictoicon_Timer");
    Canvas::Text* timeLabel = GameHudCommon::CreateOutlinedText("TimeLabel", timerAndScore, "03:00", 70.0f);
    Canvas::Text* scoreLabel =
        GameHudCommon::CreateOutlinedText("ScoreLabel", timerAndScore, "Score: 0", 30.0f);
    Hobnook::Core::Loc::Bind(scoreLabel, "Score: 0");
    screen->TimeLabel = timeLabel;
    screen->ScoreLabel = scoreLabel;
    // This moves the icon and the label out of the group and into a TimerPair. RepairOnCreate
    // applies the same layout again at the end of Build; that second pass finds the pair and
    // reuses it.
    EnsureTimerLayoutSystem(timerAndScore, &RectOf(*timerIcon), timeLabel, scoreLabel);

    Canvas::Image* bar = GameHudCommon::CreateTextureImage(
        "PvpScoreParent", timerAndScore, "Textures/LayerLab/Title_Ribbon_Bg_Yellow", std::nullopt, false);
    // The top edge lies 100 units down, directly under the 100-unit TimerRow. Inside the bar the
    // blue score covers -145 to -25, the Vs picture -20 to 20 and the red score 25 to 145, so the
    // three do not overlap. The bar must be ignored by the group's layout or it would be stacked
    // with the timer.
    Anchor(RectOf(*bar), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -100.0f}, {400.0f, 65.0f});
    IgnoreLayout(&bar->GetGameObject());
    Canvas::Text* pvpBlue = GameHudCommon::CreateOutlinedText("BlueScore", &RectOf(*bar), "100", 35.0f,
                                                              Color{0.12f, 0.956f, 1.0f, 1.0f});
    Anchor(RectOf(*pvpBlue), {0.5f, 0.5f}, {0.5f, 0.5f}, {-85.0f, 0.0f}, {120.0f, 50.0f});
    Canvas::Image* vs =
        GameHudCommon::CreateTextureImage("Vs", &RectOf(*bar), "Textures/LayerLab/Image_Vs_text");
    Anchor(RectOf(*vs), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    Canvas::Text* pvpRed = GameHudCommon::CreateOutlinedText("RedScore", &RectOf(*bar), "100", 35.0f,
                                                             Color{1.0f, 0.33f, 0.33f, 1.0f});
    Anchor(RectOf(*pvpRed), {0.5f, 0.5f}, {0.5f, 0.5f}, {85.0f, 0.0f}, {120.0f, 50.0f});
    bar->GetGameObject().SetActive(false);
    screen->PvpScoreParent = &bar->GetGameObject();
    screen->PvpBlueScoreLabel = pvpBlue;
    screen->PvpRedScoreLabel = pvpRed;

    // Orders.
    Canvas::RectTransform* orders = HNUIFactory::CreateRect("OrdersContainer", root);
    // The height of 346 is provisional, since the fitter below replaces it with the preferred
    // height of the cards. The pivot is the top left corner, so the list keeps its place and grows
    // downwards as cards are added.
    Anchor(*orders, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -26.0f}, {386.0f, 346.0f});
    HNUIFactory::AddVLayout(&orders->GetGameObject(), 42.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::UpperLeft, true);
    auto* ordersFitter = orders->GetGameObject().AddComponent<Canvas::ContentSizeFitter>();
    ordersFitter->verticalFit = Canvas::FitMode::PreferredSize;
    screen->OrdersContainer = orders;

    // Action buttons.
    Canvas::RectTransform* actions = HNUIFactory::FullStretch(HNUIFactory::CreateRect("ActionButtons", root));
    for (const ActionButtonLayout& button : ActionButtons) {
        const GameHudCommon::SquareIconButton made = GameHudCommon::CreateSquareIconButton(
            button.name, actions, {131.0f, 131.0f}, button.centre, button.icon,
            HNUIAssets::InGameMonoIconTint, button.insetMin, button.insetMax);
        // Copied into a std::string so that the comparisons below test the text; comparing two
        // const char pointers would test addresses.
        const std::string name = button.name;
        if (name == "Interact") {
            screen->InteractButton = made.button;
        } else if (name == "Dash") {
            screen->DashButton = made.button;
        } else if (name == "Switch") {
            screen->SwitchButton = made.button;
        } else if (name == "Chop") {
            screen->ChopButton = made.button;
        } else {
            screen->ThrowButton = made.button;
            made.button->GetGameObject().SetActive(false);
        }
    }
    // The cooldown is a translucent disc over the button that empties or fills clockwise from the
    // top. An amount of 0 covers nothing, so the dash looks ready at the start. It must not take
    // raycasts, or it would catch the presses meant for the button beneath it.
    if (Canvas::Button* dash = screen->DashButton.Get()) {
        Canvas::Image* fill = HNUIFactory::CreateImage("CooldownFill", &RectOf(*dash),
                                                       HNUIAssets::LoadSprite(HNUIAssets::InGameJoystickKnob),
                                                       Color{0.41f, 0.41f, 0.41f, 0.72f});
        HNUIFactory::FullStretch(&RectOf(*fill));
        fill->preserveAspect = true;
        fill->raycastTarget = false;
        fill->type = Canvas::ImageType::Filled;
        fill->fillMethod = Canvas::FillMethod::Radial360;
        fill->fillOrigin = Canvas::FillOrigin::Top;
        fill->fillClockwise = true;
        fill->SetFillAmount(0.0f);
        screen->DashCooldownFill = fill;
    }

    // The voice, settings and emote column.
    Canvas::RectTransform* column = HNUIFactory::CreateRect("VoiceChatControl", root);
    // The height fits three buttons of 70 with two gaps of 8: 210 + 16 = 226. The top right pivot
    // keeps the column fixed to that corner of the screen.
    Anchor(*column, {1.0f, 1.0f}, {1.0f, 1.0f}, {-47.0f, -79.0f}, {70.0f, 226.0f});
    HNUIFactory::AddVLayout(&column->GetGameObject(), 8.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::UpperCenter, false);
    screen->MicButton = BuildSmallSquareButton("Mic", *column, MicOnIcon, Color::Black());
    screen->SpeakerButton = BuildSmallSquareButton("Audio", *column, SpeakerOnIcon, Color::Black());
    screen->PauseButton = BuildSmallSquareButton("Setting", *column,
                                                 "Textures/LayerLab/Icon_PictoIcon_Setting", Color::White());
    EmoteHudWidget::Ensure(screen, column);

    // The overlays start hidden; the match flow shows them.
    if (GameObject* countdown = CountdownOverlay::Build(*root)) {
        screen->Countdown = countdown->GetComponent<CountdownOverlay>();
        countdown->SetActive(false);
    }
    if (GameObject* timeUp = TimeUpOverlay::Build(*root)) {
        TimeUpOverlay* overlay = timeUp->GetComponent<TimeUpOverlay>();
        screen->TimeUp = overlay;
        // The handler captures nothing, so it does not tie the overlay to the lifetime of this
        // screen.
        overlay->AnimationDone.Subscribe([] { Log::Info("[GameHudScreen] Time-up animation done"); });
        timeUp->SetActive(false);
    }
    if (GameObject* challenge = ChallengeCardRevealOverlay::Build(*root)) {
        screen->ChallengeCardReveal = challenge->GetComponent<ChallengeCardRevealOverlay>();
        challenge->SetActive(false);
    }

    // The hurt vignette draws over everything the screen built.
    Canvas::Image* hurt =
        HNUIFactory::CreateImage("Hurt", root, HNUIAssets::LoadSprite("Textures/General/White_1x1"));
    HNUIFactory::FullStretch(&RectOf(*hurt));
    // The image covers the whole screen, so as a raycast target it would block every button under
    // it.
    hurt->raycastTarget = false;
    // The image refers to its material by path. RepairOnCreate takes a non-empty path as the sign
    // to make this screen's own copy, so when the material cannot be made the path stays unset and
    // no copy is made either.
    if (HNUIAssets::LoadOrCreateMaterial(HurtMaterialName, HurtShaderName) != nullptr) {
        hurt->material = std::string(HNUIAssets::MaterialFolder) + HurtMaterialName;
    }
    hurt->GetTransform().SetAsLastSibling();
    screen->HurtVignette = hurt;

    // Created after the vignette was moved to the end, so the ping text comes later among the
    // siblings and stays readable during a hurt flash.
    Canvas::Text* ping = GameHudCommon::CreateOutlinedText("Ping", root, "", 22.0f);
    Anchor(RectOf(*ping), {1.0f, 1.0f}, {1.0f, 1.0f}, {-138.0f, -51.0f}, {212.0f, 40.0f});
    ping->alignment = Canvas::TextAlignment::Right;
    screen->PingLabel = ping;
    auto* indicator = root->GetGameObject().GetComponent<PingIndicator>();
    if (indicator == nullptr) {
        indicator = root->GetGameObject().AddComponent<PingIndicator>();
    }
    indicator->Bind(ping);

    // Must come after all the references are stored. The repair runs once per screen, so a button
    // assigned after this line would get neither its click handler nor its chrome.
    screen->RepairOnCreate();
    // OnEnable may have settled the ownership before the mic and speaker buttons existed, so their
    // visibility has to be applied once more now.
    screen->RefreshVoiceChromeOwnership();
    return &root->GetGameObject();
}

GameHudBinder* GameHudScreen::BuildForLevelScene(
    Canvas::RectTransform& parent, const Platform::Netcode::NetworkManager* network,
    const Hobnook::Net::Session::ProductLobbySession* session,
    const Hobnook::Net::Session::SessionOrchestrator* orchestrator, LocalCharacterControl* characters,
    const Hobnook::Gameplay::Kitchen::RecipeBook* recipeBook) {
    GameObject* root = Build(parent);
    auto* screen = root->GetComponent<GameHudScreen>();
    // Set before the binder is attached, so this HUD already follows its own peer's characters
    // when the binder starts work. A null is passed on as well and has a meaning of its own; see
    // SetLocalCharacters.
    screen->SetLocalCharacters(characters);
    if (PingIndicator* indicator = screen->Ping()) {
        indicator->SetNetwork(network);
    }
    // The binder sits on the same object as the screen, so it goes away with the HUD. It gets its
    // recipe book before AttachToPeer so that the attach can already rely on it.
    auto* binder = root->AddComponent<GameHudBinder>();
    binder->recipeBook = recipeBook;
    binder->AttachToPeer(network, session, orchestrator, characters);
    return binder;
}

// The same as BuildForLevelScene, but on a canvas root requested here under the screen's fixed
// name and sort order. Callers that already have a canvas use the other method.
GameHudBinder* GameHudScreen::AddToLevelScene(const Platform::Netcode::NetworkManager* network,
                                              const Hobnook::Net::Session::ProductLobbySession* session,
                                              const Hobnook::Net::Session::SessionOrchestrator* orchestrator,
                                              LocalCharacterControl* characters,
                                              const Hobnook::Gameplay::Kitchen::RecipeBook* recipeBook) {
    Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot(CanvasName, CanvasSortOrder);
    return BuildForLevelScene(Canvas::RectTransform::Of(canvas->GetGameObject()), network, session,
                              orchestrator, characters, recipeBook);
}

// The flag records that a choice was made, even when the choice is null. After
// SetLocalCharacters(nullptr) the HUD has no characters at all, while a HUD on which this was not
// called falls back to LocalCharacterControl::Main(). Without the flag the two cases would look
// the same, and a peer without characters would show the state of another.
void GameHudScreen::SetLocalCharacters(LocalCharacterControl* characters) {
    _characters = characters;
    _charactersSet = true;
    if (EmoteHudWidget* emote = Emote()) {
        emote->SetLocalCharacters(characters);
    }
}

// ---------------------------------------------------------------- overlays

EmoteHudWidget* GameHudScreen::Emote() const {
    // The argument includes inactive children, so the widget is found even while it or its column
    // is hidden.
    return GetComponentInChildren<EmoteHudWidget>(true);
}

PingIndicator* GameHudScreen::Ping() const {
    return GetComponent<PingIndicator>();
}

// The overlay is held by a handle, so when it was not built or has been destroyed this does
// nothing. The same goes for the two methods below.
void GameHudScreen::ShowCountdown() {
    if (CountdownOverlay* overlay = Countdown.Get()) {
        overlay->ShowCountdown(CountdownOverlay::DefaultCountFrom);
    }
}

void GameHudScreen::ShowTimeUp() {
    if (TimeUpOverlay* overlay = TimeUp.Get()) {
        overlay->ShowTimeUp();
    }
}

void GameHudScreen::ShowChallengeCard(const std::string& title, const std::string& description,
                                      const std::string& nextText) {
    if (ChallengeCardRevealOverlay* overlay = ChallengeCardReveal.Get()) {
        // An empty button text means the default, which is translated at the moment of the call
        // and so follows the language in use then.
        overlay->PlayReveal(title, description, nextText.empty() ? Hobnook::Core::Loc::Tr("Next") : nextText);
    }
}

// ---------------------------------------------------------------- timer layout

void GameHudScreen::EnsureTimerLayoutSystem(Canvas::RectTransform* group, Canvas::RectTransform* timerIcon,
                                            Canvas::Text* timeLabel, Canvas::Text* scoreLabel) {
    // Brings the timer block to one fixed shape, whatever it looked like before: a vertical group
    // holding TimerPair (icon, then time) and under it the score. Existing components and parents
    // are reused, so it can be run repeatedly. The group and the time label are required; the icon
    // and the score label may be null and are then left out.
    if (group == nullptr || timeLabel == nullptr) {
        return;
    }
    GameObject& groupObject = group->GetGameObject();
    auto* vertical = groupObject.GetComponent<Canvas::VerticalLayoutGroup>();
    if (vertical == nullptr) {
        vertical = groupObject.AddComponent<Canvas::VerticalLayoutGroup>();
    }
    vertical->padding = Canvas::Padding{};
    vertical->padding.top = 4.0f;
    vertical->spacing = 0.0f;
    vertical->childAlignment = Canvas::ChildAlignment::UpperCenter;
    // The group sets its children's sizes but does not stretch them to fill spare room. Their
    // sizes therefore come from the LayoutElement values set further down, and the fitter can
    // shrink the group to exactly that content.
    vertical->childControlWidth = true;
    vertical->childControlHeight = true;
    vertical->childForceExpandWidth = false;
    vertical->childForceExpandHeight = false;
    auto* groupFitter = groupObject.GetComponent<Canvas::ContentSizeFitter>();
    if (groupFitter == nullptr) {
        groupFitter = groupObject.AddComponent<Canvas::ContentSizeFitter>();
    }
    groupFitter->horizontalFit = Canvas::FitMode::PreferredSize;
    groupFitter->verticalFit = Canvas::FitMode::PreferredSize;

    Canvas::RectTransform* pair = FindChild(group, "TimerPair");
    if (pair == nullptr) {
        pair = HNUIFactory::CreateRect("TimerPair", group);
    }
    Canvas::RectTransform& timeRect = RectOf(*timeLabel);
    // Reparenting is skipped when the parent is already right, so a second pass does not disturb
    // the hierarchy.
    if (timerIcon != nullptr && timerIcon->ParentRect() != pair) {
        timerIcon->SetParent(pair);
    }
    if (timeRect.ParentRect() != pair) {
        timeRect.SetParent(pair);
    }
    // Layout groups place children in sibling order, so index 0 puts the icon to the left of the
    // time. In the same way the pair at 0 and the score at 1 put the timer above the score.
    if (timerIcon != nullptr) {
        timerIcon->GetTransform().SetSiblingIndex(0);
    }
    pair->GetTransform().SetSiblingIndex(0);
    if (scoreLabel != nullptr) {
        Canvas::RectTransform& scoreRect = RectOf(*scoreLabel);
        if (scoreRect.ParentRect() != group) {
            scoreRect.SetParent(group);
        }
        scoreRect.GetTransform().SetSiblingIndex(1);
    }

    GameObject& pairObject = pair->GetGameObject();
    auto* horizontal = pairObject.GetComponent<Canvas::HorizontalLayoutGroup>();
    if (horizontal == nullptr) {
        horizontal = pairObject.AddComponent<Canvas::HorizontalLayoutGroup>();
    }
    horizontal->spacing = TimerPairSpacing;
    horizontal->childAlignment = Canvas::ChildAlignment::MiddleCenter;
    horizontal->childControlWidth = true;
    horizontal->childControlHeight = true;
    horizontal->childForceExpandWidth = false;
    horizontal->childForceExpandHeight = false;
    auto* pairFitter = pairObject.GetComponent<Canvas::ContentSizeFitter>();
    if (pairFitter == nullptr) {
        pairFitter = pairObject.AddComponent<Canvas::ContentSizeFitter>();
    }
    pairFitter->horizontalFit = Canvas::FitMode::PreferredSize;
    pairFitter->verticalFit = Canvas::FitMode::PreferredSize;

    // Clears anchors, offsets and scale left from an earlier arrangement. The layout groups then
    // write the final positions, but they do not undo a leftover scale.
    const auto centre = [](Canvas::RectTransform& rect) {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.GetTransform().SetLocalScale(Platform::Engine::Vector3::One());
    };
    centre(*pair);
    centre(timeRect);
    if (timerIcon != nullptr) {
        centre(*timerIcon);
        Canvas::LayoutElement* icon = HNUIFactory::SetLayoutSize(timerIcon, TimerIconW, TimerIconH);
        icon->minWidth = TimerIconW;
        icon->minHeight = TimerIconH;
        if (auto* image = timerIcon->GetGameObject().GetComponent<Canvas::Image>()) {
            image->preserveAspect = true;
        }
    }
    timeLabel->alignment = Canvas::TextAlignment::Center;
    // The width is measured from the text present at this call, with 12 units to spare, and has a
    // lower bound so that a short text does not narrow the pair. The minimum width is the bound
    // itself, not the measured width.
    Canvas::LayoutElement* time = HNUIFactory::SetLayoutSize(
        timeLabel, std::max(timeLabel->PreferredWidth() + 12.0f, TimeLabelMinW), TimeLabelH);
    time->minWidth = TimeLabelMinW;
    time->minHeight = TimeLabelH;
    if (scoreLabel != nullptr) {
        Canvas::RectTransform& scoreRect = RectOf(*scoreLabel);
        centre(scoreRect);
        scoreLabel->alignment = Canvas::TextAlignment::Center;
        // The same rule with 16 units to spare and a floor of 200: a text 150 wide gives 166 and
        // is raised to 200, while one 230 wide gives 246.
        Canvas::LayoutElement* score = HNUIFactory::SetLayoutSize(
            scoreLabel, std::max(scoreLabel->PreferredWidth() + 16.0f, 200.0f), 40.0f);
        score->minHeight = 36.0f;
    }
    // Pending canvas work is flushed first, then the pair is rebuilt before the group, because the
    // group's size depends on the size of the pair inside it.
    Canvas::Canvas::ForceUpdateCanvases();
    Canvas::CanvasLayout::Rebuild(*pair);
    Canvas::CanvasLayout::Rebuild(*group);
}

// Works out the group and the icon from where the time label sits now, so it handles a freshly
// built HUD as well as one with another hierarchy. After Build the label is in TimerPair, so the
// group is its grandparent and the icon is found beside it at the first attempt.
void GameHudScreen::RepairTimerLayout() {
    Canvas::Text* timeLabel = TimeLabel.Get();
    if (timeLabel == nullptr) {
        return;
    }
    Canvas::RectTransform* parent = RectOf(*timeLabel).ParentRect();
    Canvas::RectTransform* group = nullptr;
    if (parent != nullptr) {
        const std::string& name = parent->GetGameObject().Name();
        if (name == "TimerPair") {
            group = parent->ParentRect();
        } else if (name == "TimerAndScore") {
            group = parent;
        } else {
            // Under any other parent the label is taken to be one level too deep. With the label
            // in TimerRow, for example, the grandparent is again TimerAndScore.
            group = parent->ParentRect();
        }
    }
    // Reached when the label has no parent or no grandparent to use. If this search fails too,
    // group stays null and EnsureTimerLayoutSystem returns without changing anything.
    if (group == nullptr) {
        group = FindChild(&RectOf(*this), "TimerAndScore");
    }
    // Searched from the nearest place outwards: beside the label, directly in the group, then in
    // the row and in the pair. If none has it, the layout is made without an icon.
    Canvas::RectTransform* icon = FindChild(parent, "TimerIcon");
    if (icon == nullptr) {
        icon = FindChild(group, "TimerIcon");
    }
    if (icon == nullptr) {
        icon = FindChild(FindChild(group, "TimerRow"), "TimerIcon");
    }
    if (icon == nullptr) {
        icon = FindChild(FindChild(group, "TimerPair"), "TimerIcon");
    }
    // The row and the score bar must leave the layout before the call below, because its rebuild
    // would otherwise stack them with the timer and shift everything down.
    if (Canvas::RectTransform* row = FindChild(group, "TimerRow")) {
        IgnoreLayout(&row->GetGameObject());
    }
    if (Canvas::RectTransform* bar = FindChild(group, "PvpScoreParent")) {
        IgnoreLayout(&bar->GetGameObject());
    }
    EnsureTimerLayoutSystem(group, icon, timeLabel, ScoreLabel.Get());
}

// ---------------------------------------------------------------- lifecycle

void GameHudScreen::Awake() {
    // A saved HUD arrives with its references set; a built one is repaired
    // by Build once it has them.
    if (InteractButton.Get() != nullptr) {
        RepairOnCreate();
    }
}

// Both Awake and Build can reach this, and the flag lets the first call do the work. The
// references must be complete by then, since later calls return at once.
void GameHudScreen::RepairOnCreate() {
    if (_repaired) {
        return;
    }
    _repaired = true;
    WireButtons();
    // The emote widget belongs in the same column as the settings button, so that button's parent
    // is used to find the column when it was not built here.
    if (Canvas::Button* pause = PauseButton.Get()) {
        if (Canvas::RectTransform* column = RectOf(*pause).ParentRect()) {
            EmoteHudWidget::Ensure(this, column);
        }
    }
    HNUIFactory::ApplyOutline(TimeLabel.Get(), GameHudCommon::OutlineWidth, false, Color::Black());
    HNUIFactory::ApplyOutline(ScoreLabel.Get(), GameHudCommon::OutlineWidth, false, Color::Black());
    RepairTimerLayout();
    GameHudCommon::ApplyActionButtonChrome(
        {InteractButton.Get(), DashButton.Get(), SwitchButton.Get(), ChopButton.Get(), ThrowButton.Get()});
    Canvas::Image* hurt = HurtVignette.Get();
    // Copies once, and only for a vignette that names a material. The copy starts with the shared
    // material's values, so its intensity is set to zero to begin without a visible tint.
    if (hurt != nullptr && !hurt->material.empty() && _hurtMat == nullptr) {
        if (const auto shared = HNUIAssets::LoadOrCreateMaterial(HurtMaterialName, HurtShaderName)) {
            // The screen's own copy: a flash never shows on another peer's HUD.
            _hurtMat = std::make_shared<Platform::Render::Material>(*shared);
            _hurtMat->SetHideAndDontSave(true);
            SetHurtIntensity(0.0f);
        }
    }
}

// Click handlers are added and not removed again, so a second pass would make one tap fire twice;
// the flag prevents that. When the interact button is missing the references are taken as not yet
// set, and the flag stays clear so that a later call can still wire them.
void GameHudScreen::WireButtons() {
    if (_wired || InteractButton.Get() == nullptr) {
        return;
    }
    _wired = true;
    // The handlers hold a handle and not a plain pointer. If a button outlives the screen, Get()
    // returns null and the handler skips the screen's part.
    Platform::Engine::Handle<GameHudScreen> self(this);
    const auto touch = [self](Canvas::Button* button, TouchAction action,
                              Platform::Engine::EngineEvent<> GameHudScreen::*event) {
        if (button == nullptr) {
            return;
        }
        // A tap has two receivers: the touch panel gets the action first, then listeners of this
        // screen get the event. The panel does not depend on the screen, so it is told even when
        // the handle is empty.
        button->onClick.Subscribe([self, action, event] {
            TouchInputPanel::Raise(action);
            if (GameHudScreen* screen = self.Get()) {
                (screen->*event).Raise();
            }
        });
    };
    touch(InteractButton.Get(), TouchAction::Interact, &GameHudScreen::InteractRequested);
    touch(DashButton.Get(), TouchAction::Dash, &GameHudScreen::DashRequested);
    touch(SwitchButton.Get(), TouchAction::Swap, &GameHudScreen::ChangeCharRequested);
    touch(ChopButton.Get(), TouchAction::Chop, &GameHudScreen::ChopRequested);
    touch(ThrowButton.Get(), TouchAction::Throw, &GameHudScreen::ThrowRequested);
    if (Canvas::Button* mic = MicButton.Get()) {
        mic->onClick.Subscribe([self] {
            GameHudScreen* screen = self.Get();
            // Ownership of the voice buttons can change after wiring, so it is checked at each
            // tap. The toggle may wait for the headphone question, hence it runs as a detached
            // task and the click returns at once.
            if (screen != nullptr && screen->_shellVoiceActive) {
                Platform::Async::DetachedTask::Start("[GameHudScreen] mic toggle", screen->ToggleMicAsync());
            }
        });
    }
    if (Canvas::Button* speaker = SpeakerButton.Get()) {
        speaker->onClick.Subscribe([self] {
            GameHudScreen* screen = self.Get();
            if (screen != nullptr && screen->_shellVoiceActive) {
                Platform::Async::DetachedTask::Start("[GameHudScreen] speaker toggle",
                                                     screen->ToggleSpeakerAsync());
            }
        });
    }
    if (Canvas::Button* pause = PauseButton.Get()) {
        pause->onClick.Subscribe([self] {
            if (GameHudScreen* screen = self.Get()) {
                screen->OpenInMatchSettings();
            }
        });
    }
}

// The old subscription is dropped before a new one is made, so two enables in a row do not count
// one delivery twice. The handler captures this directly, which holds because both OnDisable and
// OnDestroy unsubscribe it.
void GameHudScreen::OnEnable() {
    RefreshVoiceChromeOwnership();
    Hobnook::Gameplay::Feel::GameFeelService::DeliveryTeamScoreJuice().Unsubscribe(_deliverySubscription);
    _deliverySubscription = Hobnook::Gameplay::Feel::GameFeelService::DeliveryTeamScoreJuice().Subscribe(
        [this](int delta, Vector3 position, bool perfect, TeamType team) {
            OnDeliveryScore(delta, position, perfect, team);
        });
}

// Asked again because a legacy HudController may have become active between this screen's OnEnable
// and its Start. If so, the voice buttons are handed over here.
void GameHudScreen::Start() {
    RefreshVoiceChromeOwnership();
}

// The score animations end with the subscription, so none is left half played on a hidden HUD. The
// voice subscription is kept: it is released in OnDestroy, so a disabled screen still follows
// changes of ownership.
void GameHudScreen::OnDisable() {
    Hobnook::Gameplay::Feel::GameFeelService::DeliveryTeamScoreJuice().Unsubscribe(_deliverySubscription);
    _deliverySubscription = 0;
    StopAllScoreAnims();
}

void GameHudScreen::OnDestroy() {
    Hobnook::Gameplay::Feel::GameFeelService::DeliveryTeamScoreJuice().Unsubscribe(_deliverySubscription);
    _deliverySubscription = 0;
    UnhookVoiceEvents();
    // The flash is stopped before the material is released, so no tween step runs after the screen
    // has given up its copy.
    if (_hurtFlash != nullptr) {
        _hurtFlash->Kill();
        _hurtFlash.reset();
    }
    _hurtMat.reset();
}

void GameHudScreen::Update() {
    PollContextButtons();
}

// ---------------------------------------------------------------- context buttons

void GameHudScreen::SetButtonShown(Canvas::Button* button, bool shown) {
    if (button != nullptr && button->GetGameObject().ActiveSelf() != shown) {
        button->GetGameObject().SetActive(shown);
    }
}

void GameHudScreen::PollContextButtons() {
    // Unscaled time keeps the buttons current while the game's time scale is zero. The next poll
    // is counted from now and not from the previous due time, so a long stall is followed by one
    // poll and not by a burst of them.
    const float now = Platform::Engine::Time::UnscaledTime();
    if (now < _nextButtonPoll) {
        return;
    }
    _nextButtonPoll = now + ButtonPollSeconds;
    // A HUD without an explicit choice follows the process-wide main control. One that was given
    // null stays without characters, and the rule below then gets near = false, holding = false
    // and count = 0.
    LocalCharacterControl* characters = _charactersSet ? _characters : &LocalCharacterControl::Main();
    const Hobnook::Gameplay::Player::PlayerController* active =
        characters != nullptr ? characters->Active() : nullptr;
    const bool near = active != nullptr && active->NearCuttingCounter();
    const bool holding = active != nullptr && active->HoldingThrowable();
    const int count = characters != nullptr ? characters->Count() : 0;
    // The rule for which buttons show lives in ResolveHudButtons; this method gathers its three
    // inputs and applies the answer. Change the rule there, not here.
    const Hobnook::Gameplay::Kitchen::KitchenGameplayMath::HudButtonVisibility shown =
        Hobnook::Gameplay::Kitchen::KitchenGameplayMath::ResolveHudButtons(near, holding, count);
    SetButtonShown(ChopButton.Get(), shown.Chop);
    SetButtonShown(ThrowButton.Get(), shown.Throw);
    SetButtonShown(SwitchButton.Get(), shown.Swap);
}

// Takes effect at once but does not last: on a running screen the next poll writes its own answer
// over it. The same holds for SetThrowButtonVisible.
void GameHudScreen::SetChopButtonVisible(bool visible) {
    SetButtonShown(ChopButton.Get(), visible);
}

void GameHudScreen::SetThrowButtonVisible(bool visible) {
    SetButtonShown(ThrowButton.Get(), visible);
}

// ---------------------------------------------------------------- voice

void GameHudScreen::RefreshVoiceChromeOwnership() {
    // The voice buttons belong to this screen when the voice rules allow them and no legacy HUD
    // draws its own. The result is applied to the buttons on each call, even if it has not
    // changed, because the buttons may be newer than the last answer.
    const bool legacy = LegacyHudOwnsChrome();
    const bool show =
        Voice::VoiceUiLogic::ShouldShowVoiceChrome(Voice::VoiceChat::IsFeatureEnabled()) && !legacy;
    SetButtonShown(MicButton.Get(), show);
    SetButtonShown(SpeakerButton.Get(), show);
    // Both flags already agree with the answer, so the subscription is left as it is. This also
    // keeps the log message below to actual changes: once ownership is given up, further calls
    // with the same answer end here.
    if (_shellVoiceActive == show && _voiceEventsHooked == show) {
        // A HUD built after it was enabled gets its buttons only now.
        if (show) {
            SyncVoiceButtons();
        }
        return;
    }
    UnhookVoiceEvents();
    _shellVoiceActive = show;
    if (show) {
        // The provider is shared by the whole process, so one that is already set is left in
        // place. ConfirmHeadphoneAsync is static, so the stored function does not depend on this
        // screen staying alive.
        if (!Voice::VoiceChat::HeadphoneConfirmProvider) {
            Voice::VoiceChat::HeadphoneConfirmProvider = &GameHudScreen::ConfirmHeadphoneAsync;
        }
        Platform::Engine::Handle<GameHudScreen> self(this);
        // A change of the active voice service can also change who owns the buttons. Ownership is
        // therefore settled first, and the icons are refreshed only if the buttons are still this
        // screen's.
        _activeChangedSubscription = Voice::VoiceChat::ActiveChanged.Subscribe([self] {
            if (GameHudScreen* screen = self.Get()) {
                screen->RefreshVoiceChromeOwnership();
                if (screen->_shellVoiceActive) {
                    screen->SyncVoiceButtons();
                }
            }
        });
        _voiceEventsHooked = true;
        SyncVoiceButtons();
    } else if (legacy) {
        Log::Info("[GameHudScreen] Voice chrome deferred to visible legacy HudController");
    }
}

// Unsubscribes only when a subscription was made and then clears both fields, so a repeated call
// has no effect. RefreshVoiceChromeOwnership relies on this to start from a clean state before it
// subscribes anew.
void GameHudScreen::UnhookVoiceEvents() {
    if (_voiceEventsHooked) {
        Voice::VoiceChat::ActiveChanged.Unsubscribe(_activeChangedSubscription);
    }
    _activeChangedSubscription = 0;
    _voiceEventsHooked = false;
}

// Copies the service's mute state into the cached flags, which the toggles later use as their
// starting point. With no active service the mic shows as muted and the speaker as on.
void GameHudScreen::SyncVoiceButtons() {
    if (const Voice::IVoiceChatService* active = Voice::VoiceChat::Active()) {
        _hudMicMuted = active->IsMicMuted();
        _hudVolumeMuted = active->IsVolumeMuted();
    } else {
        _hudMicMuted = true;
        _hudVolumeMuted = false;
    }
    SetVoiceIcon(MicButton.Get(), _hudMicMuted ? MicOffIcon : MicOnIcon);
    SetVoiceIcon(SpeakerButton.Get(), _hudVolumeMuted ? SpeakerOffIcon : SpeakerOnIcon);
    const float alpha = Voice::VoiceUiLogic::VoiceIconAlpha(Voice::VoiceChat::IsReady());
    for (Canvas::Button* button : {MicButton.Get(), SpeakerButton.Get()}) {
        if (button == nullptr) {
            continue;
        }
        // The button's frame is an Image too, so the name picks out the picture. Writing the alpha
        // alone keeps its tint, and inactive children are included so that a hidden button is
        // right when it appears.
        for (Canvas::Image* image : button->GetGameObject().GetComponentsInChildren<Canvas::Image>(true)) {
            if (image->GetGameObject().Name() == "Icon") {
                image->color.a = alpha;
            }
        }
    }
}

// If the sprite cannot be loaded the old picture stays, which is better than an empty button. The
// search stops at the first child named "Icon".
void GameHudScreen::SetVoiceIcon(Canvas::Button* button, const char* iconPath) {
    if (button == nullptr) {
        return;
    }
    const std::shared_ptr<Platform::Render::Sprite> sprite = HNUIAssets::LoadSprite(iconPath);
    if (sprite == nullptr) {
        return;
    }
    for (Canvas::Image* image : button->GetGameObject().GetComponentsInChildren<Canvas::Image>(true)) {
        if (image->GetGameObject().Name() == "Icon") {
            HNUIAssets::SetSprite(*image, sprite);
            return;
        }
    }
}

// Result and flag both mean muted: starting from true, a result of false clears the flag and shows
// MicOnIcon. An empty result means there is no new state to show, so flag and icon stay as they
// were.
Platform::Async::Task<void> GameHudScreen::ToggleMicAsync() {
    if (!Voice::VoiceChat::IsFeatureEnabled()) {
        co_return;
    }
    Platform::Engine::Handle<GameHudScreen> self(this);
    const Voice::VoiceChat::HeadphoneConfirmHook confirm = &GameHudScreen::ConfirmHeadphoneAsync;
    const std::optional<bool> result =
        co_await Voice::VoiceChat::ToggleMicForUiAsync(_hudMicMuted, confirm, "in_game", "GameHudScreen");
    // The screen may have been destroyed during the wait, so from here on members are reached
    // through the handle and not through this.
    GameHudScreen* screen = self.Get();
    if (screen != nullptr && result.has_value()) {
        screen->_hudMicMuted = *result;
        screen->SetVoiceIcon(screen->MicButton.Get(), *result ? MicOffIcon : MicOnIcon);
    }
}

Platform::Async::Task<void> GameHudScreen::ToggleSpeakerAsync() {
    if (!Voice::VoiceChat::IsFeatureEnabled()) {
        co_return;
    }
    Platform::Engine::Handle<GameHudScreen> self(this);
    // The toggle starts from the muted state that results from PvP mode, the team mute and the
    // cached flag together. Using the cached flag alone would ignore a team mute, and the tap
    // could then ask for the wrong direction.
    const bool shownMuted = Voice::VoiceUiLogic::EffectiveSpeakerMuted(
        Voice::VoiceTeamMute::IsPvpMode, Voice::VoiceTeamMute::TeamReceiveMuted, _hudVolumeMuted);
    const std::optional<bool> result =
        co_await Voice::VoiceChat::ToggleVolumeForUiAsync(shownMuted, "in_game", "GameHudScreen");
    GameHudScreen* screen = self.Get();
    if (screen != nullptr && result.has_value()) {
        screen->_hudVolumeMuted = *result;
        screen->SetVoiceIcon(screen->SpeakerButton.Get(), *result ? SpeakerOffIcon : SpeakerOnIcon);
    }
}

Platform::Async::Task<bool> GameHudScreen::ConfirmHeadphoneAsync() {
    // The popup answers false when it closes without a choice, so this never stays pending.
    return HeadphoneWarningPopup::AskAsync(UIManager::Instance().PopupRoot());
}

// ---------------------------------------------------------------- settings

void GameHudScreen::OpenInMatchSettings() {
    // The popup is found in the registry by key, so this screen does not depend on its class. A
    // missing key and an empty builder are treated alike: a warning, and no popup.
    const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
    const auto found = builders.find(SettingPopupKey);
    if (found == builders.end() || !found->second) {
        Log::Warning("[GameHudScreen] SettingPopup is not registered; settings not opened");
    } else if (Canvas::RectTransform* parent = UIManager::Instance().PopupRoot()) {
        GameObject* built = found->second(*parent);
        BasePopupPanel* popup = built != nullptr ? built->GetComponent<BasePopupPanel>() : nullptr;
        if (popup == nullptr) {
            // The builder has already placed its object under the popup root. Without a
            // BasePopupPanel it cannot be pushed, so it is destroyed here and does not stay behind
            // on screen.
            if (built != nullptr) {
                Platform::Engine::Object::Destroy(built);
            }
            Log::Warning("[GameHudScreen] SettingPopup builder gave no popup");
        } else {
            // The hook runs on the finished popup but before it is pushed, so its changes are in
            // place when the popup is shown.
            if (SettingsHook()) {
                SettingsHook()(*built);
            }
            UIManager::Instance().PushPopup(popup, 0);
            Log::Info("[GameHudScreen] Settings opened (in-game exit configured)");
        }
    }
    // Raised on every path, including those where no popup opened, so listeners must take it as
    // the press of the button and not as proof that the settings are open.
    PauseRequested.Raise();
}

}  // namespace HN::UI::Screens
