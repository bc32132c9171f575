/*
 * Carries the state of the match to the HUD screen once per frame: time, scores, dash cooldown,
 * order tickets and the new-recipe banner. Update pulls from a match source, reconciles the
 * tickets with the authoritative orders, then counts them down. Tickets change by one of two
 * paths: a frame-to-frame comparison that animates and judges removals, or a silent rebuild when a
 * new snapshot has been applied. A registered ticket lives in _tickets, with its times in
 * _remaining and _total under the same order id; one that is animating out has moved to
 * _removingTickets. The source, team, versus and character inputs can be injected, and fall back
 * to the game's own when they are not set.
 */
#include "ui/screens/hud/GameHudBinder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/OrderReconcilePolicy.h"
#include "gameplay/kitchen/PvpOrderPolicy.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RecipeEntry.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/presentation/hud/HudController.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/PvpMatchStartPolicy.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/GameHudMatchSource.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/OrderViewWidget.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Gameplay::HUD::HudController;
using Hobnook::Gameplay::Kitchen::KitchenActionType;
using Hobnook::Gameplay::Kitchen::KitchenGameplayMath;
using Hobnook::Gameplay::Kitchen::OrderReconcilePolicy;
using Hobnook::Gameplay::Kitchen::PvpOrderPolicy;
using Hobnook::Gameplay::Kitchen::RecipeBook;
using Hobnook::Gameplay::Kitchen::RecipeEntry;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

namespace {

// One set of hooks shared by all binders, created on first use. It is returned by reference so
// that the setter and the reset can replace it in place.
GameHudBinder::RecipeIntroGuidanceHooks& GuidanceHooks() {
    static GameHudBinder::RecipeIntroGuidanceHooks hooks;
    return hooks;
}

bool InList(const std::vector<GameHudBinder::OrderState>& orders, int orderId) {
    return std::any_of(orders.begin(), orders.end(), [orderId](const GameHudBinder::OrderState& order) {
        return order.orderId == orderId;
    });
}

// The result points into the given list, so it is valid only as long as that list is. Null when
// the id is absent; with duplicate ids the first match wins.
const GameHudBinder::OrderState* FindOrder(const std::vector<GameHudBinder::OrderState>& orders,
                                           int orderId) {
    for (const GameHudBinder::OrderState& order : orders) {
        if (order.orderId == orderId) {
            return &order;
        }
    }
    return nullptr;
}

// Empty without a runtime or an active scene.
std::string ActiveSceneName() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr || runtime->ActiveScene() == nullptr) {
        return {};
    }
    return runtime->ActiveScene()->Name();
}

// Destroys at once, not at the end of the frame, because ReconcileSnapshot searches the column for
// leftover widgets later in the same call. Null is accepted, since a ticket handle may have
// outlived its widget.
void DestroyNow(OrderViewWidget* ticket) {
    if (ticket != nullptr) {
        Platform::Engine::Object::DestroyImmediate(&ticket->GetGameObject());
    }
}

}  // namespace

// ---------------------------------------------------------------- set-up

void GameHudBinder::SetRecipeIntroGuidance(RecipeIntroGuidanceHooks hooks) {
    // Either hook may be empty; UpdateIntroBanner tests each before calling it.
    GuidanceHooks() = std::move(hooks);
}

void GameHudBinder::ResetStatics() {
    GuidanceHooks() = RecipeIntroGuidanceHooks{};
}

// Binds the HUD to one peer's objects instead of the global instances. The resolver keeps the raw
// session and orchestrator pointers and reads them whenever the team is asked for, so both must
// outlive its use; null is allowed for either.
void GameHudBinder::AttachToPeer(const Platform::Netcode::NetworkManager* network,
                                 const Hobnook::Net::Session::ProductLobbySession* session,
                                 const Hobnook::Net::Session::SessionOrchestrator* orchestrator,
                                 Hobnook::Gameplay::Player::LocalCharacterControl* characters) {
    SetMatchSource(std::make_shared<KitchenGameHudMatchSource>(network));
    SetLocalTeamResolver([session, orchestrator] { return ResolveLocalTeam(session, orchestrator); });
    SetLocalCharacters(characters);
}

// With a null source, the next Update creates the default kitchen source.
void GameHudBinder::SetMatchSource(std::shared_ptr<GameHudMatchSource> source) {
    _source = std::move(source);
}

