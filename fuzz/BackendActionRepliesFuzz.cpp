// Replies of the backend actions reach readers that hand their parts on: the presigned address
// readers, the ad-reward filter and the support tool's answer reader. The first input byte picks
// how a secret member is spelled, the rest is a reply text. Every reader must take any text
// without failing; an address reader gives both required parts or nothing; the ad-reward filter
// keeps the reply it turns into an error; and once the secret is planted in every object of the
// reply, neither the support tool's redacted log form nor its error text may contain it whole.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "PlantedSecret.h"
#include "backend/AdminSupportRules.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/PresignedMapReplies.h"
#include "backend/ServerResponse.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::Backend::AdminSupportRules;
using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::LambdaJson;
using Hobnook::Backend::PresignedMapReplies;
using Hobnook::Backend::ServerResponse;
using Hobnook::Fuzz::Check;
using Hobnook::Fuzz::PlantSecret;
using Hobnook::Fuzz::ShowsPlantedSecret;

constexpr const char* SecretKeys[] = {
    "token", "password", "newPassword", "adminKey", "ADMINKEY", "Authorization", "secret", "authToken", "Secret",
};
constexpr std::size_t SecretKeyCount = sizeof SecretKeys / sizeof SecretKeys[0];

void CheckReaders(const std::optional<Json>& parsed) {
    const Json* reply = parsed ? &*parsed : nullptr;
    const std::optional<PresignedMapReplies::UploadUrls> upload = PresignedMapReplies::ReadUploadUrls(reply);
    Check(!upload || (!upload->MapId.empty() && !upload->MapUrl.empty()), "an upload reply gives both parts");
    PresignedMapReplies::ReadDownloadUrls(reply);

    if (parsed) {
        const ServerResponse filtered = LambdaAPI::NormalizeAdRewardBusinessResponse(ServerResponse::Success(*parsed));
        Check(filtered.JsonData() != nullptr, "the ad-reward filter keeps the reply");
        Check(LambdaJson::Write(*filtered.JsonData()) == LambdaJson::Write(*parsed),
              "the ad-reward filter keeps the reply unchanged");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    Platform::Engine::Log::SetQuiet(true);
    const char* key = SecretKeys[data[0] % SecretKeyCount];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<Json> parsed = LambdaJson::TryParseJson(text);
    CheckReaders(parsed);
    AdminSupportRules::ParseHttpResponse(200, text, "f", "h");
    AdminSupportRules::RedactJsonSecretsForLog(text);
    if (!parsed || ShowsPlantedSecret(text)) {
        return 0;
    }
    Json planted = *parsed;
    PlantSecret(planted, key);
    const std::string plantedText = LambdaJson::Write(planted);
    Check(!ShowsPlantedSecret(AdminSupportRules::RedactJsonSecretsForLog(plantedText)),
          "a redacted body hides the secret");
    Check(!ShowsPlantedSecret(AdminSupportRules::ParseHttpResponse(403, plantedText, "f", "h").ErrorMessage),
          "an error text hides the secret");
    return 0;
}
