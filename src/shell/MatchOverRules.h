#pragma once

namespace Hobnook::Core {

// What the app root does when a match ends: the first rule that applies.
enum class MatchOverAction {
    SwallowedAfterTutorial,  // the one-shot suppression after the tutorial was consumed
    IgnoredDuringReplay,     // last-match playback
    ReturnToEditor,          // a map test play with an editor session to go back to
    SuppressedInEditor,      // the test play was stopped from the editor already
    EndTutorial,             // tutorial mode: a deferred logout, or an abandon without pass
    ShowResults,             // a real match end: daily missions, the result record, "Results"
};

struct MatchOverFacts {
    bool suppressionConsumed = false;
    bool replayPlayback = false;
    bool hasReturnEditorSession = false;
    bool isEditorSession = false;
    bool tutorialMode = false;
};

class MatchOverRules {
public:
    static MatchOverAction Decide(const MatchOverFacts& facts);
};

}  // namespace Hobnook::Core