void GameHudBinder::SetLocalTeamResolver(LocalTeamResolver resolver) {
    _localTeam = std::move(resolver);
}

void GameHudBinder::SetVersusQuery(VersusQuery query) {
    _versus = std::move(query);
}

// The flag is needed because null is a valid choice here: it means no characters, while a binder
// that was never told uses the main registry.
void GameHudBinder::SetLocalCharacters(Hobnook::Gameplay::Player::LocalCharacterControl* characters) {
    _characters = characters;
    _charactersSet = true;
}

void GameHudBinder::Awake() {
    _view = GetComponent<GameHudScreen>();
}

// Null for an empty id, which would otherwise ask for the bare icon folder. Callers test the
// result and show a fallback or hide the image.
std::shared_ptr<Platform::Render::Sprite> GameHudBinder::LoadIcon(const std::string& itemTypeId) {
    if (itemTypeId.empty()) {
        return nullptr;
    }
    return HNUIAssets::LoadSprite(std::string(IconRoot) + itemTypeId);
}

// Works in three steps: find the local user's id, look up its join order in the rosters, turn that
// order into a team. No value if the join order cannot be found.
std::optional<GameHudBinder::TeamType> GameHudBinder::ResolveLocalTeam(
    const Hobnook::Net::Session::ProductLobbySession* session,
    const Hobnook::Net::Session::SessionOrchestrator* orchestrator) {
    std::string localId;
    // The session's own user comes first; without a valid one, the id last used for voice team
    // muting stands in.
    if (session != nullptr && session->LocalUser().IsValid()) {
        localId = session->LocalUser().Value;
    } else {
        localId = Hobnook::Net::Voice::VoiceTeamMute::LastLocalUidForTeamMute;
    }
    std::vector<Hobnook::Net::Lobby::RosterMember> committed;
    std::vector<Hobnook::Net::Lobby::RosterMember> published;
    if (session != nullptr) {
        committed = session->BuildCommittedRoster();
    }
    if (orchestrator != nullptr) {
        published = orchestrator->Roster();
    }
    // A missing session or orchestrator is passed as a null roster, which keeps it distinct from a
    // roster that is present but empty.
    const std::optional<int> joinOrder = Hobnook::Net::Session::PvpMatchStartPolicy::TryJoinOrderFromRosters(
        localId, session != nullptr ? &committed : nullptr, orchestrator != nullptr ? &published : nullptr);
    if (!joinOrder) {
        return std::nullopt;
    }
    return PvpOrderPolicy::TryTeamFromJoinOrder(*joinOrder);
}

// An injected query decides alone; otherwise the active scene's name is tested as a level id.
bool GameHudBinder::IsVersus() const {
    if (_versus) {
        return _versus();
    }
    return Hobnook::Net::Session::LobbySessionIntent::IsPvpLevelId(ActiveSceneName());
}

// An injected resolver has the last word: if it returns no team, the global instances are not
// tried.
std::optional<GameHudBinder::TeamType> GameHudBinder::TryLocalTeam() const {
    if (_localTeam) {
        return _localTeam();
    }
    return ResolveLocalTeam(Hobnook::Net::Session::ProductLobbySession::Instance(),
                            Hobnook::Net::Session::SessionOrchestrator::Instance());
}

bool GameHudBinder::IsVisible(const OrderState& order, bool versus,
                              const std::optional<TeamType>& localTeam) {
    // Red only fills the last argument when the team is unknown; the flag before it tells the
    // policy whether to rely on it.
    return PvpOrderPolicy::ShouldShowHudTicket(versus, order.team, localTeam.has_value(),
                                               localTeam.value_or(TeamType::Red));
}

// ---------------------------------------------------------------- queries

std::vector<int> GameHudBinder::TicketIds() const {
    // In the order the tickets were added. An entry whose widget has been destroyed is still
    // listed.
    std::vector<int> ids;
    ids.reserve(_tickets.size());
    for (const auto& [id, ticket] : _tickets) {
        ids.push_back(id);
    }
    return ids;
}

// Finds the registration, whether or not its widget is still alive. The pointer leads into
// _tickets, so it must not be kept across AddTicket or ForgetTicket.
GameHudBinder::TicketHandle* GameHudBinder::FindTicketEntry(int orderId) {
    for (auto& [id, ticket] : _tickets) {
        if (id == orderId) {
            return &ticket;
        }
    }
    return nullptr;
}

