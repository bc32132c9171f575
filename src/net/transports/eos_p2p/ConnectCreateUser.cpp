/*
 * Sends one create-user request and suspends until its callback fills the shared record or the
 * wait ends, so a finished routine leaves a value there in either case.
 */
#include "net/transports/eos_p2p/ConnectCreateUser.h"

#include "net/transports/eos_p2p/AnswerWait.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;

Platform::Engine::Routine ConnectCreateUser::CreateUser(ConnectInterface* connect,
                                                        std::shared_ptr<ConnectCreateUser> out,
                                                        std::string continuanceToken, float timeout) {
    out->createUserCallbackInfo.reset();
    // The callback holds a weak reference, so an answer that comes after the record is gone finds
    // nothing to write to.
    std::weak_ptr<ConnectCreateUser> record = out;
    connect->CreateUser({continuanceToken}, [record](const CreateUserCallbackInfo& info) {
        std::shared_ptr<ConnectCreateUser> alive = record.lock();
        if (alive != nullptr && !alive->_ended) {
            alive->createUserCallbackInfo = info;
        }
    });
    Platform::Engine::Routine wait = AnswerWait::Until([out] { return out->createUserCallbackInfo.has_value(); }, timeout);
    co_await wait;
    if (!out->createUserCallbackInfo.has_value()) {
        out->createUserCallbackInfo = CreateUserCallbackInfo{Result::TimedOut, {}};
    }
    // Set last: from here on the callback drops its answer and the stored result stays.
    out->_ended = true;
}

}  // namespace Hobnook::Net::Transports
