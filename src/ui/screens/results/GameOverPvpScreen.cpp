#include "ui/screens/results/GameOverPvpScreen.h"

#include "core/Loc.h"
#include "core/LocalizationManager.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/results/ResultsCues.h"
#include "ui/screens/results/ResultsDocument.h"
#include "ui/screens/results/ResultsLeaveSequence.h"
#include "ui/screens/results/ResultsScreenRules.h"
#include "ui/screens/results/ResultsToolkitPlayerCard.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Audio::AudioCueId;
using Platform::Engine::Handle;

namespace {

constexpr std::array<const char*, 2> Sides = {"blue", "red"};
constexpr std::array<const char*, 3> StatNames = {"delivered", "failed", "score"};

std::size_t TeamRow(bool blueTeam) { return blueTeam ? 0 : 1; }

void SetLabel(Doc::TextElement* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

}  // namespace

Platform::Engine::GameObject* GameOverPvpScreen::Build(Platform::UI::Canvas::RectTransform& parent) {
    Platform::UI::Canvas::RectTransform* rect = HNUIFactory::FullStretch(HNUIFactory::CreateRect(ObjectName, &parent));
    Platform::Engine::GameObject& object = rect->GetGameObject();
    object.AddComponent<GameOverPvpScreen>()->BuildDocument();
    return &object;
}

Doc::UIDocument* GameOverPvpScreen::Document() const { return GetComponent<Doc::UIDocument>(); }

void GameOverPvpScreen::BuildDocument() {
    std::optional<ResultsDocument::Loaded> loaded =
        ResultsDocument::Load(GetGameObject(), TemplatePath, "pvp-results", StyleSheetPath, _panel);
    if (!loaded) {
        return;
    }
    Doc::Element& view = *loaded->view;
    _view.Set(&view);
    _layout.Set(view.Q("layout"));
    _next.Set(view.Q<Doc::Button>("next"));
    _playersBlue.Set(view.Q("players-blue"));
    _playersRed.Set(view.Q("players-red"));
    for (std::size_t team = 0; team < 2; ++team) {
        for (std::size_t stat = 0; stat < 3; ++stat) {
            _stats[team][stat].Set(view.Q<Doc::Label>(std::string(StatNames[stat]) + "-" + Sides[team]));
        }
    }
    ResultsDocument::SetImage(view.Q<Doc::Image>("background"), "UI/Results/Art/background", Doc::ScaleMode::ScaleAndCrop);
    ResultsDocument::SetImage(view.Q<Doc::Image>("logo"), "UI/Results/Art/logo", Doc::ScaleMode::ScaleToFit);
    ResultsDocument::SetImage(view.Q<Doc::Image>("ticket-blue"), "UI/Results/Art/ticket", Doc::ScaleMode::ScaleToFit);
    ResultsDocument::SetImage(view.Q<Doc::Image>("ticket-red"), "UI/Results/Art/ticket", Doc::ScaleMode::ScaleToFit);

    Handle<GameOverPvpScreen> self(this);
    if (Doc::Button* next = _next.Get()) {
        next->GetStyle().backgroundImage = "UI/Lobby/Art/button-green";
        next->MarkStyleWritten("background-image");
        next->Clicked.Subscribe([self] {
            if (GameOverPvpScreen* screen = self.Get()) {
                screen->PressNext();
            }
        });
    }
    ApplyTeamStatsImmediate(true, 0, 0, 0);
    ApplyTeamStatsImmediate(false, 0, 0, 0);
    RefreshTexts();
    _localeToken = Hobnook::Core::LocalizationManager::Shared().AddLocaleChangedHandler([self](const std::string&) {
        if (GameOverPvpScreen* screen = self.Get()) {
            screen->RefreshTexts();
        }
    });
    view.RegisterCallback(Doc::EventType::GeometryChanged, [self](Doc::Event&) {
        if (GameOverPvpScreen* screen = self.Get()) {
            screen->FitStage();
        }
    });
}

void GameOverPvpScreen::RefreshTexts() {
    Doc::Element* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    SetLabel(view->Q<Doc::Label>("team-blue"), Loc::Tr("Blue Team"));
    SetLabel(view->Q<Doc::Label>("team-red"), Loc::Tr("Red Team"));
    for (const char* side : Sides) {
        SetLabel(view->Q<Doc::Label>(std::string("delivered-title-") + side), Loc::Tr("Orders delivered"));
        SetLabel(view->Q<Doc::Label>(std::string("failed-title-") + side), Loc::Tr("Orders failed"));
        SetLabel(view->Q<Doc::Label>(std::string("score-title-") + side), Loc::Tr("Total score"));
    }
    const bool blueWon = _blueWins.has_value() && *_blueWins;
    const bool redWon = _blueWins.has_value() && !*_blueWins;
    SetLabel(view->Q<Doc::Label>("outcome-blue"), blueWon ? Loc::Tr("Win") : redWon ? Loc::Tr("Lose") : std::string());
    SetLabel(view->Q<Doc::Label>("outcome-red"), redWon ? Loc::Tr("Win") : blueWon ? Loc::Tr("Lose") : std::string());
    if (Doc::Element* blue = view->Q("blue")) {
        blue->EnableInClassList(WinnerClass, blueWon);
    }
    if (Doc::Element* red = view->Q("red")) {
        red->EnableInClassList(WinnerClass, redWon);
    }
    SetLabel(_next.Get(), Loc::Tr(_pending ? "Loading..." : "Next"));
}

void GameOverPvpScreen::StopCounts(std::size_t team) {
    for (std::shared_ptr<Platform::Tween::ValueTween>& count : _counts[team]) {
        if (count) {
            count->Kill();
            count.reset();
        }
    }
}

void GameOverPvpScreen::WriteFinal(std::size_t team) {
    for (std::size_t stat = 0; stat < 3; ++stat) {
        SetLabel(_stats[team][stat].Get(), std::to_string(_finalStats[team][stat]));
    }
}

void GameOverPvpScreen::ApplyTeamStatsImmediate(bool blueTeam, int delivered, int failed, int score) {
    const std::size_t team = TeamRow(blueTeam);
    StopCounts(team);
    _finalStats[team] = {delivered, failed, score};
    WriteFinal(team);
}

void GameOverPvpScreen::SetTeamStats(bool blueTeam, int delivered, int failed, int score) {
    ApplyTeamStatsImmediate(blueTeam, delivered, failed, score);
    if (!IsActiveAndEnabled()) {
        return;
    }
    const std::size_t team = TeamRow(blueTeam);
    Handle<GameOverPvpScreen> self(this);
    for (std::size_t stat = 0; stat < 3; ++stat) {
        const float seconds = 1.2f + 0.3f * static_cast<float>(stat);
        auto count = HNTween::CountUp(0, _finalStats[team][stat], seconds, [self, team, stat](int value) {
            if (GameOverPvpScreen* screen = self.Get()) {
                SetLabel(screen->_stats[team][stat].Get(), std::to_string(value));
            }
        });
        if (count) {
            count->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
            count->SetLink(GetGameObject());
        }
        _counts[team][stat] = count;
    }
}

void GameOverPvpScreen::SetWinLabels(bool blueWins) {
    _blueWins = blueWins;
    RefreshTexts();
}

void GameOverPvpScreen::ClearWinLabels() {
    _blueWins.reset();
    RefreshTexts();
}

void GameOverPvpScreen::ClearPlayers(bool blueTeam) {
    if (Doc::Element* players = blueTeam ? _playersBlue.Get() : _playersRed.Get()) {
        players->Clear();
    }
}

void GameOverPvpScreen::AddPlayer(bool blueTeam, const std::string& name, const std::string& characterId) {
    if (Doc::Element* players = blueTeam ? _playersBlue.Get() : _playersRed.Get()) {
        players->Add(ResultsToolkitPlayerCard::Create(name, characterId));
    }
}

void GameOverPvpScreen::PlayOutcomeSound(bool localWins) {
    if (_outcomeSoundPlayed) {
        return;
    }
    _outcomeSoundPlayed = true;
    ResultsCues::Play(localWins ? AudioCueId::WinGame : AudioCueId::LoseGame);
}

void GameOverPvpScreen::SetNextButtonPending(bool pending) {
    _pending = pending;
    if (Doc::Button* next = _next.Get()) {
        next->SetEnabled(!pending);
    }
    RefreshTexts();
}

void GameOverPvpScreen::SetScreenCovered(bool covered) {
    _covered = covered;
    if (Doc::Element* view = _view.Get()) {
        view->SetEnabled(!covered);
    }
}

void GameOverPvpScreen::PressNext() {
    ResultsLeaveRequest request;
    request.surface = Surface;
    request.logLine = "[GameOverPvpScreen] Next pressed - return to lobby";
    request.warningPrefix = "[GameOverPvpScreen] ResultFlow recovered: ";
    Handle<GameOverPvpScreen> self(this);
    request.alive = [self] { return self.Get() != nullptr; };
    request.setNextButtonPending = [self](bool pending) {
        if (GameOverPvpScreen* screen = self.Get()) {
            screen->SetNextButtonPending(pending);
        }
    };
    request.adResolved = [self] { return self.Get() != nullptr && self.Get()->_resultsAdResolved; };
    request.markAdResolved = [self] {
        if (GameOverPvpScreen* screen = self.Get()) {
            screen->_resultsAdResolved = true;
        }
    };
    Platform::Async::DetachedTask::Start("results leave", ResultsLeaveSequence::RunAsync(std::move(request)));
}

void GameOverPvpScreen::FitStage() {
    Doc::Element* view = _view.Get();
    Doc::Element* layout = _layout.Get();
    if (view == nullptr || layout == nullptr || view->GetPanel() == nullptr) {
        return;
    }
    const Platform::Engine::Rect safe = Platform::UI::Canvas::Screen::SafeArea();
    const std::optional<ResultsScreenRules::StageFit> fit = ResultsScreenRules::FitStage(
        view->ResolvedWidth(), view->ResolvedHeight(), Platform::UI::Canvas::Screen::Width(),
        Platform::UI::Canvas::Screen::Height(), {safe.x, safe.y, safe.width, safe.height}, _panel.rendersIntoTexture,
        MinStageScale);
    if (fit) {
        ResultsDocument::PlaceStage(*layout, *fit);
    }
}

void GameOverPvpScreen::LateUpdate() {
    if (Doc::UIDocument* document = Document()) {
        if (ResultsDocument::Reattach(*document, _view.Get())) {
            FitStage();
        }
    }
}

void GameOverPvpScreen::OnDisable() {
    // The tickets keep the final numbers rather than a count cut short.
    for (std::size_t team = 0; team < 2; ++team) {
        StopCounts(team);
        WriteFinal(team);
    }
}

void GameOverPvpScreen::OnDestroy() {
    for (std::size_t team = 0; team < 2; ++team) {
        StopCounts(team);
    }
    if (_localeToken) {
        Hobnook::Core::LocalizationManager::Shared().RemoveLocaleChangedHandler(*_localeToken);
        _localeToken.reset();
    }
    if (Doc::UIDocument* document = Document()) {
        document->SetPanelSettings(Doc::PanelSettings{});
    }
    _panel = Doc::PanelSettings{};
}

}  // namespace HN::UI::Screens