const GameHudBinder::TicketHandle* GameHudBinder::FindTicketEntry(int orderId) const {
    for (const auto& [id, ticket] : _tickets) {
        if (id == orderId) {
            return &ticket;
        }
    }
    return nullptr;
}

// Null both for an unregistered id and for a registered one whose widget is gone. Callers that
// need to tell these apart use FindTicketEntry.
OrderViewWidget* GameHudBinder::Ticket(int orderId) const {
    const TicketHandle* entry = FindTicketEntry(orderId);
    return entry != nullptr ? entry->Get() : nullptr;
}

// Dead handles stay in the list until the next reconcile, so they are skipped in the count.
int GameHudBinder::RemovingTicketCount() const {
    return static_cast<int>(std::count_if(_removingTickets.begin(), _removingTickets.end(),
                                          [](const auto& entry) { return entry.second.Get() != nullptr; }));
}

std::optional<float> GameHudBinder::ShownRemaining(int orderId) const {
    const auto found = _remaining.find(orderId);
    if (found == _remaining.end()) {
        return std::nullopt;
    }
    return found->second;
}

// ---------------------------------------------------------------- frame

void GameHudBinder::Update() {
    // The screen may be missing when Awake runs or be replaced later, so a dead handle is looked
    // up again here.
    GameHudScreen* view = _view.Get();
    if (view == nullptr) {
        _view = GetComponent<GameHudScreen>();
        view = _view.Get();
    }
    if (_source == nullptr) {
        _source = std::make_shared<KitchenGameHudMatchSource>();
    }
    // Without services nothing is touched: the HUD keeps its last values, and tickets neither
    // change nor count down.
    if (view == nullptr || !_source->HasServices()) {
        return;
    }
    view->SetTimeLeft(_source->TimeRemaining());
    view->SetPvpMode(IsVersus());
    view->SetScore(_source->BlueScore());
    view->SetBlueTeamScore(_source->BlueScore());
    view->SetRedTeamScore(_source->RedScore());
    UpdateDash();
    // Reconciling comes before ticking, so that a ticket added in this frame already has its times
    // and a removed one is no longer counted down.
    ReconcileTickets();
    TickTickets(Platform::Engine::Time::DeltaTime());
    UpdateIntroBanner();
}

void GameHudBinder::UpdateDash() {
    Hobnook::Gameplay::Player::LocalCharacterControl* characters =
        _charactersSet ? _characters : &Hobnook::Gameplay::Player::LocalCharacterControl::Main();
    const Hobnook::Gameplay::Player::PlayerController* active =
        characters != nullptr ? characters->Active() : nullptr;
    // No active character counts as no cooldown left.
    const float remaining = active != nullptr ? active->DashCooldownFraction() : 0.0f;
    const KitchenGameplayMath::DashCooldown display = KitchenGameplayMath::DashCooldownDisplay(remaining);
    if (GameHudScreen* view = _view.Get()) {
        view->SetDashCooldown(display.FillFraction, display.StillCooling);
    }
}

// ---------------------------------------------------------------- tickets

