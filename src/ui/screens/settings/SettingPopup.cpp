/*
 * Builds the settings popup and answers its presses. Build makes the shell, then the tab dock, the
 * content column with its pages and footer rows, and the chrome, and opens the Audio tab last.
 * Display and camera presses step an index, redraw the caption and save the choice, while sliders
 * save and report each change. The active tab and the footer flags together decide which rows are
 * shown. Replay and exit presses hide the popup, which is destroyed when hidden, so they copy
 * their listeners first.
 */
#include "ui/screens/settings/SettingPopup.h"

#include <exception>

#include "ads/consent/AdsConsentGate.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "save/TextRules.h"
#include "save/UserSetting.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/settings/SettingOptionRules.h"
#include "ui/screens/settings/SettingPopupHooks.h"
#include "ui/toolkit/ConfirmPopup.h"
#include "ui/toolkit/CustomerSupportPopup.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/SystemUiKit.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::UserSetting;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector2;

// Each text is both what is shown and the key handed to Loc::Bind, so rewording one here also
// changes the key its translations are looked up by. The position in this array is the index that
// OnFaqQuestionPressed receives.
const std::array<SettingPopup::FaqEntry, 4> SettingPopup::FaqEntries = {{
    {"Why does the game have so many bugs?",
     "I'm really sorry about the bugs. This project is truly huge for me, so I can't catch everything alone, "
     "but I "
     "always do my best to fix reports fast. Please message me directly and I'll fix it in 1-2 days."},
    {"Why does the game have ads?",
     "I know ads can feel annoying, and I'm sorry about that. I use them to keep the game free while "
     "covering "
     "server costs and future updates."},
    {"How do I add friends?",
     "You can open the Friends popup from the main menu, search by username or invite code, then send a "
     "request. "
     "If it fails, message me and I'll help check it."},
    {"Why does the game sometimes lag?",
     "I'm sorry when the game lags. The most common reason is weak network from your side or from the host, "
     "or "
     "the host leaving the room mid-match."},
}};

namespace {

constexpr Color SliderTrack{0.62f, 0.62f, 0.66f, 1.0f};
constexpr Color SliderFill{0.72f, 0.72f, 0.76f, 1.0f};
constexpr Color SliderHandle{0.9f, 0.9f, 0.92f, 1.0f};
constexpr Color VersionGrey{0.85f, 0.85f, 0.85f, 1.0f};
constexpr float ActiveTabScale = 1.07f;
constexpr float InactiveTabAlpha = 0.58f;

// One entry of the tab dock. The name only completes the object name, such as "TabAudio"; presses
// and lookups go by id.
struct DockButton {
    SettingPopup::TabId id;
    const char* name;
    const char* art;
    const char* icon;
};

// The order of the rows is the order in which the buttons are added to the dock's column. Their
// handles are stored by id, so rows can be moved without upsetting SwitchTab.
constexpr DockButton DockButtons[] = {
    {SettingPopup::TabId::Audio, "Audio", SystemUiKit::ButtonSky, SystemUiKit::IconMusic},
    {SettingPopup::TabId::Display, "Display", SystemUiKit::ButtonGreen, SystemUiKit::IconDisplay},
    {SettingPopup::TabId::Camera, "Camera", SystemUiKit::ButtonYellow, SystemUiKit::IconCamera},
    {SettingPopup::TabId::Security, "Security", SystemUiKit::ButtonPurple, SystemUiKit::IconSecurity},
    {SettingPopup::TabId::Faq, "Faq", SystemUiKit::ButtonSky, SystemUiKit::IconQuestion},
};

// The result indexes the tab arrays and is compared with loop counters below TabCount, so the
// enumerators have to stay within 0 to TabCount - 1.
int Index(SettingPopup::TabId tab) {
    return static_cast<int>(tab);
}

// A handle that is empty or whose object is gone is skipped, so callers may use this before a part
// is built or after it is destroyed.
void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* live = object.Get()) {
        live->SetActive(active);
    }
}

// A node stretched over its parent's width at a fixed height, centred vertically.
void PlaceBar(Canvas::RectTransform* rect, float inset, float height) {
    // With inset 8 and height 6 the offsets are (8, -3) and (-8, 3): the bar is 16 narrower than
    // its parent and reaches 3 above and below the middle.
    rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({inset, -height / 2.0f});
    rect->SetOffsetMax({-inset, height / 2.0f});
}

}  // namespace

// ---- building ----

GameObject* SettingPopup::Build(Canvas::RectTransform& parent) {
    auto* popup = CreateShell<SettingPopup>("SettingPopup", &parent, {650.0f, 630.0f}, false);
    // Hiding therefore ends this object's life. Code that runs after Hide must work on local
    // copies and not on members.
    popup->DestroyWhenHidden = true;
    SystemUiKit::ApplyPanelTexture(popup->MainPanel.Get(), SystemUiKit::SquareGray, 20.0f);
    Canvas::RectTransform* root = &Canvas::RectTransform::Of(popup->GetGameObject());
    popup->BuildTabDock(root);
    popup->BuildContent();
    popup->BuildChrome(root);
    // Has to come last: it shows one page, hides the others and sets up the dock and footer. Parts
    // not built by then would be skipped, and their pages would stay visible together.
    popup->SwitchTab(TabId::Audio);
    return &popup->GetGameObject();
}

void SettingPopup::RegisterBuilder() {
    HNUIScreenRegistry::Register("SettingPopup", &SettingPopup::Build);
}

