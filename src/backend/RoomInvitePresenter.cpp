/*
 * Keeps one process-wide record of who may show room invites and hands each invite straight to
 * that callback. Acquiring raises a count and makes the newcomer the presenter; releasing lowers
 * the count only for a matching token, and the callbacks are dropped when it reaches 0. The
 * sender-name updater lives in the same record but is independent of the count: only a new updater
 * or ResetStatics replaces it.
 */
#include "backend/RoomInvitePresenter.h"

#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace Hobnook::Backend {
namespace {

struct PresenterState {
    int mainMenuRefCount = 0;
    RoomInvitePresenter::Callback present;
    RoomInvitePresenter::Callback owner;
    RoomInvitePresenter::SenderNameUpdater updateSenderName;
};

PresenterState& State() {
    static PresenterState state;
    return state;
}

}  // namespace

// A null function gives token 0 and an empty Present, which is the same as no callback.
RoomInvitePresenter::Callback RoomInvitePresenter::Callback::ForFunction(PresentFunctionPointer function) {
    Callback callback;
    callback.Token = reinterpret_cast<std::uintptr_t>(function);
    callback.Present = function;
    return callback;
}

bool RoomInvitePresenter::IsMainMenuActive() {
    return State().mainMenuRefCount > 0;
}

bool RoomInvitePresenter::HasPresenter() {
    return State().present.IsSet();
}

int RoomInvitePresenter::MainMenuRefCount() {
    return State().mainMenuRefCount;
}

void RoomInvitePresenter::AcquireMainMenu(Callback callback) {
    PresenterState& state = State();
    // Adding 1 to the largest int would overflow, which is undefined, so the count starts again at
    // 1 there.
    const bool restart =
        state.mainMenuRefCount < 0 || state.mainMenuRefCount == std::numeric_limits<int>::max();
    state.mainMenuRefCount = restart ? 1 : state.mainMenuRefCount + 1;
    // Copied before the move on the next line, which may leave the parameter's function empty.
    state.owner = callback;
    state.present = std::move(callback);
}

void RoomInvitePresenter::ReleaseMainMenu(const Callback& callback) {
    PresenterState& state = State();
    // An empty callback matches nothing, not even an empty record, so a release after the gate has
    // closed ends here and the count cannot drop below 0.
    if (!callback.SameAs(state.owner) && !callback.SameAs(state.present)) {
        return;
    }
    state.mainMenuRefCount -= 1;
    // With two registrations of one function the first release goes from 2 to 1 and leaves the
    // presenter in place; the second reaches 0 and clears it.
    if (state.mainMenuRefCount > 0) {
        return;
    }
    state.mainMenuRefCount = 0;
    if (callback.SameAs(state.present)) {
        state.present = {};
    }
    state.owner = {};
}

void RoomInvitePresenter::Register(Callback callback) {
    AcquireMainMenu(std::move(callback));
}

void RoomInvitePresenter::Unregister(const Callback& callback) {
    ReleaseMainMenu(callback);
}

void RoomInvitePresenter::Present(const std::string& roomId, const std::string& mode,
                                  const std::string& senderName, const std::string& senderUid) {
    // A copy, so that a callback which releases or replaces the registration while it runs does
    // not destroy the function being called.
    const Callback present = State().present;
    // The token and the function are separate fields, so both are checked; calling an empty
    // std::function would throw.
    if (!present.IsSet() || !present.Present) {
        Platform::Engine::Log::Warning("[RoomInvitePresenter] invite gate open but no presenter registered");
        return;
    }
    present.Present(roomId, mode, senderName, senderUid);
}

void RoomInvitePresenter::SetSenderNameUpdater(SenderNameUpdater updater) {
    State().updateSenderName = std::move(updater);
}

bool RoomInvitePresenter::TryUpdateSenderName(const std::string& roomId, const std::string& senderUid,
                                              const std::string& userName) {
    // Copied for the same reason as in Present: the updater may replace itself during the call.
    const SenderNameUpdater updater = State().updateSenderName;
    return updater ? updater(roomId, senderUid, userName) : false;
}

void RoomInvitePresenter::ResetStatics() {
    State() = PresenterState{};
}

}  // namespace Hobnook::Backend
