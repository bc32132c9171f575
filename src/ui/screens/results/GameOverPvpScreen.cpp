/*
 * Fills and drives the results document of a two-team match. Build creates the object and
 * BuildDocument loads the template, looks up its elements, wires Next and writes zeros. After that
 * the setters record state (the final numbers, the winner, the pending mark) and redraw from it,
 * so a refresh can run at any time and give the same picture. Numbers are stored before they are
 * animated, which lets a count be stopped at any point and the true value written. Next hands over
 * to the shared leave sequence, which reports back through the pending callback.
 */
#include "ui/screens/results/GameOverPvpScreen.h"

#include "core/Loc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/results/ResultsCues.h"
#include "ui/screens/results/ResultsDocument.h"
#include "ui/screens/results/ResultsLeaveSequence.h"
#include "ui/screens/results/ResultsScreenFrame.h"
#include "ui/screens/results/ResultsToolkitPlayerCard.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Audio::AudioCueId;
using Platform::Engine::Handle;

namespace {

// The order matters: these positions are the team and stat indices of the label, count and
// final-number arrays. Blue must stay at 0 to agree with TeamRow, and the stats must keep the
// order delivered, failed, score used when the final numbers are stored.
constexpr std::array<const char*, 2> Sides = {"blue", "red"};
constexpr std::array<const char*, 3> StatNames = {"delivered", "failed", "score"};

std::size_t TeamRow(bool blueTeam) { return blueTeam ? 0 : 1; }

void SetLabel(Doc::TextElement* label, const std::string& text) {
    ResultsScreenFrame::SetText(label, text);
}

}  // namespace

// The object is returned even when the document fails to load; in that case the view reference is
// never set, which a caller can check through the view.
Platform::Engine::GameObject* GameOverPvpScreen::Build(Platform::UI::Canvas::RectTransform& parent) {
    Platform::UI::Canvas::RectTransform* rect = HNUIFactory::FullStretch(HNUIFactory::CreateRect(ObjectName, &parent));
    Platform::Engine::GameObject& object = rect->GetGameObject();
    object.AddComponent<GameOverPvpScreen>()->BuildDocument();
    return &object;
}

void GameOverPvpScreen::BuildDocument() {
    std::optional<ResultsDocument::Loaded> loaded =
        ResultsDocument::Load(GetGameObject(), TemplatePath, "pvp-results", StyleSheetPath, _panel);
    // Leaving here skips every lookup and the wiring of Next, so the element references stay
    // unset. The methods that use the view, the player lists or the Next button test for null for
    // this reason.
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
            // Team 1 with stat 2, for example, looks up "score-red". The template's element names
            // must follow this pattern.
            _stats[team][stat].Set(view.Q<Doc::Label>(std::string(StatNames[stat]) + "-" + Sides[team]));
        }
    }
    ResultsDocument::SetImage(view.Q<Doc::Image>("background"), "UI/Results/Art/background", Doc::ScaleMode::ScaleAndCrop);
    ResultsDocument::SetImage(view.Q<Doc::Image>("logo"), "UI/Results/Art/logo", Doc::ScaleMode::ScaleToFit);
    ResultsDocument::SetImage(view.Q<Doc::Image>("ticket-blue"), "UI/Results/Art/ticket", Doc::ScaleMode::ScaleToFit);
    ResultsDocument::SetImage(view.Q<Doc::Image>("ticket-red"), "UI/Results/Art/ticket", Doc::ScaleMode::ScaleToFit);

    // The click handler holds a handle instead of a raw pointer, so a click that arrives after the
    // screen is gone finds null and does nothing.
    Handle<GameOverPvpScreen> self(this);
    ResultsScreenFrame::WireNextButton(_next.Get(), [self] {
        if (GameOverPvpScreen* screen = self.Get()) {
            screen->PressNext();
        }
    });
    // The immediate form is used so that the tickets open on 0 without starting a count.
    ApplyTeamStatsImmediate(true, 0, 0, 0);
    ApplyTeamStatsImmediate(false, 0, 0, 0);
    RefreshTexts();
    ListenToLocaleAndLayout(view);
}

