#pragma once

namespace HN::UI::Screens {

// The older map popups built in code, reachable by name from the debug
// console's screen command: "OrderRulePopup", "OrderViewRuleWidget" and
// "ValidatorPopup".
class MapScreens {
public:
    // Registers the builders and resets the rule popup's shared text.
    static void RegisterBuilders();
};

}  // namespace HN::UI::Screens
