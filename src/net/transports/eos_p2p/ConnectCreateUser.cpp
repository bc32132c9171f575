#include "net/transports/eos_p2p/ConnectCreateUser.h"

#include "platform/engine/Time.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;

Platform::Engine::Routine ConnectCreateUser::CreateUser(ConnectInterface* connect,
                                                        std::shared_ptr<ConnectCreateUser> out,
                                                        std::string continuanceToken, float timeout) {
    out->createUserCallbackInfo.reset();
    std::weak_ptr<ConnectCreateUser> record = out;
    connect->CreateUser({continuanceToken}, [record](const CreateUserCallbackInfo& info) {
        std::shared_ptr<ConnectCreateUser> alive = record.lock();
        if (alive != nullptr && !alive->_ended) {
            alive->createUserCallbackInfo = info;
        }
    });
    const double deadline = Platform::Engine::Time::TimeAsDouble() + timeout;
    while (!out->createUserCallbackInfo.has_value() && Platform::Engine::Time::TimeAsDouble() <= deadline) {
        co_await Platform::Engine::NextFrame{};
    }
    if (!out->createUserCallbackInfo.has_value()) {
        out->createUserCallbackInfo = CreateUserCallbackInfo{Result::TimedOut, {}};
    }
    out->_ended = true;
}

}  // namespace Hobnook::Net::Transports
