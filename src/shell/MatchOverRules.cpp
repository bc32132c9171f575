/*
 * Turns the facts about an ended match into one action through early returns, so the order of the
 * checks is their priority.
 */
#include "shell/MatchOverRules.h"

#include "gameplay/replay/ReplayPlaybackPolicy.h"

namespace Hobnook::Core {

MatchOverAction MatchOverRules::Decide(const MatchOverFacts& facts) {
    if (facts.suppressionConsumed) {
        return MatchOverAction::SwallowedAfterTutorial;
    }
    if (Gameplay::Replay::ReplayPlaybackPolicy::ShouldSuppressMatchOver(facts.replayPlayback)) {
        return MatchOverAction::IgnoredDuringReplay;
    }
    // Must precede the editor check: with both facts true, the result is ReturnToEditor, not
    // SuppressedInEditor.
    if (facts.hasReturnEditorSession) {
        return MatchOverAction::ReturnToEditor;
    }
    if (facts.isEditorSession) {
        return MatchOverAction::SuppressedInEditor;
    }
    if (facts.tutorialMode) {
        return MatchOverAction::EndTutorial;
    }
    return MatchOverAction::ShowResults;
}

}  // namespace Hobnook::Core