void SettingPopup::BuildTabDock(Canvas::RectTransform* root) {
    Canvas::RectTransform* dock = HNUIFactory::CreateRect("TabDock", root);
    // Above the dim, below the panel.
    dock->GetTransform().SetSiblingIndex(1);
    HNUIFactory::SetAnchored(dock, {0.5f, 0.0f}, {151.0f, 440.0f}, {-344.5f, 161.0f});
    HNUIFactory::AddVLayout(&dock->GetGameObject(), 5.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleCenter, true);
    // Callbacks hold a handle instead of the raw pointer, so a press that arrives after the popup
    // is gone does nothing.
    Handle<SettingPopup> self(this);
    for (const DockButton& entry : DockButtons) {
        Canvas::Image* frame =
            HNNineSlice::CreateNineImage(std::string("Tab") + entry.name, dock, entry.art, 22.0f);
        HNUIFactory::SetLayoutSize(frame, 84.0f, 84.0f);
        GameObject& object = frame->GetGameObject();
        auto* group = object.AddComponent<Canvas::CanvasGroup>();
        Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(object);
        Canvas::Image* icon = HNUIFactory::CreateImage("Icon", frameRect, HNUIAssets::LoadSprite(entry.icon));
        // The icon lies over the frame and must not catch the press meant for the flat button.
        icon->raycastTarget = false;
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f},
                                 {36.0f, 36.0f}, {0.0f, 4.0f});
        const TabId id = entry.id;
        HNNineSlice::CreateFlatButton(frameRect, [self, id] {
            if (self) {
                self->SwitchTab(id);
            }
        });
        // RefreshTabDock fades the tab through the group and scales it through the root, so both
        // are kept under the tab's id.
        _tabGroups[Index(id)] = group;
        _tabRoots[Index(id)] = &object;
    }
}

void SettingPopup::BuildContent() {
    Canvas::RectTransform* content = HNUIFactory::CreateRect("Content", MainPanel.Get());
    content->Stretch(28.0f, 58.0f, 28.0f, 14.0f);
    HNUIFactory::AddVLayout(&content->GetGameObject(), 14.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::UpperCenter, true);
    _content = content;
    // Must run before the panels are built, because their captions are made from these indices.
    InitializeSettingIndices();
    BuildAudioPanel();
    BuildDisplayPanel();
    BuildCameraPanel();
    BuildSecurityPanel();
    BuildFaqPanel();
    // Added after the pages so that the footer rows stand below them in the column.
    BuildFooterRows();
}

void SettingPopup::BuildChrome(Canvas::RectTransform* root) {
    Handle<SettingPopup> self(this);
    Canvas::RectTransform* panel = MainPanel.Get();
    CloseButton = SystemUiKit::CreateCloseButton(panel, [self] {
        if (self) {
            self->Hide();
        }
    });

    Canvas::Text* version =
        HNUIFactory::CreateText("VersionLabel", panel, "", 24.0f, VersionGrey, HNTheme::FontBody());
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(version->GetGameObject()), {0.5f, 0.0f},
                             {240.0f, 24.0f}, {0.0f, 26.0f});
    version->raycastTarget = false;
    VersionLabel = version;
    // Gives the new label the version held so far. Later calls of SetVersion bind the same label
    // again.
    SetVersion(_version);

    Canvas::Image* shortcut =
        HNNineSlice::CreateNineImage("CustomerSupportShortcut", root, SystemUiKit::SquareGray, 10.0f);
    Canvas::RectTransform* shortcutRect = &Canvas::RectTransform::Of(shortcut->GetGameObject());
    HNUIFactory::SetAnchored(shortcutRect, {0.5f, 0.5f}, {120.0f, 129.0f}, {498.0f, 18.0f});
    Canvas::Image* icon =
        HNUIFactory::CreateImage("Icon", shortcutRect, HNUIAssets::LoadSprite(SystemUiKit::SupportIcon));
    icon->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.5f},
                             {110.0f, 110.0f}, {0.0f, 10.0f});
    Canvas::Text* label =
        HNUIFactory::CreateOutlinedText("Label", shortcutRect, "Customer Support", 26.0f, 0.35f, true);
    Loc::Bind(label, "Customer Support");
    label->raycastTarget = false;
    Canvas::RectTransform& labelRect = Canvas::RectTransform::Of(label->GetGameObject());
    labelRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Anchored to the frame's bottom edge with the pivot at the label's top: the text box starts
    // 34 below the frame and is 50 high, so it ends 84 below it.
    labelRect.SetPivot({0.5f, 1.0f});
    labelRect.SetSizeDelta({230.0f, 50.0f});
    labelRect.SetAnchoredPosition({0.0f, -34.0f});
    CustomerSupportButton = HNNineSlice::CreateFlatButton(shortcutRect, [self] {
        if (self) {
            self->OnCustomerSupportPressed();
        }
    });
}

Canvas::RectTransform* SettingPopup::CreateTabPanel(const std::string& name, const std::string& title,
                                                    float spacing) {
    // Makes a page with a translated heading and returns it for the caller to fill. The caller
    // must also store it in _tabPanels, since SwitchTab hides only the pages it finds there.
    Canvas::RectTransform* page = HNUIFactory::CreateRect(name, _content.Get());
    HNUIFactory::SetLayoutSize(page, -1.0f, -1.0f, 1.0f, 1.0f);
    HNUIFactory::AddVLayout(&page->GetGameObject(), spacing, Canvas::Padding{0.0f, 0.0f, 8.0f, 8.0f},
                            Canvas::ChildAlignment::UpperCenter, true);
    Canvas::Text* heading = HNUIFactory::CreateOutlinedText("Title", page, title, 36.0f, 0.35f, true);
    Loc::Bind(heading, title);
    heading->raycastTarget = false;
    HNUIFactory::SetLayoutSize(heading, 560.0f, 52.0f);
    return page;
}