// Rewrites all translated text from the stored winner and pending mark. It keeps no state of its
// own, so it serves the setters as well as the base class, which can call it through the override.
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
    // The winner has three states. With none recorded both flags are false, so both ribbons are
    // empty and neither side has the winner class; otherwise exactly one flag is true and the
    // other side reads "Lose".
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
    ResultsScreenFrame::StopCounts(_counts[team]);
}

void GameOverPvpScreen::WriteFinal(std::size_t team) {
    for (std::size_t stat = 0; stat < 3; ++stat) {
        SetLabel(_stats[team][stat].Get(), std::to_string(_finalStats[team][stat]));
    }
}

// Running counts are stopped before the numbers are written, or a later tick would overwrite the
// final value with an older, partial one.
void GameOverPvpScreen::ApplyTeamStatsImmediate(bool blueTeam, int delivered, int failed, int score) {
    const std::size_t team = TeamRow(blueTeam);
    StopCounts(team);
    _finalStats[team] = {delivered, failed, score};
    WriteFinal(team);
}

// Stores and writes the final numbers first, then starts the counts over them. On an inactive
// screen it stops after the first step, so the labels already hold the right values and no
// animation is needed.
void GameOverPvpScreen::SetTeamStats(bool blueTeam, int delivered, int failed, int score) {
    ApplyTeamStatsImmediate(blueTeam, delivered, failed, score);
    if (!IsActiveAndEnabled()) {
        return;
    }
    const std::size_t team = TeamRow(blueTeam);
    Handle<GameOverPvpScreen> self(this);
    for (std::size_t stat = 0; stat < 3; ++stat) {
        // Each tick looks the screen up again through the handle and writes only its own label.
        // The stat index is also passed to StartCount as the slot, and the returned tween is kept
        // so that StopCounts can end it.
        _counts[team][stat] = ResultsScreenFrame::StartCount(
            _finalStats[team][stat], stat, GetGameObject(), [self, team, stat](int value) {
                if (GameOverPvpScreen* screen = self.Get()) {
                    SetLabel(screen->_stats[team][stat].Get(), std::to_string(value));
                }
            });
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

// The mark is set on the first call whatever the result, so a later call with the opposite outcome
// stays silent too. Nothing here resets it, so a screen plays one outcome sound in its life.
void GameOverPvpScreen::PlayOutcomeSound(bool localWins) {
    if (_outcomeSoundPlayed) {
        return;
    }
    _outcomeSoundPlayed = true;
    ResultsCues::Play(localWins ? AudioCueId::WinGame : AudioCueId::LoseGame);
}

// The mark is stored before the refresh because RefreshTexts reads it to choose between
// "Loading..." and "Next".
void GameOverPvpScreen::SetNextButtonPending(bool pending) {
    _pending = pending;
    if (Doc::Button* next = _next.Get()) {
        next->SetEnabled(!pending);
    }
    RefreshTexts();
}

// The leave sequence turns Next off and on through the callback. Unlike the team screen, this one
// does not ask for a press report or the solo shortcut.
void GameOverPvpScreen::PressNext() {
    ResultsLeaveRequest request;
    request.surface = Surface;
    request.logLine = "[GameOverPvpScreen] Next pressed - return to lobby";
    request.warningPrefix = "[GameOverPvpScreen] ResultFlow recovered: ";
    ResultsScreenFrame::StartLeave(
        std::move(request), this, [this](bool pending) { SetNextButtonPending(pending); },
        _resultsAdResolved);
}

void GameOverPvpScreen::OnDisable() {
    // The tickets keep the final numbers rather than a count cut short.
    for (std::size_t team = 0; team < 2; ++team) {
        // Stopping must come before writing, so that no tick can replace the final number.
        StopCounts(team);
        WriteFinal(team);
    }
}

// Counts end before the document whose labels they write to is released. No final numbers are
// written, since the labels are going away.
void GameOverPvpScreen::OnDestroy() {
    for (std::size_t team = 0; team < 2; ++team) {
        StopCounts(team);
    }
    ReleaseDocument();
}

}  // namespace HN::UI::Screens