void GameHudBinder::ReconcileTickets() {
    const int successCount = _source->SuccessCount();
    const int failedCount = _source->FailedCount();
    // The first call only seeds the counters. The test for a falling count has to come before the
    // budgets are worked out, since the old values mean nothing after a reset.
    if (!_countersSeeded || successCount < _prevSuccessCount || failedCount < _prevFailedCount) {
        // A new match, or counters reset under us: nothing since last frame is a delivery.
        _prevSuccessCount = successCount;
        _prevFailedCount = failedCount;
        _countersSeeded = true;
        HudController::ClearOrderRemoveTags();
    }
    // How many of this frame's removals the counters can account for. If successes went from 3 to
    // 5 while failures stayed at 1, the budgets are 2 and 0; in the frame that seeds the counters
    // both are 0.
    int successBudget = std::max(0, successCount - _prevSuccessCount);
    int failureBudget = std::max(0, failedCount - _prevFailedCount);
    // Stored before the snapshot path can return, so that deliveries arriving together with a
    // snapshot are not counted again in the next frame.
    _prevSuccessCount = successCount;
    _prevFailedCount = failedCount;

    const std::vector<OrderState> orders = _source->AuthoritativeOrders();
    const int version = _source->SnapshotApplyVersion();
    // A newly applied snapshot replaces the whole picture, so the tickets are matched to it
    // without verdicts, and the comparison below is skipped for this frame.
    if (version != _seenSnapshotApplyVersion) {
        _seenSnapshotApplyVersion = version;
        ReconcileSnapshot(orders);
        return;
    }

    // Widgets that have finished their exit and are gone leave dead handles behind.
    std::erase_if(_removingTickets, [](const auto& entry) { return entry.second.Get() == nullptr; });

    const bool versus = IsVersus();
    const std::optional<TeamType> localTeam = TryLocalTeam();

    for (const OrderState& order : orders) {
        // Tests for the entry and not for a live widget, so an order that is still registered is
        // not added twice.
        if (IsVisible(order, versus, localTeam) && FindTicketEntry(order.orderId) == nullptr) {
            AddTicket(order, true);
        }
    }

    // Ids are collected first because ForgetTicket erases from _tickets, which must not happen
    // while the loop walks it.
    _scratchRemove.clear();
    for (const auto& [id, ticket] : _tickets) {
        const OrderState* order = FindOrder(orders, id);
        if (order == nullptr || !IsVisible(*order, versus, localTeam)) {
            _scratchRemove.push_back(id);
        }
    }
    for (const int id : _scratchRemove) {
        if (InList(orders, id)) {
            // Still open, only no longer this player's to see: no verdict.
            ForceRemoveTicket(id);
            continue;
        }
        OrderViewWidget* ticket = Ticket(id);
        // A ticket whose widget is gone or already leaving gets no second verdict or flash, but
        // its entry is still dropped below.
        if (ticket != nullptr && !ticket->IsRemoving()) {
            // The order has left the list, so the tags and the two budgets decide whether it was
            // delivered or lost. A loss also flashes the screen.
            const bool delivered = HudController::ClassifyTaggedRemove(id, successBudget, failureBudget);
            ticket->AnimateRemove(delivered);
            if (!delivered) {
                if (GameHudScreen* view = _view.Get()) {
                    view->PlayHurtFlash();
                }
            }
            // Kept under its id while it animates out, so that AddTicket can clear it if the same
            // order comes back.
            _removingTickets.emplace_back(id, ticket);
        }
        // Ends the registration only; the widget lives on for its exit animation.
        ForgetTicket(id);
    }
}

// Makes the tickets match the given orders at once, with no enter or exit animation and no hurt
// flash. Live tickets of visible orders are kept and refreshed, others are replaced or destroyed,
// and the counts are compared at the end.
void GameHudBinder::ReconcileSnapshot(const std::vector<OrderState>& orders) {
    const Hobnook::Gameplay::Kitchen::OrderReconcilePlan plan =
        OrderReconcilePolicy::Build(orders, TicketIds());
    if (plan.HasDuplicateAuthoritativeIds) {
        Log::Error("[GameHud] authoritative snapshot contains duplicate order ids");
    }
    // Exits still playing are cut short, because they belong to the state before the snapshot.
    for (auto& [id, ticket] : _removingTickets) {
        DestroyNow(ticket.Get());
    }
    _removingTickets.clear();
    for (const int id : plan.OrphanIds) {
        ForceRemoveTicket(id);
    }

    const bool versus = IsVersus();
    const std::optional<TeamType> localTeam = TryLocalTeam();
    int visibleCount = 0;
    for (const OrderState& order : orders) {
        if (!IsVisible(order, versus, localTeam)) {
            // Harmless when the order has no ticket: there is nothing to destroy and no entry to
            // erase.
            ForceRemoveTicket(order.orderId);
            continue;
        }
        ++visibleCount;
        OrderViewWidget* ticket = Ticket(order.orderId);
        if (ticket != nullptr && !ticket->IsRemoving()) {
            ApplyTicketData(ticket, order);
        } else {
            // Clears an entry whose widget is dead or leaving; without this AddTicket would leave
            // two entries for one id.
            ForceRemoveTicket(order.orderId);
            AddTicket(order, false);
        }
    }

    // Strays: widgets under the column that no registered ticket owns (a
    // saved scene's sample, a lost reference).
    GameHudScreen* view = _view.Get();
    if (view != nullptr && view->OrdersContainer.Get() != nullptr) {
        for (OrderViewWidget* widget :
             view->OrdersContainer->GetGameObject().GetComponentsInChildren<OrderViewWidget>(true)) {
            // Comparing pointers matters: a stray can carry the id of a real ticket, and only the
            // widget the entry points to counts as registered.
            const bool registered = Ticket(widget->OrderId) == widget;
            if (!registered || !InList(orders, widget->OrderId)) {
                // The entry is dropped only if it belongs to this widget, and before the widget
                // goes, since the id is read from it. A stray with a borrowed id must leave the
                // real ticket's entry alone.
                if (registered) {
                    ForgetTicket(widget->OrderId);
                }
                DestroyNow(widget);
            }
        }
    }

    char line[200];
    // The two differ when an order could not get a ticket, for instance without a column, or when
    // ids repeat: visible orders 7 and 7 count as 2 but share one ticket.
    if (visibleCount == static_cast<int>(_tickets.size())) {
        std::snprintf(line, sizeof(line), "[GameHud] reconciled authoritative order snapshot count=%d",
                      visibleCount);
        Log::Info(line);
    } else {
        std::snprintf(line, sizeof(line),
                      "[GameHud] order reconcile invariant failed active=%d visible=%d authoritative=%d",
                      static_cast<int>(_tickets.size()), visibleCount, plan.AuthoritativeUniqueCount);
        Log::Error(line);
    }
}