void SettingPopup::InitializeSettingIndices() {
    // Each lookup gives a position inside its list even for an unknown value, which lets the
    // caption functions index without a check. A stored "HIGH" gives 2, an unknown tier 1. Nothing
    // is written back here, so an unknown stored value remains until its button is pressed.
    _graphicIdx = SettingOptionRules::GraphicIndex(UserSetting::GetGraphic());
    _languageIdx = SettingOptionRules::LanguageIndex(UserSetting::GetLanguage());
    _zoomIdx = SettingOptionRules::NearestZoomIndex(UserSetting::GetCameraZoom());
    _modeIdx = SettingOptionRules::ModeIndex(UserSetting::GetCameraMode());
}

Canvas::Slider* SettingPopup::CreateVolumeRow(Canvas::RectTransform* page, const std::string& label,
                                              const std::string& sliderName, float value,
                                              void (SettingPopup::*changed)(float)) {
    // The row is 560 wide: label 110, gap 12 and slider 430 make 552, so there is little room for
    // a wider label.
    Canvas::RectTransform* row = HNUIFactory::CreateRect(label + "Row", page);
    HNUIFactory::SetLayoutSize(row, 560.0f, 56.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 12.0f, Canvas::Padding{},
                            Canvas::ChildAlignment::MiddleCenter, true);
    Canvas::Text* text = HNUIFactory::CreateOutlinedText("Label", row, label, 26.0f, 0.35f, false,
                                                         Canvas::TextAlignment::Left);
    Loc::Bind(text, label);
    text->raycastTarget = false;
    HNUIFactory::SetLayoutSize(text, 110.0f, 40.0f);

    Canvas::RectTransform* sliderRect = HNUIFactory::CreateRect(sliderName, row);
    HNUIFactory::SetLayoutSize(sliderRect, 430.0f, 36.0f);
    GameObject& sliderObject = sliderRect->GetGameObject();
    // The whole row height takes the press, not only the thin track.
    auto* hitArea = sliderObject.AddComponent<Canvas::Image>();
    // Alpha 0 keeps the image unseen, while raycastTarget still lets it receive the press.
    hitArea->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    hitArea->raycastTarget = true;

    Canvas::Image* track =
        HNUIFactory::CreateImage("Background", sliderRect, HNUISprites::RoundedRect(4.0f), SliderTrack);
    PlaceBar(&Canvas::RectTransform::Of(track->GetGameObject()), 0.0f, 6.0f);
    Canvas::RectTransform* fillArea = HNUIFactory::CreateRect("FillArea", sliderRect);
    PlaceBar(fillArea, 8.0f, 6.0f);
    Canvas::Image* fill =
        HNUIFactory::CreateImage("Fill", fillArea, HNUISprites::RoundedRect(4.0f), SliderFill);
    Canvas::RectTransform* fillRect = &Canvas::RectTransform::Of(fill->GetGameObject());
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetPivot({0.0f, 0.5f});
    fillRect->SetSizeDelta({8.0f, 0.0f});
    Canvas::RectTransform* handleArea = HNUIFactory::CreateRect("HandleArea", sliderRect);
    // The inset of 11 is half the handle's width of 22, which leaves room for the handle at both
    // ends. Of the slider's 430 that leaves 408 of travel. If the handle size changes, the inset
    // has to change with it.
    PlaceBar(handleArea, 11.0f, 22.0f);
    Canvas::Image* handle =
        HNUIFactory::CreateImage("Handle", handleArea, HNUISprites::Circle(16), SliderHandle);
    Canvas::RectTransform* handleRect = &Canvas::RectTransform::Of(handle->GetGameObject());
    handleRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handleRect->SetSizeDelta({22.0f, 0.0f});

    auto* slider = sliderObject.AddComponent<Canvas::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    // The range is set before the value so that the stored volume is placed on the 0 to 1 scale.
    slider->SetRange(0.0f, 1.0f);
    slider->SetWholeNumbers(false);
    // Showing the stored volume is not a change by the player. It is set without notice and before
    // the subscription, so opening the popup neither saves nor reports a volume.
    slider->SetValueWithoutNotify(value);
    Handle<SettingPopup> self(this);
    // The member pointer lets both volume rows share this code; the Music row, for instance,
    // passes OnMusicChanged.
    slider->onValueChanged.Subscribe([self, changed](float moved) {
        if (SettingPopup* popup = self.Get()) {
            (popup->*changed)(moved);
        }
    });
    return slider;
}

Canvas::Button* SettingPopup::CreateOptionButton(Canvas::RectTransform* page, const std::string& rowName,
                                                 const char* art, Canvas::Text** label,
                                                 void (SettingPopup::*pressed)()) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect(rowName, page);
    HNUIFactory::SetLayoutSize(row, 560.0f, 84.0f);
    Handle<SettingPopup> self(this);
    // The caption starts empty and its text object comes back through label. The caller binds or
    // fills it, as a caption such as the graphic one depends on the current index.
    Canvas::Button* button = SystemUiKit::CreateNineButton(
        "Option", row, art, "", 30.0f, label,
        [self, pressed] {
            if (SettingPopup* popup = self.Get()) {
                (popup->*pressed)();
            }
        },
        28.0f);
    // The button's parent is its frame, which is stretched over the row.
    // RefreshPrivacyChoicesVisibility climbs the same nesting from button to frame to row, so it
    // must follow any change here.
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(button->GetTransform().Parent()->GetGameObject()));
    return button;
}

