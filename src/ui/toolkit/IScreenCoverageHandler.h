#pragma once

namespace HN::UI {

// A screen (or any component under its root) that wants to know when modal
// popups cover it and when they have all gone. Told once per change.
class IScreenCoverageHandler {
public:
    virtual ~IScreenCoverageHandler() = default;
    virtual void SetScreenCovered(bool covered) = 0;
};

}  // namespace HN::UI