// The caller must make sure that the id has no entry yet. Without a screen or column nothing is
// registered, so ReconcileTickets tries the order again in the next frame.
void GameHudBinder::AddTicket(const OrderState& order, bool animate) {
    GameHudScreen* view = _view.Get();
    Canvas::RectTransform* column = view != nullptr ? view->OrdersContainer.Get() : nullptr;
    if (column == nullptr) {
        return;
    }
    // The same order may still be animating out from an earlier removal; that widget goes first,
    // so the order is not shown twice.
    for (auto it = _removingTickets.begin(); it != _removingTickets.end(); ++it) {
        if (it->first == order.orderId) {
            DestroyNow(it->second.Get());
            _removingTickets.erase(it);
            break;
        }
    }
    OrderViewWidget* ticket = OrderViewWidget::Create(*column);
    // New tickets go to the end of the column, which keeps the widgets in the order they were
    // added.
    ticket->GetTransform().SetAsLastSibling();
    ticket->OrderId = order.orderId;
    ticket->GetGameObject().SetName("Ticket " + std::to_string(order.orderId));
    _tickets.emplace_back(order.orderId, ticket);
    ApplyTicketData(ticket, order);
    // Comes after the data, because ApplyTicketData snaps the presentation and would otherwise do
    // so on a running enter animation.
    if (animate) {
        ticket->AnimateEnter();
    }
}

// Fills a new ticket and refreshes a kept one alike, so each part is set or cleared on every call
// and nothing of an earlier order remains.
void GameHudBinder::ApplyTicketData(OrderViewWidget* ticket, const OrderState& order) {
    if (ticket == nullptr) {
        return;
    }
    ticket->SnapPresentation();
    const std::shared_ptr<Platform::Render::Sprite> dish = LoadIcon(order.recipeOutput);
    ticket->SetDishIcon(dish);
    if (dish == nullptr) {
        ticket->SetDishFallback(order.recipeOutput);
    }

    const RecipeEntry* recipe =
        recipeBook != nullptr ? recipeBook->FindByOutput(order.recipeOutput) : nullptr;
    // Stays None when there is no recipe book or it does not know the dish.
    KitchenActionType finalAction = KitchenActionType::None;
    if (recipe != nullptr) {
        ApplyIngredients(*ticket, *recipe);
        finalAction = recipe->actionType;
    } else {
        ticket->ClearIngredients();
    }
    ticket->SetFinalAction(finalAction);

    const float now = _source != nullptr ? _source->RoundClockNow() : 0.0f;
    // A clock at 0 or below is taken as not running yet, and the ticket starts with its full time.
    const float left = now > 0.0f ? order.RemainingAt(now) : order.totalWaitingTime;
    // The floor keeps the division below defined for an order with no waiting time.
    const float total = std::max(order.totalWaitingTime, 0.0001f);
    // Logged only when more than a second has already passed: with 60 s in total, 45 s left is
    // logged and 59.5 s is not.
    if (left < order.totalWaitingTime - 1.0f) {
        char line[200];
        std::snprintf(line, sizeof(line), "[GameHud] ticket %d seeded mid-life left=%.1f/%.1f clock=%.1f",
                      order.orderId, left, total, now);
        Log::Info(line);
    }
    ticket->SetProgress(std::clamp(left / total, 0.0f, 1.0f));
    // Stored without the clamp used for the bar; TickTickets counts on from this value.
    _remaining[order.orderId] = left;
    _total[order.orderId] = total;
}