void SettingPopup::BuildAudioPanel() {
    Canvas::RectTransform* page = CreateTabPanel("AudioPanel", "Audio", 14.0f);
    _tabPanels[Index(TabId::Audio)] = &page->GetGameObject();
    // The sliders start from the saved volumes, not from the audio service, which may be absent.
    MusicSlider = CreateVolumeRow(page, "Music", "MusicSlider", UserSetting::GetMusicVolume(),
                                  &SettingPopup::OnMusicChanged);
    SfxSlider =
        CreateVolumeRow(page, "SFX", "SfxSlider", UserSetting::GetSfxVolume(), &SettingPopup::OnSfxChanged);
}

void SettingPopup::BuildDisplayPanel() {
    Canvas::RectTransform* page = CreateTabPanel("DisplayPanel", "Display", 18.0f);
    _tabPanels[Index(TabId::Display)] = &page->GetGameObject();
    // One variable serves all three rows and is overwritten by each call, so the text has to be
    // copied into its own handle before the next button is made.
    Canvas::Text* label = nullptr;
    GraphicButton = CreateOptionButton(page, "GraphicRow", SystemUiKit::ButtonGreen, &label,
                                       &SettingPopup::OnGraphicPressed);
    GraphicText = label;
    LanguageButton = CreateOptionButton(page, "LanguageRow", SystemUiKit::ButtonGreen, &label,
                                        &SettingPopup::OnLanguagePressed);
    LanguageText = label;
    PrivacyChoicesButton = CreateOptionButton(page, "PrivacyChoicesRow", SystemUiKit::ButtonPurple, &label,
                                              &SettingPopup::OnPrivacyChoicesPressed);
    // This caption depends on no index, so a binding is enough; the two above are composed in
    // RefreshLocalization.
    Loc::Bind(label, "Privacy Choices");
    // The camera texts do not exist yet at this point and are skipped by the null checks there.
    RefreshLocalization();
    RefreshPrivacyChoicesVisibility();
}

void SettingPopup::BuildCameraPanel() {
    Canvas::RectTransform* page = CreateTabPanel("CameraPanel", "Camera", 16.0f);
    _tabPanels[Index(TabId::Camera)] = &page->GetGameObject();
    Canvas::Text* label = nullptr;
    CameraZoomButton = CreateOptionButton(page, "CameraZoomRow", SystemUiKit::ButtonYellow, &label,
                                          &SettingPopup::OnCameraZoomPressed);
    CameraZoomText = label;
    CameraModeButton = CreateOptionButton(page, "CameraModeRow", SystemUiKit::ButtonYellow, &label,
                                          &SettingPopup::OnCameraModePressed);
    CameraModeText = label;
    // Fills in the two camera captions. The display captions are set again to the same text, which
    // does no harm.
    RefreshLocalization();
}

void SettingPopup::BuildFaqPanel() {
    // Does not use CreateTabPanel, because here the heading sits inside the scrolled list and
    // moves along with the questions.
    Canvas::RectTransform* page = HNUIFactory::CreateRect("FaqPanel", _content.Get());
    HNUIFactory::SetLayoutSize(page, -1.0f, -1.0f, 1.0f, 1.0f);
    _tabPanels[Index(TabId::Faq)] = &page->GetGameObject();
    Canvas::ScrollRect* scroll = nullptr;
    Canvas::RectTransform* list = HNUIFactory::CreateScrollView("FaqScroll", page, &scroll);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(scroll->GetGameObject()));
    scroll->horizontal = false;
    scroll->vertical = true;
    HNUIFactory::AddVLayout(&list->GetGameObject(), 10.0f, Canvas::Padding{4.0f, 4.0f, 4.0f, 4.0f},
                            Canvas::ChildAlignment::UpperCenter, true);
    Canvas::Text* heading = HNUIFactory::CreateOutlinedText("Title", list, "FAQ", 36.0f, 0.35f, true);
    Loc::Bind(heading, "FAQ");
    heading->raycastTarget = false;
    HNUIFactory::SetLayoutSize(heading, 560.0f, 52.0f);

    Handle<SettingPopup> self(this);
    for (int i = 0; i < static_cast<int>(FaqEntries.size()); ++i) {
        // Question and answer are added to the same column one after the other, so an opened
        // answer appears directly below its question and pushes the later ones down.
        const FaqEntry& entry = FaqEntries[static_cast<std::size_t>(i)];
        const std::string index = std::to_string(i);
        Canvas::Image* frame =
            HNNineSlice::CreateNineImage("Question" + index, list, SystemUiKit::SquareGray, 12.0f);
        HNUIFactory::SetLayoutSize(frame, 560.0f, 64.0f);
        Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
        Canvas::Text* question = HNUIFactory::CreateOutlinedText("Label", frameRect, entry.Question, 22.0f,
                                                                 0.35f, false, Canvas::TextAlignment::Left);
        Loc::Bind(question, entry.Question);
        question->raycastTarget = false;
        Canvas::RectTransform::Of(question->GetGameObject()).Stretch(16.0f, 8.0f, 16.0f, 4.0f);
        // The index is captured by value. Answers are appended in the order of FaqEntries, so the
        // same number finds both the answer object and its entry.
        HNNineSlice::CreateFlatButton(frameRect, [self, i] {
            if (self) {
                self->OnFaqQuestionPressed(i);
            }
        });

        Canvas::Text* answer = HNUIFactory::CreateOutlinedText("Answer" + index, list, entry.Answer, 18.0f,
                                                               0.35f, false, Canvas::TextAlignment::TopLeft);
        Loc::Bind(answer, entry.Answer);
        answer->wordWrap = true;
        answer->raycastTarget = false;
        HNUIFactory::SetLayoutSize(answer, 560.0f, -1.0f);
        // All answers start closed; a press on the question opens one.
        answer->GetGameObject().SetActive(false);
        _faqAnswers.emplace_back(&answer->GetGameObject());
    }
}

