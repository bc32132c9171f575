/*
 * Logs in through Connect and leaves the outcome in a shared record that the callback fills while
 * the routine waits. An answer of InvalidUser can lead on to ConnectCreateUser and then to a
 * second login with a record of its own, whose answer is copied back. The steps run one after
 * another and each gets the full time-out, so with 10 seconds a call can last about 30.
 */
#include "net/transports/eos_p2p/ConnectLogin.h"

#include "net/transports/eos_p2p/AnswerWait.h"
#include "net/transports/eos_p2p/ConnectCreateUser.h"
#include "net/transports/eos_p2p/LoginRoutineRules.h"

namespace Hobnook::Net::Transports {

using namespace Platform::Eos;

ConnectLoginOptions ConnectLogin::OptionsFor(const std::string& token, ExternalCredentialType type,
                                             const std::string& displayName) {
    ConnectLoginOptions options;
    options.Credentials = {token, type};
    if (LoginRoutineRules::SendsDisplayName(type)) {
        options.UserLoginInfo = ConnectUserLoginInfo{displayName};
    }
    return options;
}

Platform::Engine::Routine ConnectLogin::Login(ConnectInterface* connect, std::shared_ptr<ConnectLogin> out,
                                              std::string token, ExternalCredentialType type,
                                              std::string displayName, bool createConnectAccount,
                                              float timeout) {
    out->loginCallbackInfo.reset();
    std::weak_ptr<ConnectLogin> record = out;
    connect->Login(OptionsFor(token, type, displayName), [record](const ConnectLoginCallbackInfo& info) {
        std::shared_ptr<ConnectLogin> alive = record.lock();
        if (alive != nullptr && !alive->_ended) {
            alive->loginCallbackInfo = info;
        }
    });
    Platform::Engine::Routine wait = AnswerWait::Until([out] { return out->loginCallbackInfo.has_value(); }, timeout);
    co_await wait;
    if (!out->loginCallbackInfo.has_value()) {
        out->loginCallbackInfo = ConnectLoginCallbackInfo{Result::TimedOut, {}, {}};
    }
    // Closes the record before the account steps, so that a late answer to the first login cannot
    // overwrite what they store.
    out->_ended = true;

    // A login that timed out does not get here: TimedOut is no proof that the account is missing.
    const bool needsAccount = out->loginCallbackInfo->ResultCode == Result::InvalidUser && createConnectAccount;
    if (needsAccount) {
        auto created = std::make_shared<ConnectCreateUser>();
        Platform::Engine::Routine createStep =
            ConnectCreateUser::CreateUser(connect, created, out->loginCallbackInfo->ContinuanceToken, timeout);
        co_await createStep;
        const bool accountMade = created->createUserCallbackInfo.has_value() &&
                                 created->createUserCallbackInfo->ResultCode == Result::Success;
        if (accountMade) {
            // The second login needs a fresh record, because the callback ignores one that has
            // already ended.
            auto second = std::make_shared<ConnectLogin>();
            // Passing false ends the recursion after one level: a second InvalidUser is handed
            // back as it is.
            Platform::Engine::Routine secondStep = Login(connect, second, token, type, displayName, false, timeout);
            co_await secondStep;
            out->loginCallbackInfo = second->loginCallbackInfo;
        } else {
            // The creation's own code replaces InvalidUser, so a creation that timed out shows up
            // as a login with TimedOut.
            const Result code = created->createUserCallbackInfo.has_value()
                                    ? created->createUserCallbackInfo->ResultCode
                                    : Result::UnexpectedError;
            out->loginCallbackInfo = ConnectLoginCallbackInfo{code, {}, {}};
        }
    }
}

}  // namespace Hobnook::Net::Transports
