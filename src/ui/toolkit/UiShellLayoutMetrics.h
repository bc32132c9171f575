/*
 * Holds compile-time sizes and offsets for the lobby close button and the create-map screen, so
 * that the screens using them stay aligned when a value changes.
 */
#pragma once

namespace HN::UI {

// Layout constants several shell screens share, in canvas units.
struct UiShellLayoutMetrics {
    static constexpr float LobbyCloseWidth = 64.0f;
    static constexpr float LobbyCloseHeight = 69.0f;
    static constexpr float LobbyClosePosX = -32.0f;
    static constexpr float LobbyClosePosY = -18.0f;
    static constexpr float LobbyCloseHitPad = 18.0f;
    static constexpr float CreateMapScrollLeft = 36.0f;
    static constexpr float CreateMapScrollRight = -37.0f;
    static constexpr float CreateMapScrollBottom = 96.0f;
    static constexpr float CreateMapScrollTopGodot = -104.0f;
    static constexpr float CreateMapScrollTop = -132.0f;
    // Replaces the plain top offset when filters are present: -224 against -132, which leaves 92
    // units for them.
    static constexpr float CreateMapScrollTopWithFilters = -224.0f;
    static constexpr float CreateMapPreviewActionsLeft = 16.0f;
    static constexpr float CreateMapPreviewActionsRight = -16.0f;
};

}  // namespace HN::UI
