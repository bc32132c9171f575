/*
 * Declares the picker as a popup whose controls, events and click handlers are public, so an
 * opener can subscribe and a test can drive it without real clicks. Build is the entry point;
 * subscribers attach to the panel it makes, and the setters then adjust it while it is open. The
 * selected mode and the custom-map flag are the private state from which button visibility is
 * derived. Controls are kept as handles, which can be empty, so the code that updates them checks
 * first.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/GameMode.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
// Declared but not defined here: code that reaches into a control, such as its onClick, must
// include that control's own header.
class Button;
class InputField;
class RectTransform;
class Toggle;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The play-mode picker: four mode tiles and the ways into a room. Every
// tile and play button but "Join by Code" writes the connect intent first
// (SelectModeIntentRules) and then raises its event; the panel never loads
// a scene, its opener decides the road. Main thread only.
class SelectModePanel : public BasePopupPanel {
public:
    using GameMode = Hobnook::Net::Lobby::GameMode;

    static constexpr float ContentW = 570.0f;
    // ContentW to ContentH has nearly the same ratio as PanelSize (0.648), which lets one scale
    // factor fit both directions. Change them together.
    static constexpr float ContentH = 880.0f;
    static constexpr Platform::Engine::Vector2 PanelSize{386.0f, 596.0f};
    static constexpr Platform::Engine::Color PanelColor{0.9f, 0.6033f, 0.513f, 1.0f};
    static constexpr float SelectedTileScale = 1.1f;
    static constexpr float UnselectedTileAlpha = 0.7f;
    static constexpr float ToastSeconds = 2.5f;

    Platform::Engine::Handle<Platform::UI::Canvas::Button> SinglePlayerButton, TwoPlayersButton, FourPlayersButton,
        TwoVsTwoButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CreateRoomButton, StartGameButton, RandomMatchButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> JoinByCodeButton, JoinByIdButton, CloseButton;
    Platform::Engine::Handle<Platform::UI::Canvas::InputField> JoinRoomIdInput;
    Platform::Engine::Handle<Platform::UI::Canvas::Toggle> IsPublicRoomToggle;
    // The sheet over the TwoVsTwo tile; while it is active, presses on that tile are refused.
    Platform::Engine::Handle<Platform::Engine::GameObject> LockPvp;
    bool IsLanMode = false;

    Platform::Engine::EngineEvent<GameMode> ModeSelected{"[SelectModePanel] ModeSelected: "};
    // Carries the mode and whether the room is public. Start Game raises it too, so it also
    // announces a single-player start.
    Platform::Engine::EngineEvent<GameMode, bool> CreateRoomRequested{"[SelectModePanel] CreateRoomRequested: "};
    Platform::Engine::EngineEvent<GameMode> RandomMatchRequested{"[SelectModePanel] RandomMatchRequested: "};
    Platform::Engine::EngineEvent<> JoinByCodeRequested{"[SelectModePanel] JoinByCodeRequested: "};
    // Carries no id: the subscriber takes it from the session intent, written just before.
    Platform::Engine::EngineEvent<> JoinByIdRequested{"[SelectModePanel] JoinByIdRequested: "};

    // Builds the panel with two players selected; writes no intent.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    GameMode SelectedMode() const { return _selectedMode; }
    bool IsCreateMapMode() const { return _createMapMode; }
    // Marks the tile and applies the visibility rules; writes nothing.
    void SelectMode(GameMode mode);
    // Does not change a selection already made, even if it is TwoVsTwo.
    void SetPvpLocked(bool locked);
    void ShowStartGameButton(bool show);
    void SetPublicRoomToggleVisible(bool visible);
    // Turns the picker into the custom-map variant, resets the mode to two players and writes a
    // Host intent. The change is one way.
    void PrepareForCreateMap();
    // A plain switch, not a counter: the latest call wins, however many came before.
    void SetBusy(bool busy);

    // The controls' handlers (what a click runs).
    void OnModeTilePressed(GameMode mode);
    void OnCreateRoomPressed();
    void OnStartGamePressed();
    void OnRandomMatchPressed();
    void OnJoinByIdPressed();

    void OnDestroy() override;

private:
    void BuildContent();
    Platform::UI::Canvas::Button* BuildModeTile(Platform::UI::Canvas::RectTransform* grid, const std::string& name,
                                                GameMode mode, float x, float y, float w, float h);
    void BuildPvpLockOverlay(Platform::UI::Canvas::RectTransform* tile);
    Platform::UI::Canvas::Button* BuildBottomButton(const std::string& name, const std::string& label,
                                                    const std::string& background, const std::string& icon,
                                                    Platform::Engine::Vector2 offset);
    void BuildCompactTextButton();
    void BuildJoinByIdRow();
    void BuildPublicRoomRow();
    void ApplyModeVisibility();
    void CommitIntentForSelectedMode(bool isPublic, bool reportCreation);
    bool IsPublicToggleOn() const;

    GameMode _selectedMode = GameMode::TwoPlayers;
    bool _createMapMode = false;
    // Indexed by the integer value of GameMode, so a fifth mode needs a fifth slot.
    std::array<Platform::Engine::Handle<Platform::UI::Canvas::RectTransform>, 4> _tiles;
    // Shared ownership of the tile pictures, released in OnDestroy.
    std::vector<std::shared_ptr<Platform::Render::Sprite>> _ownedModeSprites;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _content;
    Platform::Engine::Handle<Platform::Engine::GameObject> _joinByIdRow;
    Platform::Engine::Handle<Platform::Engine::GameObject> _publicRoomRow;
};

}  // namespace HN::UI::Screens
