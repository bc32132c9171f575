#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gameplay/kitchen/OrderState.h"
#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Netcode {
class NetworkManager;
}
namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Image;
class Text;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Gameplay::Kitchen {
class RecipeBook;
struct RecipeEntry;
}  // namespace Hobnook::Gameplay::Kitchen
namespace Hobnook::Gameplay::Player {
class LocalCharacterControl;
}
namespace Hobnook::Net::Session {
class ProductLobbySession;
class SessionOrchestrator;
}  // namespace Hobnook::Net::Session

namespace HN::UI::Screens {

class GameHudMatchSource;
class GameHudScreen;
class OrderViewWidget;

// Feeds the HUD screen on its own object from the running match, every
// frame, on every peer: the clock, the scores and versus mode, the dash
// cooldown, one ticket per order this player should see (classified as
// delivered or lost when it vanishes, its patience counted down locally and
// corrected against the server's clock) and the banner of a recipe being
// introduced. It only reads replicated state; it never sends.
class GameHudBinder : public Platform::Engine::Component {
public:
    using TeamType = Hobnook::Gameplay::Kitchen::TeamType;
    using OrderState = Hobnook::Gameplay::Kitchen::OrderState;
    using LocalTeamResolver = std::function<std::optional<TeamType>()>;
    using VersusQuery = std::function<bool()>;

    static constexpr const char* IconRoot = "Textures/BakedIcons/";
    static constexpr const char* IntroBannerText =
        "NEW RECIPE!\n<size=58%>Follow the arrow \xE2\x80\x94 no timer, no score.</size>";
    static constexpr float ResyncThresholdSeconds = 1.0f;

    // The tutorial's arrow guidance for a recipe being introduced; unset,
    // the banner shows without arrows.
    struct RecipeIntroGuidanceHooks {
        std::function<void(const std::string& output, const Hobnook::Gameplay::Kitchen::RecipeBook* book)>
            begin;
        std::function<void()> stop;
    };
    static void SetRecipeIntroGuidance(RecipeIntroGuidanceHooks hooks);
    static void ResetStatics();

    // Set on the scene object; may stay missing.
    const Hobnook::Gameplay::Kitchen::RecipeBook* recipeBook = nullptr;

    // Binds to one peer: that network's services, its room session and
    // orchestrator for the local team, its characters for the dash.
    void AttachToPeer(const Platform::Netcode::NetworkManager* network,
                      const Hobnook::Net::Session::ProductLobbySession* session,
                      const Hobnook::Net::Session::SessionOrchestrator* orchestrator,
                      Hobnook::Gameplay::Player::LocalCharacterControl* characters);
    void SetMatchSource(std::shared_ptr<GameHudMatchSource> source);
    void SetLocalTeamResolver(LocalTeamResolver resolver);
    void SetVersusQuery(VersusQuery query);
    void SetLocalCharacters(Hobnook::Gameplay::Player::LocalCharacterControl* characters);

    // The local player's team from the room's rosters; none while unknown.
    static std::optional<TeamType> ResolveLocalTeam(
        const Hobnook::Net::Session::ProductLobbySession* session,
        const Hobnook::Net::Session::SessionOrchestrator* orchestrator);
    static std::shared_ptr<Platform::Render::Sprite> LoadIcon(const std::string& itemTypeId);

    // ---- what the HUD shows (tests read it) ----
    std::vector<int> TicketIds() const;
    OrderViewWidget* Ticket(int orderId) const;
    int RemovingTicketCount() const;
    std::optional<float> ShownRemaining(int orderId) const;
    Platform::Engine::GameObject* IntroBanner() const { return _introBanner.Get(); }
    Platform::UI::Canvas::Image* IntroIcon() const { return _introIcon.Get(); }

    void Awake() override;
    void Update() override;

private:
    using TicketHandle = Platform::Engine::Handle<OrderViewWidget>;

    bool IsVersus() const;
    std::optional<TeamType> TryLocalTeam() const;
    static bool IsVisible(const OrderState& order, bool versus, const std::optional<TeamType>& localTeam);

    void UpdateDash();
    void ReconcileTickets();
    void ReconcileSnapshot(const std::vector<OrderState>& orders);
    void AddTicket(const OrderState& order, bool animate);
    void ApplyTicketData(OrderViewWidget* ticket, const OrderState& order);
    void ApplyIngredients(OrderViewWidget& ticket, const Hobnook::Gameplay::Kitchen::RecipeEntry& recipe);
    void ForceRemoveTicket(int orderId);
    void ForgetTicket(int orderId);
    void TickTickets(float deltaTime);
    void UpdateIntroBanner();
    void EnsureIntroBanner();

    TicketHandle* FindTicketEntry(int orderId);
    const TicketHandle* FindTicketEntry(int orderId) const;

    Platform::Engine::Handle<GameHudScreen> _view;
    std::shared_ptr<GameHudMatchSource> _source;
    LocalTeamResolver _localTeam;
    VersusQuery _versus;
    Hobnook::Gameplay::Player::LocalCharacterControl* _characters = nullptr;
    bool _charactersSet = false;

    // In arrival order, so the column and the budget classification follow it.
    std::vector<std::pair<int, TicketHandle>> _tickets;
    std::vector<std::pair<int, TicketHandle>> _removingTickets;
    std::vector<int> _scratchRemove;
    std::unordered_map<std::string, int> _scratchCounts;
    std::vector<std::string> _scratchOrder;
    std::unordered_map<int, float> _remaining;
    std::unordered_map<int, float> _total;
    int _prevSuccessCount = 0;
    int _prevFailedCount = 0;
    bool _countersSeeded = false;
    int _seenSnapshotApplyVersion = -1;

    Platform::Engine::Handle<Platform::Engine::GameObject> _introBanner;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _introText;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _introIcon;
    std::optional<std::string> _introShownFor;
    bool _introGuidanceStarted = false;
};

}  // namespace HN::UI::Screens
