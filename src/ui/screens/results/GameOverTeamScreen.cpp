/*
 * Drives the team results screen: stats that count up, stars earned as the score climbs, the
 * reward row, and an optional bonus for watching an ad. BuildDocument looks up the elements and
 * sets the empty state, then setters fill it in. The score count lights the stars by comparing
 * each value with the stored thresholds. Next and the bonus both leave through or hold the results
 * leave guard, and the pending and in-flight marks feed one method that enables the buttons. The
 * bonus flow outlives its first call, so it reaches the screen through a handle.
 */
#include "ui/screens/results/GameOverTeamScreen.h"

#include <exception>
#include <limits>

#include "ads/rules/ServerAdsFlags.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "gameplay/kitchen/ResultsBindPolicy.h"
#include "gameplay/levels/LevelSession.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/results/ResultsAdsPort.h"
#include "ui/screens/results/ResultsCues.h"
#include "ui/screens/results/ResultsDocument.h"
#include "ui/screens/results/ResultsLeaveGuard.h"
#include "ui/screens/results/ResultsLeaveSequence.h"
#include "ui/screens/results/ResultsScreenFrame.h"
#include "ui/screens/results/ResultsScreenRules.h"
#include "ui/screens/results/ResultsToolkitPlayerCard.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Audio::AudioCueId;
using Hobnook::Gameplay::Kitchen::ResultsBindPolicy;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

constexpr const char* CoinSprite = "Textures/LayerLab/Icon_Gold";
constexpr const char* AdSprite = "Textures/LayerLab/Icon_ImageIcon_Ad_00_l";
constexpr const char* GemSprite = "Textures/LayerLab/Icon_Gem01_Pruple";
constexpr const char* StarOffSprite = "Textures/LayerLab/Icon_ImageIcon_StarGrade_l_Off";
constexpr const char* StarOnSprite = "Textures/LayerLab/Icon_ImageIcon_Star02_s";

void SetLabel(Doc::TextElement* label, const std::string& text) {
    ResultsScreenFrame::SetText(label, text);
}

}  // namespace

Platform::Engine::GameObject* GameOverTeamScreen::Build(Platform::UI::Canvas::RectTransform& parent) {
    Platform::UI::Canvas::RectTransform* rect = HNUIFactory::FullStretch(HNUIFactory::CreateRect(ObjectName, &parent));
    Platform::Engine::GameObject& object = rect->GetGameObject();
    GameOverTeamScreen* screen = object.AddComponent<GameOverTeamScreen>();
    screen->BuildDocument();
    return &object;
}

