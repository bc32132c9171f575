/*
 * Runs one Epic account login as a routine: it sends the request, waits for the callback or the
 * time-out, and leaves exactly one outcome in the shared record.
 */
#include "net/transports/eos_p2p/AuthLogin.h"

#include "net/transports/eos_p2p/AnswerWait.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;

Platform::Engine::Routine AuthLogin::Login(AuthInterface* auth, std::shared_ptr<AuthLogin> out, std::string id,
                                           std::string token, LoginCredentialType loginCredentialType,
                                           ExternalCredentialType externalCredentialType,
                                           AuthScopeFlags scopeFlags, float timeout) {
    out->loginCallbackInfo.reset();
    AuthLoginOptions options;
    options.Credentials = {id, token, loginCredentialType, externalCredentialType};
    options.ScopeFlags = scopeFlags;
    // The callback holds the record weakly, so a pending request does not keep it alive. The
    // routine's own shared pointer does that while it waits.
    std::weak_ptr<AuthLogin> record = out;
    auth->Login(options, [record](const AuthLoginCallbackInfo& info) {
        std::shared_ptr<AuthLogin> alive = record.lock();
        if (alive != nullptr && !alive->_ended) {
            alive->loginCallbackInfo = info;
        }
    });
    Platform::Engine::Routine wait = AnswerWait::Until([out] { return out->loginCallbackInfo.has_value(); }, timeout);
    co_await wait;
    if (!out->loginCallbackInfo.has_value()) {
        out->loginCallbackInfo = AuthLoginCallbackInfo{Result::TimedOut, {}};
    }
    // From here on the callback ignores its answer, so a TimedOut that a caller has read cannot
    // turn into Success later.
    out->_ended = true;
}

}  // namespace Hobnook::Net::Transports