void SettingPopup::BuildFooterRows() {
    Canvas::RectTransform* content = _content.Get();
    Handle<SettingPopup> self(this);

    // Each footer action is a pair of spacer and row. Both are kept in handles because they have
    // to be shown and hidden together, or a hidden action would still leave its space behind.
    Canvas::RectTransform* replaySpacer = HNUIFactory::CreateRect("ReplayActionSpacer", content);
    HNUIFactory::SetLayoutSize(replaySpacer, -1.0f, -1.0f, -1.0f, 1.0f);
    ReplayFooterSpacer = &replaySpacer->GetGameObject();
    Canvas::RectTransform* replayRow = HNUIFactory::CreateRect("ReplayAction", content);
    HNUIFactory::SetLayoutSize(replayRow, 320.0f, 72.0f);
    ReplayActionRoot = &replayRow->GetGameObject();
    Canvas::Text* replayLabel = nullptr;
    ReplayActionButton = SystemUiKit::CreateNineButton(
        "ReplayActionButton", replayRow, SystemUiKit::ButtonGreen, DefaultReplayLabelKey, 30.0f, &replayLabel,
        [self] {
            if (self) {
                self->OnReplayActionPressed();
            }
        },
        28.0f);
    HNUIFactory::FullStretch(
        &Canvas::RectTransform::Of(ReplayActionButton->GetTransform().Parent()->GetGameObject()));
    ReplayActionLabel = replayLabel;
    // Binds the label to the key held at this moment, so a key set before the build is not lost.
    ApplyReplayActionLabel();

    Canvas::RectTransform* exitSpacer = HNUIFactory::CreateRect("FooterSpacer", content);
    HNUIFactory::SetLayoutSize(exitSpacer, -1.0f, -1.0f, -1.0f, 1.0f);
    ExitFooterSpacer = &exitSpacer->GetGameObject();
    Canvas::RectTransform* exitRow = HNUIFactory::CreateRect("ExitGame", content);
    HNUIFactory::SetLayoutSize(exitRow, 320.0f, 72.0f);
    ExitGameRoot = &exitRow->GetGameObject();
    Canvas::Text* exitLabel = nullptr;
    ExitGameButton = SystemUiKit::CreateNineButton(
        "ExitGameButton", exitRow, SystemUiKit::ButtonRed, "Exit Game", 30.0f, &exitLabel,
        [self] {
            if (self) {
                self->OnExitGamePressed();
            }
        },
        28.0f);
    HNUIFactory::FullStretch(
        &Canvas::RectTransform::Of(ExitGameButton->GetTransform().Parent()->GetGameObject()));
    Loc::Bind(exitLabel, "Exit Game");

    // Both actions start hidden. The SwitchTab call at the end of Build then shows those whose
    // flags are set.
    for (const Handle<GameObject>* footer :
         {&ReplayFooterSpacer, &ReplayActionRoot, &ExitFooterSpacer, &ExitGameRoot}) {
        SetActive(*footer, false);
    }
}

// ---- tabs and footer ----

void SettingPopup::SwitchTab(TabId tab) {
    // The request is dropped whole: the current page, dock and footer stay as they are. Callers
    // have to make the tab visible first.
    if (tab == TabId::Security && !_isSecurityTabVisible) {
        return;
    }
    // Set before the two refreshes, as both read it.
    _activeTab = tab;
    for (int i = 0; i < TabCount; ++i) {
        SetActive(_tabPanels[static_cast<std::size_t>(i)], i == Index(tab));
    }
    RefreshTabDock();
    RefreshFooterRows();
}

void SettingPopup::RefreshTabDock() {
    for (int i = 0; i < TabCount; ++i) {
        const bool active = i == Index(_activeTab);
        if (Canvas::CanvasGroup* group = _tabGroups[static_cast<std::size_t>(i)].Get()) {
            group->SetAlpha(active ? 1.0f : InactiveTabAlpha);
        }
        if (GameObject* root = _tabRoots[static_cast<std::size_t>(i)].Get()) {
            // The active tab grows from 84 to about 90 units while the others keep scale 1 and are
            // faded instead.
            const float scale = active ? ActiveTabScale : 1.0f;
            root->GetTransform().SetLocalScale({scale, scale, 1.0f});
        }
    }
}

void SettingPopup::SetSecurityTabVisible(bool visible) {
    _isSecurityTabVisible = visible;
    SetActive(_tabRoots[Index(TabId::Security)], visible);
    // Without this the Security page would stay open with no dock button marking it. Making the
    // tab visible again does not reopen it.
    if (!visible && _activeTab == TabId::Security) {
        SwitchTab(TabId::Audio);
    }
}

