/*
 * Turns a login or sign-up reply into an AuthProfile, then installs it and saves the credentials.
 * Read does the checking without side effects, using small converters that accept loosely typed
 * JSON and throw MalformedReply on values they cannot use; it turns those throws into a reason
 * text. TryApply calls Read first and touches shared state only on success: the installer hook,
 * then the save. The hook is the one piece of state kept here, so it must be set before the first
 * TryApply for a profile to become current.
 */
#include "shell/AuthSuccessHydrator.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "save/SaveData.h"

namespace Hobnook::Core {

namespace {

using Json = nlohmann::ordered_json;
using Platform::Engine::AsciiText;
using Platform::Engine::Log;

// A reply that cannot be read as a profile; its text becomes the reason.
class MalformedReply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A function-local static is built on first use, so setting the hook does not depend on the order
// in which other files' globals are initialised.
AuthSuccessHydrator::ProfileInstaller& Installer() {
    static AuthSuccessHydrator::ProfileInstaller installer;
    return installer;
}

// Returns null for a missing key or a non-object, but a pointer to a JSON null when the key is
// there with a null value, so callers test for both. The pointer aims into the reply and is good
// only while that document lives unchanged.
const Json* Member(const Json* object, const char* key) {
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

// The profile's own value unless it is missing or null there; then the data object's.
const Json* Optional(const Json& profile, const Json& data, const char* key) {
    // Only missing or null falls through: a profile coin of null with a data coin of 50 gives 50,
    // while a profile coin of 0 stays 0.
    const Json* value = Member(&profile, key);
    if (value == nullptr || value->is_null()) {
        value = Member(&data, key);
    }
    return value;
}

// Missing and null values pass, because each converter has its own default for them.
void RequireScalar(const Json* value, const char* key) {
    if (value != nullptr && (value->is_object() || value->is_array())) {
        throw MalformedReply(std::string(key) + " must be a scalar value");
    }
}

std::string TextOf(const Json* value, const char* key) {
    RequireScalar(value, key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        return std::string(AsciiText::Trim(value->get_ref<const std::string&>()));
    }
    // Numbers and booleans become their JSON text, so a uid sent as 42 is read as "42".
    return value->dump();
}

// Missing or null means false. Accepted are booleans, the words true and false in any case with
// outer spaces, and integers, where anything but 0 is true. The string "1", an empty string and
// the number 1.0 are refused.
bool BoolOf(const Json* value, const char* key) {
    RequireScalar(value, key);
    if (value == nullptr || value->is_null()) {
        return false;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_string()) {
        const std::string text = AsciiText::ToLower(AsciiText::Trim(value->get_ref<const std::string&>()));
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
    }
    if (value->is_number_integer()) {
        return value->get<std::int64_t>() != 0;
    }
    throw MalformedReply(std::string(key) + " is not a boolean");
}

int Int32Of(const Json* value, const char* key) {
    RequireScalar(value, key);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    // One wide type holds signed, unsigned, fractional and text input, so a single range check can
    // run before narrowing. Fractions are cut toward zero: 7.9 gives 7.
    long double number = 0;
    if (value->is_number_unsigned()) {
        number = static_cast<long double>(value->get<std::uint64_t>());
    } else if (value->is_number_integer()) {
        number = static_cast<long double>(value->get<std::int64_t>());
    } else if (value->is_number_float()) {
        number = static_cast<long double>(value->get<double>());
    } else if (value->is_string()) {
        const std::string text(AsciiText::Trim(value->get_ref<const std::string&>()));
        std::size_t used = 0;
        long long parsed = 0;
        try {
            parsed = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole text must be digits with an optional sign: "12.5" stops after 2 of 4
        // characters and is refused. The empty check is needed because an empty text also leaves
        // used equal to its size, 0. Text too large for long long lands here too, through the
        // catch.
        if (text.empty() || used != text.size()) {
            throw MalformedReply(std::string(key) + " is not a number");
        }
        number = static_cast<long double>(parsed);
    } else {
        throw MalformedReply(std::string(key) + " is not a number");
    }
    // Checked before the cast, since converting an out-of-range value to int is undefined.
    // 3000000000 is refused, not wrapped.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        throw MalformedReply(std::string(key) + " is out of range for a 32-bit integer");
    }
    return static_cast<int>(number);
}

// Nulls and blank ids are skipped, while a wrong type refuses the whole reply. Order and
// duplicates are kept.
std::vector<std::string> InventoryOf(const Json* value) {
    std::vector<std::string> items;
    if (value == nullptr || value->is_null()) {
        return items;
    }
    if (!value->is_array()) {
        throw MalformedReply("inventory must be an array");
    }
    for (const Json& item : *value) {
        if (item.is_null()) {
            continue;
        }
        if (!item.is_string()) {
            throw MalformedReply("inventory items must be strings");
        }
        const std::string_view id = AsciiText::Trim(item.get_ref<const std::string&>());
        if (!id.empty()) {
            items.emplace_back(id);
        }
    }
    return items;
}

}  // namespace

void AuthSuccessHydrator::SetProfileInstaller(ProfileInstaller installer) {
    // Replaces any earlier hook; passing an empty function uninstalls it.
    Installer() = std::move(installer);
}

bool AuthSuccessHydrator::HasProfileInstaller() {
    return static_cast<bool>(Installer());
}

AuthSuccessHydrator::ReadResult AuthSuccessHydrator::Read(const Json* data, const AuthHydrationOptions& options) {
    // On failure the profile may be partly filled, so callers must check ok before using it.
    ReadResult result;
    if (data == nullptr || !data->is_object()) {
        result.reason = "response has no JSON object data";
        return result;
    }
    try {
        const Json* nested = Member(data, "userData");
        // A missing or null userData is allowed and the data object itself then serves as the
        // profile, unless the options require nesting. Any other type is refused rather than
        // ignored.
        if (nested != nullptr && !nested->is_null() && !nested->is_object()) {
            result.reason = "response userData is not an object";
            return result;
        }
        const bool hasNested = nested != nullptr && nested->is_object();
        if (!hasNested && options.RequireNestedUserData) {
            result.reason = "response has no userData object";
            return result;
        }
        const Json& profile = hasNested ? *nested : *data;
        AuthProfile& read = result.profile;
        read.uid = TextOf(Member(&profile, "uid"), "uid");
        read.username = TextOf(Member(&profile, "username"), "username");
        if (read.username.empty()) {
            read.username = std::string(AsciiText::Trim(options.FallbackUsername));
        }
        // The username has a fallback from the options but the uid has none, so a reply without a
        // uid fails.
        if (read.uid.empty() || read.username.empty()) {
            result.reason = "response missing essential user data (uid/username)";
            return result;
        }
        // Read from the outer data object even when the profile is nested. The text "null" in any
        // case counts as no token.
        const std::string token = TextOf(Member(data, "tempToken"), "tempToken");
        if (!token.empty() && AsciiText::ToLower(token) != "null") {
            read.token = token;
        } else if (options.RequireTempToken) {
            result.reason = "response missing tempToken";
            return result;
        }
        read.gender = TextOf(Member(&profile, "gender"), "gender");
        if (read.gender.empty()) {
            read.gender = TextOf(Member(&profile, "user_gender"), "user_gender");
        }
        if (read.gender.empty()) {
            read.gender = options.FallbackGender;
        }
        read.skin = TextOf(Member(&profile, "skin"), "skin");
        if (read.skin.empty()) {
            read.skin = DefaultSkin;
        }
        // These fields may sit in the nested profile or beside it, so they are looked up in both;
        // uid, username, gender and skin come from the chosen profile object only.
        read.hasPassword = BoolOf(Optional(profile, *data, "has_password"), "has_password");
        read.replyPassedTutorial = BoolOf(Optional(profile, *data, "is_pass_tutorial"), "is_pass_tutorial");
        read.coin = Int32Of(Optional(profile, *data, "coin"), "coin");
        read.gem = Int32Of(Optional(profile, *data, "gem"), "gem");
        read.inventory = InventoryOf(Optional(profile, *data, "inventory"));
    } catch (const MalformedReply& malformed) {
        result.reason = std::string("response contains malformed authentication data (") + malformed.what() + ")";
        return result;
    } catch (const nlohmann::json::exception& malformed) {
        result.reason = std::string("response contains malformed authentication data (") + malformed.what() + ")";
        return result;
    }
    // Set last, so every early return above leaves ok false.
    result.ok = true;
    return result;
}

bool AuthSuccessHydrator::Fail(std::string_view context, const std::string& reason) {
    Log::Error("[" + std::string(context) + "] Cannot hydrate authentication: " + reason + ".");
    return false;
}

bool AuthSuccessHydrator::TryApply(const BackendReply& reply, const AuthHydrationOptions& options,
                                   std::string_view logContext) {
    // Only the data is passed on; the reply's error text is not looked at here.
    return TryApply(reply.Data(), options, logContext);
}

bool AuthSuccessHydrator::TryApply(const Json* data, const AuthHydrationOptions& options,
                                   std::string_view logContext) {
    std::string context(AsciiText::Trim(logContext));
    if (context.empty()) {
        context = "Auth";
    }
    // Reading finishes before the first write, so a refused reply leaves the current profile and
    // the save as they were.
    ReadResult read = Read(data, options);
    if (!read.ok) {
        return Fail(context, read.reason);
    }
    AuthProfile& profile = read.profile;
    // Progress already saved on this device counts even when the reply says false, and it must be
    // merged before the installer receives the profile.
    profile.isPassTutorial = profile.replyPassedTutorial || Save::SaveData::IsPassTutorial();
    if (Installer()) {
        Installer()(profile);
    } else {
        Log::Warning("[" + context + "] no profile store is installed; only the credentials are saved");
    }
    Save::SaveData::SetUserId(profile.uid);
    Save::SaveData::SetUserName(profile.username);
    // Without a token in the reply, the one already saved is kept.
    if (profile.token) {
        Save::SaveData::SetUserToken(*profile.token);
    }
    // Written only when true, so a reply that says false never clears saved tutorial progress.
    if (profile.replyPassedTutorial) {
        Save::SaveData::SetPassTutorial(true);
    }
    if (options.PersistPassword) {
        // An account without a password overwrites the stored one with DefaultNull, so an old
        // password does not linger. If the account has one but none was typed, the stored value
        // stays.
        if (!profile.hasPassword) {
            Save::SaveData::SetUserPassword(Save::SaveData::DefaultNull);
        } else if (!options.UsedPassword.empty()) {
            Save::SaveData::SetUserPassword(options.UsedPassword);
        }
    }
    Log::Info("[" + context + "] Authentication hydrated for user: " + profile.username);
    return true;
}

}  // namespace Hobnook::Core
