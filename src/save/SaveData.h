#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"
#include "platform/crypto/Sha256.h"
#include "save/ISaveFileSystem.h"
#include "save/SaveFileCodec.h"
#include "save/SaveKeySettings.h"

namespace Hobnook::Save {

// What the save needs from the platform.
struct SaveDataEnvironment {
    // The disk when left empty.
    std::shared_ptr<ISaveFileSystem> Files;
    std::string PersistentDataPath;
    // The device's unique id as the platform reports it; may be missing.
    std::optional<std::string> DeviceUniqueId;
    SaveKeySettings Keys = SaveKeySettings::Defaults();
    // Fills the IV of every write; the system's secure generator when empty.
    std::function<bool(std::span<std::uint8_t>)> FillRandom;

    // The engine's persistent data path and device id, the disk and the
    // secure generator: what a running game uses unless configured otherwise.
    static SaveDataEnvironment FromPlatform();
};

struct SaveSealResult {
    bool Ok = false;
    Platform::Crypto::Bytes File;
    std::string Error;
};

// The player's account and progress on this device: one flat JSON object,
// loaded once, kept in memory, and written whole to an encrypted file after
// every change. A write that fails keeps the previous file and the change in
// memory; nothing is ever written in the clear.
class SaveData {
public:
    static constexpr std::string_view FileNamePrefix = "save_data";
    static constexpr std::string_view FileNameExtension = ".json";
    static constexpr std::string_view DefaultNull = "null";
    static constexpr std::string_view SensitiveValuePrefix = "enc:v1:";

    static constexpr std::string_view KeyUserId = "user_id";
    static constexpr std::string_view KeyUserName = "user_name";
    static constexpr std::string_view KeyUserToken = "user_token";
    static constexpr std::string_view KeyUserPassword = "user_password";
    static constexpr std::string_view KeyAdminKey = "admin_key";
    static constexpr std::string_view KeyLastRoomId = "last_room_id";
    static constexpr std::string_view KeyPendingAdRewardClaim = "pending_ad_reward_claim";
    static constexpr std::string_view KeyTaughtRecipes = "taught_recipes";
    static constexpr std::string_view KeyRateMe = "rate_me_popup_shown";
    static constexpr std::string_view KeyRateMeClearedLevels = "rate_me_cleared_story_levels";
    static constexpr std::string_view KeyForceSignUpOnly = "force_sign_up_only";
    static constexpr std::string_view KeyForceTutorialReplay = "force_tutorial_replay";
    static constexpr std::string_view KeyPassTutorial = "is_pass_tutorial";
    static constexpr std::string_view KeyLevelStars = "level_stars";
    static constexpr std::string_view KeyPendingLevelResults = "pending_level_results";

    // Replaces the environment and forgets the loaded object, so the next
    // access loads the file again.
    static void Configure(SaveDataEnvironment environment);
    static void ResetStatics();

    // The file and its container.
    static std::string SaveFilePath();
    static bool SaveFileExists();
    static std::string PersistentDataPath();
    static ISaveFileSystem& Files();
    static Platform::Crypto::Sha256::Digest SaveFileKey();
    // The text in the container with a fresh IV, under the save's key.
    static SaveSealResult SealText(std::string_view text);
    // The JSON text inside a file of the container, or inside a plain file.
    static SaveFileOpenResult DecryptOrPlaintext(Platform::Crypto::ByteView file);

    // Loads the file once; a file that cannot be read leaves an empty save and
    // is kept aside under a backup name before the first write.
    static void Load();
    // Writes the whole object; never throws. False when the file was not
    // replaced: the change then lives only in memory until a later write.
    static bool Save();
    // False when the change did not reach the disk (see Save).
    static bool SetEntry(std::string_view key, const nlohmann::ordered_json& value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    // Typed accessors: the only way the rest of the game touches the save. A
    // missing text is stored so that the getter gives its default.
    static void SetUserId(std::optional<std::string_view> userId);
    static std::string GetUserId();
    static bool IsInited();
    static void SetUserName(std::optional<std::string_view> userName);
    static std::string GetUserName();
    static void SetUserToken(std::optional<std::string_view> token);
    static std::string GetUserToken();
    // Sign-in hands the password over; it is never written to the device.
    static void SetUserPassword(std::optional<std::string_view> password);
    static void SetAdminKey(std::optional<std::string_view> adminKey);
    static std::string GetAdminKey();
    static void SetLastRoomId(std::optional<std::string_view> roomId);
    static std::optional<std::string> GetLastRoomId();
    static bool HasLastRoomId() { return GetLastRoomId().has_value(); }
    static void ClearLastRoomId();
    // False when the claim did not reach the disk.
    static bool SetPendingAdRewardClaim(std::optional<std::string_view> claimJson);
    static std::string GetPendingAdRewardClaim();
    static bool ClearPendingAdRewardClaim();
    static void SetTaughtRecipes(std::optional<std::string_view> recipes);
    static std::string GetTaughtRecipes();
    static void SetRateMePopupShown(bool shown);
    static bool IsRateMePopupShown();
    static void RecordClearedStoryLevel(int level);
    static int GetClearedStoryLevelCount();
    static void SetForceSignUpOnly(bool value);
    static bool IsForceSignUpOnly();
    static void SetForceTutorialReplay(bool value);
    static bool IsForceTutorialReplay();
    static void SetPassTutorial(bool value);
    static bool IsPassTutorial();
    static void SetLevelStars(std::optional<std::string_view> text);
    static std::string GetLevelStars();
    static void SetPendingLevelResults(std::optional<std::string_view> text);
    static std::string GetPendingLevelResults();

    // Wipes the account data in one write; the sign-up, tutorial-replay and
    // last-room flags stay.
    static void ClearUserData();

    static std::string EncodeSensitiveValue(std::string_view value);
    static std::string DecodeSensitiveValue(std::string_view stored);
};

}  // namespace Hobnook::Save
