/*
 * Chainable setters that fill in a scheduled item's timing fields, which the panel, a friend
 * class, can read.
 */
#include "platform/ui/document/ScheduledItem.h"

namespace Platform::UI::Document {

ScheduledItem& ScheduledItem::StartingIn(double milliseconds) {
    // Negative and NaN delays become 0, because NaN > 0.0 is false.
    _delay = milliseconds > 0.0 ? milliseconds : 0.0;
    return *this;
}

ScheduledItem& ScheduledItem::Every(double milliseconds) {
    _interval = milliseconds > 0.0 ? milliseconds : 0.0;
    _repeats = true;
    return *this;
}

ScheduledItem& ScheduledItem::AfterLayout() {
    _afterLayout = true;
    return *this;
}

}  // namespace Platform::UI::Document