// Shows one entry per distinct ingredient with its count, in order of first appearance. Tokens
// bun, patty, patty become bun with 1 and patty with 2.
void GameHudBinder::ApplyIngredients(OrderViewWidget& ticket, const RecipeEntry& recipe) {
    ticket.ClearIngredients();
    if (recipe.ingredients.empty()) {
        return;
    }
    const Hobnook::Gameplay::Kitchen::TokenList shown =
        RecipeBook::ExpandDisplayIngredients(&recipe, recipeBook);
    _scratchCounts.clear();
    _scratchOrder.clear();
    for (const std::string& token : shown) {
        // The count before the increment is 0 only at the first sight of a token, so each token
        // enters the order list once.
        if (_scratchCounts[token]++ == 0) {
            _scratchOrder.push_back(token);
        }
    }
    // A plate is added only if the recipe asks for one, more than one token is shown, and the
    // expansion has not already listed it.
    if (recipe.addPlate && shown.size() > 1 && _scratchCounts.count("plate") == 0) {
        _scratchCounts["plate"] = 1;
        _scratchOrder.emplace_back("plate");
    }
    for (const std::string& token : _scratchOrder) {
        // The badge is the action of the recipe that makes this ingredient; an ingredient with no
        // recipe of its own gets None.
        const RecipeEntry* maker = recipeBook != nullptr ? recipeBook->FindByOutput(token) : nullptr;
        const KitchenActionType action = maker != nullptr ? maker->actionType : KitchenActionType::None;
        ticket.AddIngredient(LoadIcon(token), _scratchCounts[token], action);
    }
}

// Erases the entry and both times together, so that no time is left for an id that may return. It
// does not touch the widget; the caller destroys it or lets it animate out.
void GameHudBinder::ForgetTicket(int orderId) {
    std::erase_if(_tickets, [orderId](const auto& entry) { return entry.first == orderId; });
    _remaining.erase(orderId);
    _total.erase(orderId);
}

// The widget has to be destroyed first, because its handle is lost with the entry.
void GameHudBinder::ForceRemoveTicket(int orderId) {
    DestroyNow(Ticket(orderId));
    ForgetTicket(orderId);
}

// Works in two passes: first it corrects times that have drifted from the round clock, then it
// takes this frame's time off each live ticket. While patience is frozen, neither runs and the
// bars stand still.
void GameHudBinder::TickTickets(float deltaTime) {
    const bool frozen = _source->OrderPatienceFrozen();
    const float now = _source->RoundClockNow();
    // Without a running clock there is nothing to compare with, but the countdown below still goes
    // on by frame time.
    if (!frozen && now > 0.0f) {
        for (const OrderState& order : _source->AuthoritativeOrders()) {
            if (FindTicketEntry(order.orderId) == nullptr) {
                continue;
            }
            const float expected = order.RemainingAt(now);
            const auto found = _remaining.find(order.orderId);
            const float shown = found != _remaining.end() ? found->second : order.totalWaitingTime;
            // Small differences are left alone, so the bar runs smoothly on local time and jumps
            // only when the gap exceeds the threshold.
            if (std::fabs(shown - expected) > ResyncThresholdSeconds) {
                char line[160];
                std::snprintf(line, sizeof(line), "[GameHud] ticket %d resync %.1f \xE2\x86\x92 %.1f",
                              order.orderId, shown, expected);
                Log::Info(line);
                // The corrected time still loses this frame's delta in the loop below.
                _remaining[order.orderId] = expected;
            }
        }
    }
    if (frozen) {
        return;
    }
    for (const auto& [id, handle] : _tickets) {
        OrderViewWidget* ticket = handle.Get();
        if (ticket == nullptr || ticket->IsRemoving()) {
            continue;
        }
        const auto remaining = _remaining.find(id);
        // May fall below zero and is kept that way; a ticket at 0.01 s goes to about -0.006 s
        // after a 16 ms frame. Running out does not remove the ticket: that waits until the source
        // drops the order.
        const float left = (remaining != _remaining.end() ? remaining->second : 0.0f) - deltaTime;
        _remaining[id] = left;
        const auto total = _total.find(id);
        const float whole = total != _total.end() ? total->second : 1.0f;
        // 30 s left of 60 s gives 0.5; the clamp holds the bar at 0 once time has run out.
        ticket->SetProgress(std::clamp(left / whole, 0.0f, 1.0f));
    }
}

