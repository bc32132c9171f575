/*
 * Serves the account actions on the user and token tables: each handler reads its parameters,
 * throws BackendRefusal when a rule is broken, and writes only after its checks have passed.
 * Register puts the handlers in the action table, where the flags say whether the session is
 * checked beforehand and whether the action hashes passwords. Handlers for signed-in accounts work
 * on call.Uid; the others find or create the account themselves. Pushes to open sockets are queued
 * in AfterCommit, so no client hears of a change that was not committed.
 */
#include "BackendAccountActions.h"

#include "BackendConfig.h"
#include "BackendCredentials.h"
#include "BackendDatabase.h"
#include "BackendDayMath.h"
#include "BackendPasswordWork.h"
#include "BackendPushFrames.h"
#include "BackendPushSockets.h"
#include "BackendSocialActions.h"
#include "BackendText.h"
#include "BackendUsers.h"
#include "SignInAttemptGate.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Hobnook::DevServer {

using nlohmann::json;

namespace {

// Exactly 32 characters, which the modulo in NewReferralCode relies on; I, O, 0 and 1 are left
// out.
constexpr const char* ReferralAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t ReferralCodeLength = 8;
// Counted in bytes, so a name in UTF-8 with characters beyond ASCII reaches the limit with fewer
// than 64 of them.
constexpr std::size_t MaxUsernameBytes = 64;

std::string NewUid() {
    return Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(16));
}

// The statement must take one text parameter, ?1; whether it yields a row is the whole answer.
bool RowExists(BackendDatabase& db, const char* sql, const std::string& value) {
    BackendDatabase::Statement statement = db.Prepare(sql);
    statement.Bind(1, value);
    return statement.Step();
}

// Draws codes until one is unused. The lookup does not filter on deleted, so the code of a deleted
// account is not handed out again.
std::string NewReferralCode(BackendDatabase& db) {
    for (;;) {
        const Platform::Crypto::Bytes random = Platform::Crypto::SecureRandom::Generate(ReferralCodeLength);
        std::string code;
        for (const std::uint8_t byte : random) {
            // 256 is a multiple of 32, so the modulo favours no character: byte 0 gives A, 31
            // gives 9 and 32 gives A again.
            code.push_back(ReferralAlphabet[byte % 32]);
        }
        if (!RowExists(db, "SELECT 1 FROM backend_users WHERE referral_code = ?1", code)) {
            return code;
        }
    }
}

// Any other value, or none, becomes the text "Null", which is an ordinary string and not an SQL
// NULL.
std::string ReadGender(const BackendParams& params) {
    const std::string gender = params.OptionalText("gender").value_or("Null");
    return gender == "Male" || gender == "Female" ? gender : "Null";
}

// The stored password record, none when the account has no password.
std::optional<std::string> PasswordRecord(BackendDatabase& db, const std::string& uid) {
    BackendDatabase::Statement user = db.Prepare("SELECT password_hash FROM backend_users WHERE uid = ?1");
    user.Bind(1, uid);
    // A missing row and a NULL hash give the same answer, so callers treat both as an account
    // without a password.
    if (!user.Step() || user.IsNull(0)) {
        return std::nullopt;
    }
    return user.Text(0);
}

