#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Hobnook::Backend {

// The gate between pushed room invites and the one screen that may show
// them, the main menu. A menu registers its presenting callback while it is
// enabled and withdraws it when disabled; registrations are counted, so an
// old menu going away does not close the gate a newer menu opened. The
// invite prompt registers how a sender's fetched name reaches the prompt
// already on screen. Nothing is queued. Main thread only.
//
// A callback is known by its token, which stands for "this function bound
// to this target": a withdrawal made with a new callback of the same token
// withdraws the registration. For a static function the address is a
// natural token (see Callback::ForFunction).
class RoomInvitePresenter {
public:
    using PresentFunction = std::function<void(const std::string& roomId, const std::string& mode,
                                               const std::string& senderName, const std::string& senderUid)>;
    using SenderNameUpdater = std::function<bool(const std::string& roomId, const std::string& senderUid,
                                                 const std::string& userName)>;
    using PresentFunctionPointer = void (*)(const std::string& roomId, const std::string& mode,
                                            const std::string& senderName, const std::string& senderUid);

    struct Callback {
        // 0 is no callback.
        std::uintptr_t Token = 0;
        PresentFunction Present;

        static Callback ForFunction(PresentFunctionPointer function);
        bool IsSet() const { return Token != 0; }
        bool SameAs(const Callback& other) const { return IsSet() && Token == other.Token; }
    };

    static bool IsMainMenuActive();
    static bool HasPresenter();
    static int MainMenuRefCount();

    static void AcquireMainMenu(Callback callback);
    // Ignored unless the callback is the latest registration's or the
    // presenter's; at 0 the gate closes.
    static void ReleaseMainMenu(const Callback& callback);
    static void Register(Callback callback);
    static void Unregister(const Callback& callback);

    // Logs a warning, and shows nothing, when no presenter is registered.
    static void Present(const std::string& roomId, const std::string& mode, const std::string& senderName,
                        const std::string& senderUid);

    // An empty updater clears it.
    static void SetSenderNameUpdater(SenderNameUpdater updater);
    // The updater's answer; false without one.
    static bool TryUpdateSenderName(const std::string& roomId, const std::string& senderUid,
                                    const std::string& userName);

    // Start-up: closes the gate and drops every callback.
    static void ResetStatics();
};

}  // namespace Hobnook::Backend
