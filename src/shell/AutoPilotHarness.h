#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "shell/IAutoPilotWorld.h"

namespace Hobnook::Core {

// A developer smoke run of the whole online road with two copies of the game on one machine:
// started with "-hnAuto=host" one copy hosts a room and publishes its id in a rendezvous file,
// the other ("-hnAuto=<anything else>") joins it; both ready up, the host begins, both load the
// first co-operative level, check they play one live match together, the host optionally
// forces a win ("-hnAutoWin"), and both wait for "Results" and check the level unlocked next.
// Every step logs "[AutoPilot] ..."; the run ends with "RESULT PASS — " or "RESULT FAIL — ".
// Built only with the developer tools; without the switch nothing of it exists at run time.
class AutoPilotHarness : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "[AutoPilotHarness]";
    static constexpr const char* ModeArgPrefix = "-hnAuto=";
    static constexpr const char* Tag = "[AutoPilot]";
    static constexpr float LobbyConnectTimeout = 60.0f;
    static constexpr float RosterTimeout = 90.0f;
    static constexpr float MatchTimeout = 120.0f;
    static constexpr float PinnedRosterTimeout = 20.0f;
    static constexpr int ConnectAttempts = 6;
    static constexpr int RoomSize = 4;
    static constexpr float RetryPauseSeconds = 5.0f;
    static constexpr float SignInTimeout = 60.0f;
    // The results screen reports the clear while the copy reads it back: the read is repeated,
    // a second apart, until the server shows it or the attempts run out.
    static constexpr int ServerReadAttempts = 15;
    static constexpr float ServerReadPauseSeconds = 1.0f;

    // Makes the live world once the harness is needed; the composition root installs it.
    using WorldFactory = std::function<std::unique_ptr<IAutoPilotWorld>()>;
    static void SetWorldFactory(WorldFactory factory);

    // Start-up hook after the first scene: with a mode, creates "[AutoPilotHarness]" and starts
    // the run; without one, nothing. Returns the harness made, or null.
    static AutoPilotHarness* Bootstrap();
    // From the engine's command line.
    static std::string ResolveMode();
    static bool WantsForcedWin();
    static std::string RendezvousPath();

    // Everything the run needs; Bootstrap fills it from the process, tests by hand.
    struct Setup {
        std::string mode;
        std::vector<std::string> arguments;
        std::string rendezvousPath;
        std::string instanceId;
        // "-hnAutoRoundSeconds=": the rounds' clock for this run; none keeps the level's.
        std::optional<int> roundSeconds;
        std::unique_ptr<IAutoPilotWorld> world;
    };
    void Configure(Setup setup);

    bool Finished() const { return _finished; }
    bool Passed() const { return _passed; }
    const std::string& Outcome() const { return _outcome; }

    void Start() override;

    static void ResetStatics();

private:
    Platform::Engine::Routine Run();
    Platform::Engine::Routine Flow();
    Platform::Engine::Routine Host();
    Platform::Engine::Routine Join();
    Platform::Engine::Routine SignIn();
    Platform::Engine::Routine ReadServerLevel(int level, int expectedStars,
                                              IAutoPilotWorld::ServerLevel& read);
    // Fails the run when the backend refused a request of it; true when none was refused.
    bool CheckNoRefusedRequests();
    Platform::Engine::Routine WaitUntil(std::function<bool()> condition, float timeoutSeconds,
                                        std::string what);

    void Log(const std::string& message) const;
    void Fail(const std::string& message);
    void Pass(const std::string& message);
    void TryDelete(const std::string& path) const;
    bool AllCommittedMembersReady() const;

    Setup _setup;
    bool _finished = false;
    bool _passed = false;
    std::string _outcome;
    // The stars the server held for the first level before this run's match.
    int _serverStarsBefore = 0;
};

}  // namespace Hobnook::Core