// Overwrites whatever record is there. The callers check the format, and whether a password may be
// set at all, before they come here. The row must already exist, since an UPDATE of no row changes
// nothing.
void StorePassword(BackendContext& context, BackendCall& call, const std::string& uid,
                   const std::string& password) {
    context.Db.Prepare("UPDATE backend_users SET password_hash = ?2 WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, call.Passwords.Hash(password, context.PasswordIterations))
        .Run();
}

json CreateUser(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const std::string username = BackendText::Trim(call.Params.Text("username"));
    if (username.empty()) {
        throw BackendRefusal("username_required");
    }
    if (username.size() > MaxUsernameBytes) {
        throw BackendRefusal(BackendRefusal::BadRequest);
    }
    // Uniqueness is judged on the key, while the trimmed name is stored beside it as typed.
    // Deleted accounts are not filtered out, so their names stay taken.
    const std::string key = BackendUsers::UsernameKey(username);
    if (RowExists(db, "SELECT 1 FROM backend_users WHERE username_key = ?1", key)) {
        throw BackendRefusal("username_exit");
    }
    const std::string referralCode = BackendText::Trim(call.Params.OptionalText("referralCode").value_or(""));
    std::string referrer;
    // A blank code counts as none, but a code that is given must belong to an account that is not
    // deleted; otherwise the sign-up is refused rather than carried on without a referrer.
    if (!referralCode.empty()) {
        BackendDatabase::Statement owner =
            db.Prepare("SELECT uid FROM backend_users WHERE referral_code = ?1 AND deleted = 0");
        owner.Bind(1, referralCode);
        if (!owner.Step()) {
            throw BackendRefusal("invalid_referral_code");
        }
        referrer = owner.Text(0);
    }
    const std::string password = BackendText::Trim(call.Params.OptionalText("password").value_or(""));
    if (!password.empty() && !BackendCredentials::IsPasswordFormatValid(password)) {
        throw BackendRefusal("invalid_password_format");
    }
    const std::string timezone = call.Params.OptionalText("timezone").value_or("");

    const std::string uid = NewUid();
    // The signup gems go to the new account. The referrer's row only has its invited count raised
    // further down.
    const std::int64_t gems =
        context.Config.StartingGems() + (referrer.empty() ? 0 : context.Config.ReferralSignupGems());
    BackendDatabase::Statement insert = db.Prepare(
        "INSERT INTO backend_users (uid, username, username_key, gender, timezone, skin, coin, gem,"
        " is_pass_tutorial, referral_code, referred_by, created_at, last_seen)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?12)");
    // An offset that does not parse is stored as empty text instead of refusing the sign-up.
    // Parameter 12 is bound once and fills both created_at and last_seen.
    insert.Bind(1, uid)
        .Bind(2, username)
        .Bind(3, key)
        .Bind(4, ReadGender(call.Params))
        .Bind(5, BackendDayMath::ParseUtcOffset(timezone) ? timezone : std::string())
        .Bind(6, BackendAccountActions::DefaultSkin)
        .Bind(7, context.Config.StartingCoins())
        .Bind(8, gems)
        .Bind(9, static_cast<std::int64_t>(context.Config.NewUsersPassTutorial() ? 1 : 0))
        .Bind(10, NewReferralCode(db));
    if (referrer.empty()) {
        insert.BindNull(11);
    } else {
        insert.Bind(11, referrer);
    }
    insert.Bind(12, call.Now).Run();
    if (!referrer.empty()) {
        db.Prepare("UPDATE backend_users SET invited_count = invited_count + 1 WHERE uid = ?1")
            .Bind(1, referrer)
            .Run();
    }
    // Must follow the insert, because StorePassword updates an existing row. Without a password
    // the column is left out of the insert, and setPassword can fill it later.
    if (!password.empty()) {
        StorePassword(context, call, uid, password);
    }
    const std::string token = BackendUsers::IssueToken(db, uid, call.Now);
    return BackendUsers::ProfileReply(db, uid, token);
}

// Finds the account by its username key and goes from the cheap refusals to the costly one:
// unknown, deleted, no password, bad format, too many attempts, and only then the hash comparison.
// Success issues a new token.
json LoginWithPassword(BackendContext& context, BackendCall& call) {
    BackendDatabase& db = context.Db;
    const std::string username = BackendText::Trim(call.Params.Text("username"));
    const std::string password = call.Params.Text("password");
    BackendDatabase::Statement user =
        db.Prepare("SELECT uid, deleted, password_hash FROM backend_users WHERE username_key = ?1");
    user.Bind(1, BackendUsers::UsernameKey(username));
    if (!user.Step()) {
        throw BackendRefusal("user_not_exist");
    }
    const std::string uid = user.Text(0);
    if (user.Int(1) != 0) {
        throw BackendRefusal("account_deleted");
    }
    if (user.IsNull(2)) {
        throw BackendRefusal("password_not_set");
    }
    // A malformed password is refused before the gate is asked, so it is not recorded as a failed
    // attempt.
    if (!BackendCredentials::IsPasswordFormatValid(password)) {
        throw BackendRefusal("invalid_password_format");
    }
    // Checked before the password is: a refused guess costs no hashing.
    if (!context.SignIns.Allows(uid, call.Source, call.Now)) {
        throw BackendRefusal(BackendAccountActions::TooManyAttempts);
    }
    if (!call.Passwords.Matches(password, user.Text(2))) {
        // Recorded before the throw, which ends the handler.
        context.SignIns.RecordFailure(uid, call.Source, call.Now);
        throw BackendRefusal("invalid_credentials");
    }
    context.SignIns.RecordSuccess(uid);
    const std::string token = BackendUsers::IssueToken(db, uid, call.Now);
    db.Prepare("UPDATE backend_users SET last_seen = ?2 WHERE uid = ?1").Bind(1, uid).Bind(2, call.Now).Run();
    const std::string tokenHash = BackendCredentials::HashToken(token);
    BackendPushSockets& push = context.Push;
    // Runs after this handler has returned, so the uid and the token hash are captured by value.
    // Only the socket registry is held by reference, and it belongs to the context.
    call.AfterCommit.push_back([&push, uid, tokenHash] { push.ReplaceSession(uid, tokenHash); });
    return BackendUsers::ProfileReply(db, uid, token);
}

// The table does not have the token checked for this action, so call.Uid is empty here and the
// handler has to get the account from RequireSession itself.
json Login(BackendContext& context, BackendCall& call) {
    const std::string uid = BackendUsers::RequireSession(context.Db, call.Params);
    context.Db.Prepare("UPDATE backend_users SET last_seen = ?2 WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, call.Now)
        .Run();
    // A sign-in with the saved token keeps it.
    return BackendUsers::ProfileReply(context.Db, uid, BackendText::Trim(call.Params.Text("token")));
}

// Only for an account that has no password yet; replacing one goes through changePassword, which
// asks for the old one.
json SetPassword(BackendContext& context, BackendCall& call) {
    const std::string password = call.Params.Text("newPassword");
    if (PasswordRecord(context.Db, call.Uid)) {
        throw BackendRefusal("password_already_set");
    }
    if (!BackendCredentials::IsPasswordFormatValid(password)) {
        throw BackendRefusal("invalid_password_format");
    }
    StorePassword(context, call, call.Uid, password);
    return json::object();
}

json ChangePassword(BackendContext& context, BackendCall& call) {
    const std::string oldPassword = call.Params.Text("oldPassword");
    const std::string newPassword = call.Params.Text("newPassword");
    const std::optional<std::string> record = PasswordRecord(context.Db, call.Uid);
    if (!record) {
        throw BackendRefusal("password_not_set");
    }
    if (!call.Passwords.Matches(oldPassword, *record)) {
        throw BackendRefusal("invalid_credentials");
    }
    if (!BackendCredentials::IsPasswordFormatValid(newPassword)) {
        throw BackendRefusal("invalid_password_format");
    }
    // Comparing the plain texts is enough, since oldPassword has just matched the stored record.
    if (newPassword == oldPassword) {
        throw BackendRefusal("password_unchanged");
    }
    StorePassword(context, call, call.Uid, newPassword);
    return json::object();
}

// Marks the account deleted and revokes its tokens but keeps the row, which is why its username
// and referral code stay reserved. The current password is required, so an account without one has
// to set it first.
json DeleteAccount(BackendContext& context, BackendCall& call) {
    const std::string password = call.Params.OptionalText("currentPassword").value_or("");
    const std::optional<std::string> record = PasswordRecord(context.Db, call.Uid);
    if (!record) {
        throw BackendRefusal("password_not_set");
    }
    if (!call.Passwords.Matches(password, *record)) {
        throw BackendRefusal("invalid_credentials");
    }
    context.Db.Prepare("UPDATE backend_users SET deleted = 1 WHERE uid = ?1").Bind(1, call.Uid).Run();
    context.Db.Prepare("UPDATE backend_tokens SET revoked = 1 WHERE uid = ?1").Bind(1, call.Uid).Run();
    // The returned list is kept because the friend links are gone once this call is done, and the
    // former friends still have to be told.
    const std::vector<std::string> formerFriends =
        BackendSocialActions::DropFriendGraph(context.Db, call.Uid);
    BackendPushSockets& push = context.Push;
    const std::string uid = call.Uid;
    // After the commit, the account's own sockets are closed first; then each former friend is
    // sent the same frame, built once.
    call.AfterCommit.push_back([&push, uid, formerFriends] {
        push.CloseAll(uid);
        const std::string frame = BackendPushFrames::UpdateSocial();
        for (const std::string& other : formerFriends) {
            push.SendTo(other, frame);
        }
    });
    return json::object();
}

}  // namespace

// The lambdas keep a pointer to the context, so it must outlive the table. The first flag asks for
// the session check and the last one moves the action off the serving thread. login leaves the
// last one out because it hashes no password.
void BackendAccountActions::Register(BackendActionTable& table, BackendContext& context) {
    BackendContext* c = &context;
    table["createUser"] = {false, [c](BackendCall& call) { return CreateUser(*c, call); }, true};
    table["loginWithPassword"] = {false, [c](BackendCall& call) { return LoginWithPassword(*c, call); },
                                  true};
    table["login"] = {false, [c](BackendCall& call) { return Login(*c, call); }};
    table["setPassword"] = {true, [c](BackendCall& call) { return SetPassword(*c, call); }, true};
    table["changePassword"] = {true, [c](BackendCall& call) { return ChangePassword(*c, call); }, true};
    table["deleteAccount"] = {true, [c](BackendCall& call) { return DeleteAccount(*c, call); }, true};
}

}  // namespace Hobnook::DevServer