void GameOverTeamScreen::BuildDocument() {
    std::optional<ResultsDocument::Loaded> loaded =
        ResultsDocument::Load(GetGameObject(), TemplatePath, "results", StyleSheetPath, _panel);
    // Without a document the element references stay unset and nothing is wired. The object still
    // exists, and Build returns it.
    if (!loaded) {
        return;
    }
    Doc::Element& view = *loaded->view;
    _view.Set(&view);
    _layout.Set(view.Q("layout"));
    _players.Set(view.Q("players"));
    _reward.Set(view.Q("reward"));
    _delivered.Set(view.Q<Doc::Label>("delivered"));
    _failed.Set(view.Q<Doc::Label>("failed"));
    _score.Set(view.Q<Doc::Label>("score"));
    _amount.Set(view.Q<Doc::Label>("amount"));
    _next.Set(view.Q<Doc::Button>("next"));
    _bonus.Set(view.Q<Doc::Button>("bonus"));
    _bonusLabel.Set(view.Q<Doc::Label>("bonus-label"));
    _gemAmount.Set(view.Q<Doc::Label>("gem-amount"));
    _bonusIcon.Set(view.Q<Doc::Image>("bonus-icon"));
    _bonusCurrency.Set(view.Q<Doc::Image>("bonus-currency"));
    _gemIcon.Set(view.Q<Doc::Image>("gem"));
    _coinIcon.Set(view.Q<Doc::Image>("coin"));
    for (std::size_t i = 0; i < 3; ++i) {
        _stars[i].Set(view.Q<Doc::Image>("star" + std::to_string(i)));
        _thresholdLabels[i].Set(view.Q<Doc::Label>("threshold" + std::to_string(i)));
    }

    ResultsDocument::SetImage(view.Q<Doc::Image>("background"), "UI/Results/Art/background", Doc::ScaleMode::ScaleAndCrop);
    ResultsDocument::SetImage(view.Q<Doc::Image>("ticket"), "UI/Results/Art/ticket", Doc::ScaleMode::ScaleToFit);
    ResultsDocument::SetImage(view.Q<Doc::Image>("logo"), "UI/Results/Art/logo", Doc::ScaleMode::ScaleToFit);
    ResultsDocument::SetKitSprite(_coinIcon.Get(), CoinSprite);
    ResultsDocument::SetKitSprite(_bonusIcon.Get(), AdSprite);
    ResultsDocument::SetKitSprite(_gemIcon.Get(), GemSprite);

    // Both button handlers capture this handle, so a click after the screen is destroyed finds
    // null instead of a dangling pointer.
    Handle<GameOverTeamScreen> self(this);
    ResultsScreenFrame::WireNextButton(_next.Get(), [self] {
        if (GameOverTeamScreen* screen = self.Get()) {
            screen->PressNext();
        }
    });
    if (Doc::Button* bonus = _bonus.Get()) {
        // The button's own text is blanked because its caption is shown by the separate
        // "bonus-label" element, which RefreshBonusText writes.
        bonus->SetText("");
        bonus->Clicked.Subscribe([self] {
            if (GameOverTeamScreen* screen = self.Get()) {
                // The handler cannot wait for the ad, so the task is started detached under a
                // name.
                Platform::Async::DetachedTask::Start("results match bonus", screen->PressBonus());
            }
        });
    }
    SetLabel(view.Q<Doc::Label>("bill"), ResultsScreenRules::BillLabel(Hobnook::Core::LevelSession::SelectedCoopIndex1Based));

    // No threshold is known yet, so all three hold the missing mark and no score can light a star
    // until real ones are set.
    SetStarThresholds(MissingThreshold, MissingThreshold, MissingThreshold);
    ResetStars();
    for (Doc::Label* label : {_delivered.Get(), _failed.Get(), _score.Get()}) {
        SetLabel(label, "0");
    }
    // Writes "+0" and hides the reward row, which stays hidden until a reward, gems or a message
    // needs it.
    SetReward(0);
    RefreshTexts();

    ListenToLocaleAndLayout(view);
}

// Can run again at any time, for example after a language change, because it uses only stored
// state. Numbers and the reward amount are left alone; the bonus caption is included because parts
// of it are translated.
void GameOverTeamScreen::RefreshTexts() {
    Doc::Element* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    SetLabel(view->Q<Doc::Label>("title"), Loc::Tr("Shift complete"));
    SetLabel(view->Q<Doc::Label>("team-title"), Loc::Tr("The team"));
    SetLabel(view->Q<Doc::Label>("delivered-title"), Loc::Tr("Orders delivered"));
    SetLabel(view->Q<Doc::Label>("failed-title"), Loc::Tr("Orders failed"));
    SetLabel(view->Q<Doc::Label>("score-title"), Loc::Tr("Total score"));
    SetLabel(view->Q<Doc::Label>("reward-title"), Loc::Tr("Reward"));
    SetLabel(_next.Get(), Loc::Tr(_pending ? "Loading..." : "Next"));
    RefreshBonusText();
}

// The rules pick one of three captions from the running mark and the quoted amounts. Loading
// returns early with the currency icon hidden; the other two go on to show a gem or a coin beside
// the text.
void GameOverTeamScreen::RefreshBonusText() {
    const ResultsScreenRules::BonusLabel label =
        ResultsScreenRules::ResolveBonusLabel(_bonusInFlight, _bonusBaseCoins, _bonusQuotedCoins, _bonusQuotedGems);
    Doc::Label* text = _bonusLabel.Get();
    Doc::Image* currency = _bonusCurrency.Get();
    switch (label.kind) {
        case ResultsScreenRules::BonusLabelKind::Loading:
            SetLabel(text, Loc::Tr("Loading..."));
            ResultsDocument::Show(currency, false);
            return;
        case ResultsScreenRules::BonusLabelKind::Double:
            SetLabel(text, Loc::Tr("x2 Reward"));
            break;
        case ResultsScreenRules::BonusLabelKind::Amount:
            SetLabel(text, label.amountText);
            break;
    }
    ResultsDocument::SetKitSprite(currency, label.gems ? GemSprite : CoinSprite);
    ResultsDocument::Show(currency, true);
}