void SettingPopup::ConfigureInGameExit(bool visible, const std::string& confirmMessage) {
    _isInGameExitVisible = visible;
    // A blank message keeps the earlier one, so a caller can change the visibility alone.
    if (!Hobnook::Save::TextRules::IsBlank(confirmMessage)) {
        _exitGameConfirmMessage = confirmMessage;
    }
    RefreshFooterRows();
}

void SettingPopup::ConfigureReplayAction(bool visible, bool enabled, const std::string& labelKey) {
    _isReplayActionVisible = visible;
    _isReplayActionEnabled = enabled;
    // An empty key selects the default label instead of keeping the previous one, unlike the exit
    // message above.
    _replayActionLabelKey = labelKey.empty() ? DefaultReplayLabelKey : labelKey;
    ApplyReplayActionLabel();
    RefreshFooterRows();
}

void SettingPopup::RefreshFooterRows() {
    // The FAQ page takes the whole column, so both footer actions are hidden there. The flags are
    // left alone, and leaving the tab brings the rows back.
    const bool onFaq = _activeTab == TabId::Faq;
    SetActive(ReplayFooterSpacer, !onFaq && _isReplayActionVisible);
    SetActive(ReplayActionRoot, !onFaq && _isReplayActionVisible);
    SetActive(ExitFooterSpacer, !onFaq && _isInGameExitVisible);
    SetActive(ExitGameRoot, !onFaq && _isInGameExitVisible);
    if (Canvas::Button* replay = ReplayActionButton.Get()) {
        // Depends on the flags and not on the tab: a row hidden by the FAQ page is ready to use
        // when it returns.
        replay->interactable = _isReplayActionVisible && _isReplayActionEnabled;
    }
}

void SettingPopup::ApplyReplayActionLabel() {
    // Called while building as well as from ConfigureReplayAction, so an empty key is replaced
    // here too.
    Loc::Bind(ReplayActionLabel.Get(),
              _replayActionLabelKey.empty() ? DefaultReplayLabelKey : _replayActionLabelKey);
}

void SettingPopup::SetVersion(const std::string& version) {
    _version = version;
    Loc::BindPrefix(VersionLabel.Get(), "Version: ", version);
}

// Rewrites the captions that are put together from parts. They are plain assignments and not
// bindings, so a language change reaches them only through this call. Missing texts are skipped,
// since the display and camera builders call this before all parts exist.
void SettingPopup::RefreshLocalization() {
    if (Canvas::Text* graphic = GraphicText.Get()) {
        graphic->text = GraphicLabel();
    }
    if (Canvas::Text* language = LanguageText.Get()) {
        // Written in the chosen language itself, so it does not go through Loc::Tr.
        language->text = SettingOptionRules::LanguageLabel(
            UserSetting::SUPPORTED_LOCALES[static_cast<std::size_t>(_languageIdx)]);
    }
    if (Canvas::Text* zoom = CameraZoomText.Get()) {
        zoom->text = ZoomLabel();
    }
    if (Canvas::Text* mode = CameraModeText.Get()) {
        mode->text = ModeLabel();
    }
    RefreshPasswordActionLabel();
}

std::string SettingPopup::GraphicLabel() const {
    // Prefix and option are translated separately, and the colon and blank belong to the key.
    // Index 2 joins the translations of "Graphic: " and "High".
    return Loc::Tr("Graphic: ") + Loc::Tr(SettingOptionRules::GraphicOptions[_graphicIdx]);
}

std::string SettingPopup::ZoomLabel() const {
    // The option, such as "1.5x", is appended untranslated.
    return Loc::Tr("Zoom: ") + SettingOptionRules::CameraZoomOptions[_zoomIdx];
}

std::string SettingPopup::ModeLabel() const {
    return Loc::Tr("Mode: ") + Loc::Tr(SettingOptionRules::CameraModeOptions[_modeIdx]);
}

std::uint64_t SettingPopup::SubscribeReplayRequested(std::function<void()> handler) {
    // Both listener lists draw from one counter, so no token occurs in both. The caller has to
    // keep it to unsubscribe.
    _replayRequested.push_back({++_lastListenerToken, std::move(handler)});
    return _lastListenerToken;
}

void SettingPopup::UnsubscribeReplayRequested(std::uint64_t token) {
    // An unknown or already removed token matches nothing and is ignored.
    std::erase_if(_replayRequested, [token](const Listener& listener) { return listener.token == token; });
}

std::uint64_t SettingPopup::SubscribeExitGameRequested(std::function<void()> handler) {
    _exitGameRequested.push_back({++_lastListenerToken, std::move(handler)});
    return _lastListenerToken;
}

void SettingPopup::UnsubscribeExitGameRequested(std::uint64_t token) {
    // A token from the replay list finds no match here, since the two lists never share a number.
    std::erase_if(_exitGameRequested, [token](const Listener& listener) { return listener.token == token; });
}

Canvas::RectTransform* SettingPopup::StackParent() {
    // Gives stacked popups this popup's own parent, so they become its siblings and not its
    // children. Without a parent the popup itself serves as host.
    Platform::Engine::Transform* parent = GetGameObject().GetTransform().Parent();
    GameObject& host = parent != nullptr ? parent->GetGameObject() : GetGameObject();
    return &Canvas::RectTransform::Of(host);
}

// ---- audio, display and camera ----