// ---------------------------------------------------------------- recipe introduction

void GameHudBinder::UpdateIntroBanner() {
    if (!_source->IntroActive()) {
        // The banner is hidden and kept, ready for the next introduction.
        if (GameObject* banner = _introBanner.Get()) {
            banner->SetActive(false);
        }
        // Stop is called only if begin was called for this introduction, and once, since the flag
        // is cleared just below.
        if (_introShownFor.has_value() && _introGuidanceStarted && GuidanceHooks().stop) {
            GuidanceHooks().stop();
        }
        _introGuidanceStarted = false;
        // Forgetting the recipe lets a later introduction of the same dish set the icon and begin
        // the guidance again.
        _introShownFor.reset();
        return;
    }
    EnsureIntroBanner();
    if (GameObject* banner = _introBanner.Get()) {
        banner->SetActive(true);
    }
    const std::string output = _source->IntroRecipeOutput();
    // An empty optional differs from any string, even an empty one, so the first frame of an
    // introduction gets past this test. Later frames stop here until the recipe changes.
    if (_introShownFor == output) {
        return;
    }
    _introShownFor = output;
    if (Canvas::Image* icon = _introIcon.Get()) {
        const std::shared_ptr<Platform::Render::Sprite> sprite = LoadIcon(output);
        HNUIAssets::SetSprite(*icon, sprite);
        // Without a sprite the image is switched off instead of being drawn empty.
        icon->SetEnabled(sprite != nullptr);
    }
    if (GuidanceHooks().begin) {
        GuidanceHooks().begin(output, recipeBook);
        // Set only when begin was really called, so that an introduction without guidance is not
        // stopped later.
        _introGuidanceStarted = true;
    }
}

// Built on the first introduction, and again if the banner has been destroyed since.
void GameHudBinder::EnsureIntroBanner() {
    if (_introBanner.Get() != nullptr) {
        return;
    }
    Canvas::RectTransform& root = Canvas::RectTransform::Of(GetGameObject());
    Canvas::RectTransform* banner = HNUIFactory::CreateRect("NewRecipeIntroBanner", &root);
    auto* background = banner->GetGameObject().AddComponent<Canvas::Image>();
    background->color = Platform::Engine::Color{0.0f, 0.0f, 0.0f, 0.55f};
    // Images and text of the banner take no touches, so whatever lies beneath it stays usable.
    background->raycastTarget = false;
    // Anchor and pivot are both at the top centre, so the banner hangs 170 units below the top
    // edge at any screen width.
    banner->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    banner->SetPivot({0.5f, 1.0f});
    banner->SetAnchoredPosition({0.0f, -170.0f});
    banner->SetSizeDelta({560.0f, 96.0f});
    banner->GetTransform().SetAsLastSibling();

    Canvas::RectTransform* iconRect = HNUIFactory::CreateRect("DishIcon", banner);
    // Centred on the left edge: a 72-unit icon in the 96-unit banner leaves 12 units above and
    // below, and its right side lies at 14 + 72 = 86.
    iconRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    iconRect->SetPivot({0.0f, 0.5f});
    iconRect->SetAnchoredPosition({14.0f, 0.0f});
    iconRect->SetSizeDelta({72.0f, 72.0f});
    auto* icon = iconRect->GetGameObject().AddComponent<Canvas::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    Canvas::RectTransform* labelRect = HNUIFactory::CreateRect("Label", banner);
    // Stretched over the banner with insets. The label starts at 100, 14 units after the icon, and
    // is 560 - 100 - 14 = 446 units wide.
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetOffsetMin({100.0f, 6.0f});
    labelRect->SetOffsetMax({-14.0f, -6.0f});
    auto* text = labelRect->GetGameObject().AddComponent<Canvas::Text>();
    text->fontSize = 32.0f;
    text->alignment = Canvas::TextAlignment::MidlineLeft;
    text->richText = true;
    text->raycastTarget = false;
    text->text = IntroBannerText;

    _introBanner = &banner->GetGameObject();
    _introIcon = icon;
    _introText = text;
}

}  // namespace HN::UI::Screens