void GameOverTeamScreen::SetStarThresholds(int t1, int t2, int t3) {
    const std::array<int, 3> given{t1, t2, t3};
    for (std::size_t i = 0; i < 3; ++i) {
        SetLabel(_thresholdLabels[i].Get(), ResultsBindPolicy::FormatThresholdLabel(given[i]));
        // A value the policy rejects is stored as the missing mark, so the count's star check
        // needs only one comparison to skip it. The label is still formatted from the value as
        // given.
        _thresholds[i] = ResultsBindPolicy::IsValidThreshold(given[i]) ? given[i] : MissingThreshold;
    }
}

void GameOverTeamScreen::StopCounts() {
    ResultsScreenFrame::StopCounts(_counts);
}

// Old counts stop first so that they cannot write over the new numbers. An inactive screen gets
// its final numbers at once, while an active one starts a count for each label.
void GameOverTeamScreen::SetStats(int delivered, int failed, int score) {
    StopCounts();
    const std::array<int, 3> targets{delivered, failed, score};
    const std::array<Doc::Label*, 3> labels{_delivered.Get(), _failed.Get(), _score.Get()};
    if (!IsActiveAndEnabled()) {
        for (std::size_t i = 0; i < 3; ++i) {
            SetLabel(labels[i], std::to_string(targets[i]));
        }
        return;
    }
    Handle<GameOverTeamScreen> self(this);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        _counts[slot] =
            ResultsScreenFrame::StartCount(targets[slot], slot, GetGameObject(), [self, slot](int value) {
                GameOverTeamScreen* screen = self.Get();
                if (screen == nullptr) {
                    return;
                }
                // The labels are fetched again on every tick rather than captured, so the callback
                // never holds an element pointer from an earlier tick.
                const std::array<Doc::Label*, 3> shown{screen->_delivered.Get(), screen->_failed.Get(),
                                                       screen->_score.Get()};
                SetLabel(shown[slot], std::to_string(value));
                // Only slot 2, the score, can earn stars; the delivered and failed counts end
                // here.
                if (slot != 2) {
                    return;
                }
                // With thresholds 50, 100 and 150, a count passing 110 has lit stars 0 and 1 but
                // not 2. All three are tested on every tick, so a jump over two thresholds lights
                // both, and ShowStar ignores the ones already lit.
                for (int star = 0; star < 3; ++star) {
                    const std::int32_t threshold = screen->_thresholds[static_cast<std::size_t>(star)];
                    if (threshold != MissingThreshold && threshold <= value) {
                        screen->ShowStar(star);
                    }
                }
            });
    }
}

// Zero coins still write "+0" but hide the whole row. The font size and coin icon are set each
// time because SetUnlockMessage uses the same label and changes both.
void GameOverTeamScreen::SetReward(int coins) {
    SetLabel(_amount.Get(), "+" + std::to_string(coins));
    if (Doc::Label* amount = _amount.Get()) {
        amount->GetStyle().fontSize = RewardFontSize;
        amount->MarkStyleWritten("font-size");
    }
    ResultsDocument::Show(_coinIcon.Get(), true);
    ResultsDocument::Show(_reward.Get(), coins >= 1);
}

// Borrows the reward row for a line of text: the amount label takes the message size, the coin is
// hidden, and the row is shown whatever the coins were. A later SetReward turns it back.
void GameOverTeamScreen::SetUnlockMessage(const std::string& text) {
    SetLabel(_amount.Get(), text);
    if (Doc::Label* amount = _amount.Get()) {
        amount->GetStyle().fontSize = MessageFontSize;
        amount->MarkStyleWritten("font-size");
    }
    ResultsDocument::Show(_coinIcon.Get(), false);
    ResultsDocument::Show(_reward.Get(), true);
}

// Clearing the shown marks along with the art lets each star be earned again, with its sound.
void GameOverTeamScreen::ResetStars() {
    for (std::size_t i = 0; i < 3; ++i) {
        _shown[i] = false;
        ResultsDocument::SetKitSprite(_stars[i].Get(), StarOffSprite);
    }
}

// Ignores an index outside 0 to 2 and a star already lit. The mark is what keeps the sound to one
// play per star, since the score count calls this on each tick past a threshold.
void GameOverTeamScreen::ShowStar(int index) {
    if (index < 0 || index > 2 || _shown[static_cast<std::size_t>(index)]) {
        return;
    }
    _shown[static_cast<std::size_t>(index)] = true;
    ResultsDocument::SetKitSprite(_stars[static_cast<std::size_t>(index)].Get(), StarOnSprite);
    ResultsCues::Play(AudioCueId::StarClaim);
}

