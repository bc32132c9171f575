#pragma once

namespace Hobnook::Gameplay::Kitchen {

// What stations ask of the round: whether the match runs and how much of
// the start countdown is left. The round controller installs itself; with
// nothing installed there is no round and stations always work.
class IMatchPlayState {
public:
    virtual ~IMatchPlayState() = default;

    static IMatchPlayState* Current();
    // nullptr removes it. The caller keeps ownership.
    static void Install(IMatchPlayState* state);

    virtual bool MatchActive() const = 0;
    virtual float CountdownSecondsLeft() const = 0;
};

}  // namespace Hobnook::Gameplay::Kitchen
