/*
 * Resets the static state of OrderRulePopup, then registers the build functions of three map
 * screens in the screen registry, each under its own fixed name string.
 */
#include "ui/screens/maps/MapScreens.h"

#include "ui/screens/maps/OrderRulePopup.h"
#include "ui/screens/maps/OrderViewRuleWidget.h"
#include "ui/screens/maps/ValidatorPopup.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {

void MapScreens::RegisterBuilders() {
    OrderRulePopup::ResetStatics();
    HNUIScreenRegistry::Register("OrderRulePopup", &OrderRulePopup::Build);
    HNUIScreenRegistry::Register("OrderViewRuleWidget", &OrderViewRuleWidget::Build);
    HNUIScreenRegistry::Register("ValidatorPopup", &ValidatorPopup::Build);
}

}  // namespace HN::UI::Screens