void SettingPopup::OnMusicChanged(float value) {
    // Runs for each value the slider reports, so a drag saves, tracks and applies repeatedly.
    // Without an audio service the volume is still saved.
    UserSetting::SetMusicVolume(value);
    AnalyticsEvents::TrackSettingChanged("music_volume", SettingOptionRules::FormatValue(value));
    if (auto* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->SetMusicVolume(value);
    }
}

void SettingPopup::OnSfxChanged(float value) {
    UserSetting::SetSfxVolume(value);
    // Reported in the shortest form, so a value of 0.5 is sent as "0.5" without trailing digits.
    AnalyticsEvents::TrackSettingChanged("sfx_volume", SettingOptionRules::FormatValue(value));
    if (auto* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->SetSfxVolume(value);
    }
}

void SettingPopup::OnGraphicPressed() {
    // Steps Low, Medium, High and back to Low: index 2 becomes 0.
    _graphicIdx = SettingOptionRules::Next(_graphicIdx, SettingOptionRules::GraphicCount);
    if (Canvas::Text* label = GraphicText.Get()) {
        label->text = GraphicLabel();
    }
    // Saves the untranslated option text, which GraphicIndex can find again in whatever language
    // the game runs.
    UserSetting::SetGraphic(SettingOptionRules::GraphicOptions[_graphicIdx]);
}

void SettingPopup::OnLanguagePressed() {
    // The count comes from the locale list itself, so an added locale joins the cycle without a
    // change here.
    _languageIdx =
        SettingOptionRules::Next(_languageIdx, static_cast<int>(UserSetting::SUPPORTED_LOCALES.size()));
    const std::string locale = UserSetting::SUPPORTED_LOCALES[static_cast<std::size_t>(_languageIdx)];
    // The refresh set off by SetLanguage may take this popup with it. Until the check below, only
    // locals are used after that call.
    Handle<SettingPopup> self(this);
    // Switching the language refreshes every localisable screen, this one included.
    UserSetting::SetLanguage(locale);
    AnalyticsEvents::TrackSettingChanged("language", locale);
    AnalyticsEvents::TrackSettingsTabSwitched("language", "");
    if (self) {
        RefreshLocalization();
    }
}

void SettingPopup::RefreshPrivacyChoicesVisibility() {
    Canvas::Button* button = PrivacyChoicesButton.Get();
    if (button == nullptr) {
        return;
    }
    Hobnook::Ads::AdsConsentGate::Instance();
    const bool required = Hobnook::Ads::AdsConsentGate::PrivacyOptionsRequired();
    // Climbs from the button over its frame to the row and switches the row, so that no empty
    // space is left in the column.
    if (Platform::Engine::Transform* frame = button->GetTransform().Parent()) {
        if (Platform::Engine::Transform* row = frame->Parent()) {
            row->GetGameObject().SetActive(required);
        }
    }
}

void SettingPopup::OnPrivacyChoicesPressed() {
    Hobnook::Ads::AdsConsentGate* gate = Hobnook::Ads::AdsConsentGate::Instance();
    if (gate == nullptr) {
        Utils::AttentionLog("[SettingPopup] no consent gate; privacy choices not shown");
        return;
    }
    // The answer comes through a callback that may find the popup closed, so it goes through a
    // handle.
    Handle<SettingPopup> self(this);
    gate->ShowPrivacyOptions([self](bool completed) {
        if (SettingPopup* popup = self.Get()) {
            popup->RefreshPrivacyChoicesVisibility();
        }
        // The toast is limited to the case where the form did not complete and no choice is
        // required. It needs nothing from the popup and appears even when that is gone.
        if (!completed && !Hobnook::Ads::AdsConsentGate::PrivacyOptionsRequired()) {
            Utils::SpawnNotification("No additional privacy choices are required right now.", ToastSeconds);
        }
    });
}

void SettingPopup::OnCameraZoomPressed() {
    _zoomIdx = SettingOptionRules::Next(_zoomIdx, SettingOptionRules::CameraZoomCount);
    if (Canvas::Text* label = CameraZoomText.Get()) {
        label->text = ZoomLabel();
    }
    // Saved as a number and not as the caption: "1.5x" becomes 1.5, which NearestZoomIndex turns
    // back into index 1 at the next opening.
    const float zoom = SettingOptionRules::ParseZoom(SettingOptionRules::CameraZoomOptions[_zoomIdx]);
    UserSetting::SetCameraZoom(zoom);
    SettingPopupHooks::ApplyCameraZoom(zoom);
}

void SettingPopup::OnCameraModePressed() {
    _modeIdx = SettingOptionRules::Next(_modeIdx, SettingOptionRules::CameraModeCount);
    if (Canvas::Text* label = CameraModeText.Get()) {
        label->text = ModeLabel();
    }
    // The lower-case form is used for saving and for the camera hook alike, while the caption
    // keeps the translated option.
    const std::string mode = SettingOptionRules::StoredMode(_modeIdx);
    UserSetting::SetCameraMode(mode);
    SettingPopupHooks::ApplyCameraMode(mode);
    // The chosen zoom is applied again after the mode, so that switching modes ends with the zoom
    // shown on the button.
    SettingPopupHooks::ApplyCameraZoom(
        SettingOptionRules::ParseZoom(SettingOptionRules::CameraZoomOptions[_zoomIdx]));
}

// ---- FAQ ----