void GameOverTeamScreen::ClearPlayers() {
    if (Doc::Element* players = _players.Get()) {
        players->Clear();
    }
}

void GameOverTeamScreen::AddPlayer(const std::string& name, const std::string& characterId) {
    if (Doc::Element* players = _players.Get()) {
        players->Add(ResultsToolkitPlayerCard::Create(name, characterId));
    }
}

// An offer needs at least one coin or one gem, and is refused once a bonus has been used. Gems
// take precedence: with 100 base coins, 50 bonus coins and 2 gems, the quote becomes 0 coins and 2
// gems. A negative base or gem count is stored as 0.
void GameOverTeamScreen::ShowMatchBonusOffer(int baseCoins, int bonusCoins, int bonusGems) {
    if (_bonus.Get() == nullptr || _bonusConsumed || (bonusCoins < 1 && bonusGems < 1)) {
        return;
    }
    _bonusBaseCoins = std::max(0, baseCoins);
    _bonusQuotedCoins = bonusGems > 0 ? 0 : bonusCoins;
    _bonusQuotedGems = std::max(0, bonusGems);
    _bonusOffered = true;
    ResultsDocument::Show(_bonus.Get(), true);
    // Runs after the offered mark is set, because the bonus button is skipped while no offer is
    // up.
    ApplyButtonStates();
    RefreshBonusText();
}

// The quoted amounts are kept on purpose of the flow below, which hides the offer first and then
// works out the claimed reward from them.
void GameOverTeamScreen::HideMatchBonusOffer() {
    _bonusOffered = false;
    ResultsDocument::Show(_bonus.Get(), false);
}

// Below one gem the label and icon are hidden but the row is left as it was, since coins may still
// need it. With one or more the row is forced on, so this must follow SetReward, which would hide
// it again for zero coins.
void GameOverTeamScreen::SetBonusGems(int gems) {
    Doc::Label* label = _gemAmount.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText("+" + std::to_string(gems));
    ResultsDocument::Show(label, gems >= 1);
    ResultsDocument::Show(_gemIcon.Get(), gems >= 1);
    if (gems >= 1) {
        ResultsDocument::Show(_reward.Get(), true);
    }
}

// The single place that decides whether the buttons work. A pending leave or a running bonus
// blocks both, so neither can start while the other is under way; a used bonus also stays off.
void GameOverTeamScreen::ApplyButtonStates() {
    const bool usable = !_pending && !_bonusInFlight;
    if (Doc::Button* next = _next.Get()) {
        next->SetEnabled(usable);
    }
    if (Doc::Button* bonus = _bonus.Get(); bonus != nullptr && _bonusOffered) {
        bonus->SetEnabled(usable && !_bonusConsumed);
    }
}

// The mark must be stored first, as both calls below read it.
void GameOverTeamScreen::SetNextButtonPending(bool pending) {
    _pending = pending;
    ApplyButtonStates();
    RefreshTexts();
}

// Asks the sequence to report the press and allows the solo shortcut, two options the two-team
// screen leaves unset.
void GameOverTeamScreen::PressNext() {
    ResultsLeaveRequest request;
    request.surface = Surface;
    request.reportPress = true;
    request.soloShortcut = true;
    request.warningPrefix = "[GameOverTeamScreen] ResultFlow recovered: ";
    ResultsScreenFrame::StartLeave(
        std::move(request), this, [this](bool pending) { SetNextButtonPending(pending); },
        _resultsAdResolved);
}

// The screen's own marks are checked before the guard is tried, so a refused press never takes it.
// Once TryBegin succeeds, the flow owns the guard and has to end it.
Platform::Async::Task<void> GameOverTeamScreen::PressBonus() {
    if (!_bonusOffered || _bonusInFlight || _bonusConsumed || _pending) {
        return Platform::Async::CompletedTask();
    }
    if (!ResultsLeaveGuard::TryBegin()) {
        return Platform::Async::CompletedTask();
    }
    // The generation is read right after the guard is taken and carried along, so that the closing
    // End names this hold and not whichever is current by then.
    return RunBonusFlowAsync(ResultsLeaveGuard::Generation());
}

