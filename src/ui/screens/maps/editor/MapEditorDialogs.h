#pragma once

namespace HN::UI::Screens {

// Fills the map editor HUD's seams with its dialogs: the publish dialog
// (opened by the flow's StartPublish), the order-rule editor (the Orders
// button) and the read-only preview run's build animation; and registers
// the publish dialog under "PublishMapPopup" for the debug console.
class MapEditorDialogs {
public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
};

}  // namespace HN::UI::Screens
