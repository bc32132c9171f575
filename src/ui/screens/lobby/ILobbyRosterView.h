#pragma once

#include <string>

namespace Hobnook::Core {

// The roster part of the lobby screen, as the lobby bootstrap draws it on
// the room flow's path. The lobby screen's component implements it; the
// bootstrap finds it on the screen it built.
class ILobbyRosterView {
public:
    struct Seat {
        std::string name;
        std::string characterId;
        bool ready = false;
        bool host = false;
        std::string uid;
        std::string socialUid;
        std::string hatId;
        std::string glassesId;
    };

    virtual ~ILobbyRosterView() = default;
    virtual void SetRoomId(const std::string& roomCode) = 0;
    virtual void SetVisibleSlotCount(int count) = 0;
    virtual void SetPlayerOutfitSlot(int index, const Seat& seat) = 0;
    virtual void ClearPlayerSlot(int index) = 0;
    virtual void SetReadyButtonText(const std::string& text) = 0;
};

}  // namespace Hobnook::Core
