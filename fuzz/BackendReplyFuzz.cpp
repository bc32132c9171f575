// Backend replies are read from the network, and what the client logs of them must never show a
// secret. The first input byte picks how a secret member is spelled, the second where a copy of
// the reply is cut short, and the rest is a reply text. The reply reader must read any text
// into a value, a marker or nothing, and a value it reads writes back to the same value. Then
// the secret is planted in the reply (in every object, in a body held as JSON text, and in a
// body held as text inside that), and no redacted form, no log line and no error text shown for
// a failed action whose body holds no message may contain it, whole or cut short.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "PlantedSecret.h"
#include "backend/LambdaErrorRules.h"
#include "backend/LambdaJson.h"
#include "backend/LambdaReplyBody.h"
#include "backend/LogRedaction.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaErrorRules;
using Hobnook::Backend::LambdaJson;
using Hobnook::Backend::LambdaReplyBody;
using Hobnook::Backend::LogRedaction;
using Hobnook::Fuzz::Check;
using Hobnook::Fuzz::PlantedSecret;
using Hobnook::Fuzz::PlantSecret;
using Hobnook::Fuzz::ShowsPlantedSecret;

// Spellings of members the log must hide, as the backend and the client write them.
constexpr const char* SecretKeys[] = {
    "token", "password", "user_password", "adminKey", "ADMINKEY", "Authorization", "secret", "refreshToken", "Secret",
};
constexpr std::size_t SecretKeyCount = sizeof SecretKeys / sizeof SecretKeys[0];

Json PlantedReply(const std::optional<Json>& parsed, const char* key) {
    Json reply = Json::object();
    reply["data"] = parsed.value_or(Json());
    PlantSecret(reply, key);
    Json inner = Json::object();
    inner[key] = PlantedSecret;
    inner["payload"] = reply["data"];
    Json innermost = Json::object();
    innermost[key] = PlantedSecret;
    inner["body"] = LambdaJson::Write(innermost);
    reply["body"] = LambdaJson::Write(inner);
    return reply;
}

void CheckReplyReader(std::string_view text) {
    const std::optional<Json> read = LambdaJson::StringToJson(text);
    if (read && !LambdaJson::HasRawErrorContent(&*read)) {
        const std::optional<Json> again = LambdaJson::TryParseJson(LambdaJson::Write(*read));
        Check(again.has_value(), "a read reply writes back as JSON");
        Check(LambdaJson::Write(*again) == LambdaJson::Write(*read), "a read reply writes back to the same value");
    }
    const std::optional<Json> payload = LambdaReplyBody::FindPayload(read ? &*read : nullptr);
    Check(!payload || payload->is_object(), "a reply's payload is an object");

    const LambdaErrorRules::SelectedError selected = LambdaErrorRules::SelectErrorText(text, text);
    const std::string shown = LambdaErrorRules::FinalizeErrorText(selected.text);
    Check(shown.find('\n') == std::string::npos && shown.find('\r') == std::string::npos,
          "an error text is one line");
}

void CheckRedaction(const Json& reply, std::size_t cutAt) {
    const std::string text = LambdaJson::Write(reply);
    Check(!ShowsPlantedSecret(LambdaJson::Write(LogRedaction::RedactSensitiveForLog(&reply))),
          "a redacted value hides the secret");
    Check(!ShowsPlantedSecret(LogRedaction::SanitizeResponseBodyForLog(text)), "a logged body hides the secret");
    Check(!ShowsPlantedSecret(LambdaJson::Write(LogRedaction::SanitizeJsonStringForLog(text))),
          "logged parameters hide the secret");

    const std::string_view cut = std::string_view(text).substr(0, cutAt % (text.size() + 1));
    Check(!ShowsPlantedSecret(LogRedaction::SanitizeResponseBodyForLog(cut)),
          "a logged body cut short hides the secret");
    Check(!ShowsPlantedSecret(LambdaJson::Write(LogRedaction::SanitizeJsonStringForLog(cut))),
          "logged parameters cut short hide the secret");
    // As the error body of a failed action: it holds no "message", so the body stands in for the
    // text that is toasted, logged and reported.
    const auto shownError = [](std::string_view body) {
        return LambdaErrorRules::FinalizeErrorText(LambdaErrorRules::SelectErrorText(body, body).text);
    };
    Check(!ShowsPlantedSecret(shownError(text)), "an error body without a message is shown redacted");
    Check(!ShowsPlantedSecret(shownError(cut)), "an error body cut short is shown redacted");
    LambdaJson::StringToJson(text);
    LambdaJson::StringToJson(cut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    static bool logLeaked = false;
    static bool sinkSet = false;
    if (!sinkSet) {
        Platform::Engine::Log::SetQuiet(true);
        Platform::Engine::Log::SetSink([](const Platform::Engine::LogLine& line) {
            if (ShowsPlantedSecret(line.text)) {
                logLeaked = true;
            }
        });
        sinkSet = true;
    }
    const char* key = SecretKeys[data[0] % SecretKeyCount];
    const std::size_t cutAt = static_cast<std::size_t>(data[1]) * 37;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    CheckReplyReader(text);
    if (ShowsPlantedSecret(text)) {
        // The reply itself names the secret outside a secret member: nothing to hide.
        return 0;
    }
    logLeaked = false;
    CheckRedaction(PlantedReply(LambdaJson::TryParseJson(text), key), cutAt);
    Check(!logLeaked, "no log line shows the secret");
    return 0;
}