void SettingPopup::OnFaqQuestionPressed(int index) {
    if (index < 0 || index >= static_cast<int>(_faqAnswers.size())) {
        return;
    }
    GameObject* answer = _faqAnswers[static_cast<std::size_t>(index)].Get();
    // Read before everything is closed. If question 1 is open, pressing it closes it and leaves it
    // closed; pressing question 2 closes 1 and opens 2. Asked after the loop, the answer would be
    // no in both cases and an open entry could not be closed.
    const bool wasOpen = answer != nullptr && answer->ActiveSelf();
    for (const Handle<GameObject>& other : _faqAnswers) {
        SetActive(other, false);
    }
    if (!wasOpen && answer != nullptr) {
        answer->SetActive(true);
        Utils::Log(std::string("[SettingPopup] FAQ expanded: ") +
                   FaqEntries[static_cast<std::size_t>(index)].Question);
    }
}

// ---- footer actions ----

void SettingPopup::OnReplayActionPressed() {
    if (!_isReplayActionVisible || !_isReplayActionEnabled) {
        return;
    }
    // Cleared before anything else happens, so a second press is ignored until
    // ConfigureReplayAction enables the action again.
    _isReplayActionEnabled = false;
    if (Canvas::Button* replay = ReplayActionButton.Get()) {
        replay->interactable = false;
    }
    Utils::Log("[SettingPopup] replay action pressed");
    // The listeners may outlive this popup; take them before it goes.
    const std::vector<Listener> listeners = _replayRequested;
    Hide();
    // Works on the copy, which also keeps the loop steady if a handler subscribes or unsubscribes.
    for (const Listener& listener : listeners) {
        // A listener that throws a standard exception is logged and the next one still gets its
        // call.
        try {
            listener.handler();
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string("[SettingPopup] ReplayRequested listener: ") +
                                           error.what());
        }
    }
}

void SettingPopup::OnExitGamePressed() {
    if (!_isInGameExitVisible) {
        return;
    }
    // Three states block a new question: one is already open, this popup has begun the teardown,
    // or an exit is in flight elsewhere.
    if (_exitConfirmShowing || _exitTeardownStarted || SettingPopupHooks::IsExitInFlight()) {
        Utils::Log("[SettingPopup] exit ignored — confirm/teardown already active");
        return;
    }
    // Set before the confirm popup is built, and the button is disabled with it, so quick repeated
    // presses cannot stack two questions.
    _exitConfirmShowing = true;
    if (Canvas::Button* exit = ExitGameButton.Get()) {
        exit->interactable = false;
    }
    auto* confirm = ConfirmPopup::Build(*StackParent())->GetComponent<ConfirmPopup>();
    confirm->SetTitle("Confirmation");
    confirm->SetMessage(_exitGameConfirmMessage);
    Handle<SettingPopup> self(this);
    // The answer can arrive after this popup has gone; then it is dropped and no exit starts.
    confirm->SubscribeChoiceMade([self](bool confirmed) {
        if (SettingPopup* popup = self.Get()) {
            popup->OnExitConfirmAnswered(confirmed);
        }
    });
    UIManager::Instance().PushPopup(confirm, StackedPopupOffset);
}

void SettingPopup::OnExitConfirmAnswered(bool confirmed) {
    // Whatever the answer, the question is over. After a cancel the flag is clear and the button
    // works again, so the player can ask anew.
    _exitConfirmShowing = false;
    if (!_exitTeardownStarted) {
        if (Canvas::Button* exit = ExitGameButton.Get()) {
            exit->interactable = true;
        }
    }
    if (!confirmed) {
        Utils::Log("[SettingPopup] exit game cancelled");
        return;
    }
    // Asked again because an exit may have started elsewhere while the question was open.
    if (_exitTeardownStarted || SettingPopupHooks::IsExitInFlight()) {
        return;
    }
    // Stays set for the rest of this popup's life, so its listeners are told about the exit at
    // most once.
    _exitTeardownStarted = true;
    if (Canvas::Button* exit = ExitGameButton.Get()) {
        exit->interactable = false;
    }
    Utils::Log("[SettingPopup] exit game confirmed — match teardown");
    // Copied before Hide, since the member list may go with the popup.
    const std::vector<Listener> listeners = _exitGameRequested;
    Hide();
    for (const Listener& listener : listeners) {
        // No exception may leave this loop, whatever its type, because StartMatchExit after it
        // must still be reached.
        try {
            listener.handler();
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string("[SettingPopup] ExitGameRequested listener: ") +
                                           error.what());
        } catch (...) {
            Platform::Engine::Log::Warning("[SettingPopup] ExitGameRequested listener: unknown exception");
        }
    }
    // Comes after the listeners, so they are told before the match exit is started. It is a static
    // hook and needs nothing from this popup.
    SettingPopupHooks::StartMatchExit();
}

void SettingPopup::OnCustomerSupportPressed() {
    // Counts the press itself, before it is known whether the support popup can be built.
    AnalyticsEvents::TrackSupportContactOpened("settings");
    GameObject* built = CustomerSupportPopup::Build(*StackParent());
    auto* support = built != nullptr ? built->GetComponent<CustomerSupportPopup>() : nullptr;
    if (support == nullptr) {
        if (built != nullptr) {
            // An object without the expected component is of no use and would otherwise stay in
            // the scene.
            Destroy(built);
        }
        return;
    }
    _customerSupportPopup = support;
    // Uses the popup stack only if a manager already exists; otherwise the popup shows itself
    // directly, without the stacking offset.
    if (UIManager* manager = UIManager::Existing()) {
        manager->PushPopup(support, StackedPopupOffset);
    } else {
        support->Show();
    }
}

}  // namespace HN::UI::Screens