// Runs the ad, applies the result if the screen still exists, then undoes the loading state.
// Exceptions derived from std::exception are logged and not passed on, so the clean-up after the
// try block also runs after such a failure.
Platform::Async::Task<void> GameOverTeamScreen::RunBonusFlowAsync(std::int32_t generation) {
    Handle<GameOverTeamScreen> self(this);
    // Whether the overlay on screen now is the one this flow put up.
    auto ownedOverlay = std::make_shared<Platform::Engine::GameObject*>(nullptr);
    // Set before the first wait, so a second press is turned away and the caption reads
    // "Loading..." while the ad is being prepared.
    _bonusInFlight = true;
    ApplyButtonStates();
    RefreshBonusText();
    try {
        // Puts up an overlay only when none is showing. The pointer lives in shared storage
        // because both callbacks and this flow must see the same value.
        auto loadingStart = [ownedOverlay] {
            if (*ownedOverlay == nullptr && Hobnook::Core::Utils::CurrentLoadingScene() == nullptr) {
                *ownedOverlay = Hobnook::Core::Utils::SpawnLoadingScene();
            }
        };
        // Removes the overlay only if it is still the one this flow created; one put up by other
        // code is left alone. Forgetting the pointer allows a later start to spawn a new one.
        auto loadingEnd = [ownedOverlay] {
            if (*ownedOverlay != nullptr && Hobnook::Core::Utils::CurrentLoadingScene() == *ownedOverlay) {
                Hobnook::Core::Utils::DestroyLoadingScene();
            }
            *ownedOverlay = nullptr;
        };
        Platform::Async::Task<MatchBonusAdResult> watch = ResultsAdsPort::Current().WatchMatchBonusAd(
            ResultsAdsPort::MatchBonusPlacement, Hobnook::Config::ServerAdsFlags::MatchBonusCooldownExempt(),
            loadingStart, loadingEnd);
        const MatchBonusAdResult result = co_await watch;
        // The screen may have been destroyed during the wait, so it is looked up again through the
        // handle and no member is used directly from here on.
        GameOverTeamScreen* screen = self.Get();
        // When no ad was shown, nothing is consumed and the offer stays up, so the player can try
        // again.
        if (screen != nullptr && screen->_view.Get() != nullptr && result.shown) {
            ResultsAdsPort::Current().SkipInterstitialOnce();
            // The offer is used up as soon as the ad has been shown, whatever became of the claim.
            // Only a successful claim changes the reward shown and plays the sound.
            screen->_bonusConsumed = true;
            screen->HideMatchBonusOffer();
            if (result.claimResolution == RewardClaimResolution::Succeeded) {
                const ResultsScreenRules::ClaimedReward reward = ResultsScreenRules::ResolveClaimedReward(
                    screen->_bonusBaseCoins, screen->_bonusQuotedCoins, screen->_bonusQuotedGems,
                    result.matchBonusCoins, result.matchBonusGems);
                // Coins are written before gems because SetReward decides whether the row is
                // visible from the coins alone. For a reward of 0 coins and 2 gems it hides the
                // row, and SetBonusGems shows it again.
                screen->SetReward(reward.coins);
                if (reward.gems) {
                    screen->SetBonusGems(*reward.gems);
                }
                ResultsCues::Play(AudioCueId::StarClaim);
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(std::string("[GameOverTeamScreen] match bonus flow recovered: ") + error.what());
    }
    // Always: no overlay, running mark or guard is left behind.
    if (*ownedOverlay != nullptr && Hobnook::Core::Utils::CurrentLoadingScene() == *ownedOverlay) {
        Hobnook::Core::Utils::DestroyLoadingScene();
    }
    if (GameOverTeamScreen* screen = self.Get()) {
        // The mark is cleared before the refresh calls, which would otherwise keep the buttons off
        // and the caption on "Loading...".
        screen->_bonusInFlight = false;
        if (screen->_view.Get() != nullptr) {
            screen->ApplyButtonStates();
        }
        screen->RefreshBonusText();
    }
    // Runs even when the screen is gone, because the guard is shared by the results screens and
    // would otherwise block their later leaves.
    ResultsLeaveGuard::End(generation);
}

void GameOverTeamScreen::OnDisable() { StopCounts(); }

// Counts stop before the document is released, so no tick is left to write to its labels.
void GameOverTeamScreen::OnDestroy() {
    StopCounts();
    ReleaseDocument();
}

}  // namespace HN::UI::Screens
