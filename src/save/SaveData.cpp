#include "save/SaveData.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/crypto/SecureRandom.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "save/ClearedStoryLevelSet.h"
#include "save/CompactJsonWriter.h"
#include "save/DiskSaveFileSystem.h"
#include "save/FlatJsonReader.h"
#include "save/InvariantInteger.h"
#include "save/LocalInstance.h"
#include "save/SaveBackupPolicy.h"
#include "save/SaveFileKeyCache.h"
#include "save/SaveKeys.h"
#include "save/SaveLeftoverFiles.h"
#include "save/SaveShapeRules.h"
#include "save/SensitiveValueMask.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

namespace {

using Json = nlohmann::ordered_json;
using Platform::Engine::Log;

struct SaveDataState {
    // Re-entrant: the multi-member operations hold it and call Save, which
    // takes it again.
    std::recursive_mutex gate;
    // Taken from the platform on first use unless the app shell configured it.
    std::optional<SaveDataEnvironment> environment;
    std::optional<Json> cache;
    // Set when the file on disk could not be read; it is moved aside before
    // the first write so the write never destroys it.
    bool keepAsideBeforeWrite = false;
    SaveFileKeyCache fileKey;
};

SaveDataState& State() {
    static SaveDataState state;
    return state;
}

void FillDefaults(SaveDataEnvironment& environment) {
    if (!environment.Files) {
        environment.Files = std::make_shared<DiskSaveFileSystem>();
    }
    if (!environment.FillRandom) {
        environment.FillRandom = [](std::span<std::uint8_t> buffer) {
            return Platform::Crypto::SecureRandom::Fill(buffer);
        };
    }
}

SaveDataEnvironment& Environment() {
    SaveDataState& state = State();
    if (!state.environment) {
        state.environment = SaveDataEnvironment::FromPlatform();
    }
    FillDefaults(*state.environment);
    return *state.environment;
}

std::string DeviceText() {
    const SaveDataEnvironment& environment = Environment();
    return SaveKeys::DeviceText(environment.DeviceUniqueId, environment.PersistentDataPath);
}

Platform::Crypto::Bytes MaskingKey() {
    return SaveKeys::MaskingKey(DeviceText(), Environment().Keys.MaskPepper);
}

// The save's usual shape is read straight from the file's text, its UTF-8
// checked on the way. Anything else (nested values, damaged UTF-8, syntax
// errors) takes the general road over the repaired text. Parse errors are
// described by position only: the parser's own message quotes the text
// around the error, which may be a token of an older save.
std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    if (std::optional<Json> flat = FlatJsonReader::TryRead(text)) {
        return flat;
    }
    const std::string repaired = Utf8Text::Repair(text);
    if (std::optional<Json> flat = FlatJsonReader::TryRead(repaired)) {
        return flat;
    }
    try {
        return Json::parse(repaired.data(), repaired.data() + repaired.size());
    } catch (const Json::parse_error& parseError) {
        error = "save file is not valid JSON (syntax error at byte " + std::to_string(parseError.byte) + ")";
    } catch (const std::exception&) {
        error = "save file is not valid JSON";
    }
    return std::nullopt;
}

Json& LoadedObject() {
    SaveData::Load();
    return *State().cache;
}

Json TextValue(std::optional<std::string_view> text) {
    return text ? Json(std::string(*text)) : Json(nullptr);
}

std::optional<bool> BooleanWord(std::string_view text) {
    text = InvariantInteger::Trim(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

// The member as text for the cleared-levels set: a string as it is, any
// other kind of value as its JSON text.
std::string MemberText(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::set<int> ReadClearedLevels() {
    return ClearedStoryLevelSet::Parse(MemberText(LoadedObject(), SaveData::KeyRateMeClearedLevels));
}

// Moves an unreadable file out of the way of the next write. False when it
// could not be moved; the write must not go ahead then.
bool KeepUnreadableFileAside(const std::string& path, std::string& error) {
    ISaveFileSystem& files = *Environment().Files;
    if (!files.Exists(path)) {
        return true;
    }
    for (int attempt = 0; attempt < SaveBackupPolicy::MaxBackups; ++attempt) {
        const std::string backupPath = SaveBackupPolicy::BackupPath(path, attempt);
        if (files.Exists(backupPath)) {
            continue;
        }
        const FileWriteResult moved = files.MoveAside(path, backupPath);
        if (!moved.Ok) {
            error = moved.Error;
            return false;
        }
        Log::Warning("[SaveData] Kept the unreadable save file aside as " +
                     std::filesystem::path(backupPath).filename().string());
        return true;
    }
    error = "every backup name is taken";
    return false;
}

}  // namespace

void SaveData::Configure(SaveDataEnvironment environment) {
    SaveDataState& state = State();
    std::lock_guard lock(state.gate);
    FillDefaults(environment);
    state.environment = std::move(environment);
    state.cache.reset();
    state.keepAsideBeforeWrite = false;
}

void SaveData::ResetStatics() {
    SaveDataState& state = State();
    std::lock_guard lock(state.gate);
    state.environment.reset();
    state.cache.reset();
    state.keepAsideBeforeWrite = false;
}

SaveDataEnvironment SaveDataEnvironment::FromPlatform() {
    SaveDataEnvironment environment;
    environment.PersistentDataPath = Platform::Engine::ApplicationPaths::PersistentDataPath();
    environment.DeviceUniqueId = Platform::Engine::DeviceInfo::UniqueIdentifier();
    return environment;
}

std::string SaveData::SaveFilePath() {
    const std::string name =
        std::string(FileNamePrefix) + LocalInstance::FileSuffix() + std::string(FileNameExtension);
    const std::string folder = PersistentDataPath();
    return folder.empty() ? name : Platform::Engine::Files::Join(folder, name);
}

bool SaveData::SaveFileExists() {
    return Files().Exists(SaveFilePath());
}

std::string SaveData::PersistentDataPath() {
    std::lock_guard lock(State().gate);
    return Environment().PersistentDataPath;
}

ISaveFileSystem& SaveData::Files() {
    std::lock_guard lock(State().gate);
    return *Environment().Files;
}

Platform::Crypto::Sha256::Digest SaveData::SaveFileKey() {
    std::lock_guard lock(State().gate);
    return State().fileKey.KeyFor(DeviceText(), Environment().Keys.FilePepper);
}

SaveSealResult SaveData::SealText(std::string_view text) {
    std::lock_guard lock(State().gate);
    std::array<std::uint8_t, SaveFileCodec::IvSize> iv{};
    if (!Environment().FillRandom(iv)) {
        return {false, {}, "the secure random source gave no IV"};
    }
    const Platform::Crypto::Sha256::Digest key = SaveFileKey();
    std::optional<Platform::Crypto::Bytes> file = SaveFileCodec::Seal(text, key, iv);
    if (!file) {
        return {false, {}, "AES-256-CBC encryption failed"};
    }
    return {true, std::move(*file), {}};
}

SaveFileOpenResult SaveData::DecryptOrPlaintext(Platform::Crypto::ByteView file) {
    const Platform::Crypto::Sha256::Digest key = SaveFileKey();
    return SaveFileCodec::Open(file, key);
}

void SaveData::Load() {
    SaveDataState& state = State();
    std::lock_guard lock(state.gate);
    if (state.cache) {
        return;
    }
    state.cache = Json::object();
    const std::string path = SaveFilePath();
    ISaveFileSystem& files = *Environment().Files;
    SaveLeftoverFiles::RemoveBeside(files, path);
    if (!files.Exists(path)) {
        return;
    }

    std::string error;
    FileReadResult read = files.ReadAll(path);
    if (!read.Ok) {
        error = read.Error;
    } else {
        // Decrypted where it was read: the text is parsed from the file's own buffer.
        const SaveFileTextView opened = SaveFileCodec::OpenInPlace(read.Data, SaveFileKey());
        if (!opened.Ok) {
            error = opened.Error;
        } else if (opened.Text.empty()) {
            // No save ever writes nothing: the file was cut short. Start
            // empty, and keep it as the other damaged files are kept.
            Log::Warning("[SaveData] The save file is empty, starting fresh");
            state.keepAsideBeforeWrite = true;
        } else {
            std::optional<Json> parsed = ParseJson(opened.Text, error);
            if (parsed && parsed->is_object()) {
                if (const std::optional<std::string> misshapen =
                        SaveShapeRules::FindMisshapenEntry(*parsed)) {
                    // Read in part, its other entries would be overwritten
                    // at the first change: keep the whole file instead.
                    Log::Warning("[SaveData] The save file is not a save (\"" + *misshapen +
                                 "\" has the wrong kind), starting fresh");
                    state.keepAsideBeforeWrite = true;
                } else {
                    state.cache = std::move(*parsed);
                }
            } else if (parsed) {
                // Not a save object: start empty as always, but keep the file.
                state.keepAsideBeforeWrite = true;
            }
        }
    }
    if (!error.empty()) {
        Log::Warning("[SaveData] Failed to load save file, starting fresh: " + error);
        state.cache = Json::object();
        state.keepAsideBeforeWrite = true;
    }
}

bool SaveData::Save() {
    SaveDataState& state = State();
    std::lock_guard lock(state.gate);
    // Never replace a file that was not read yet with an empty object.
    const Json& object = LoadedObject();
    const std::string text = CompactJsonWriter::Write(object);

    const SaveSealResult sealed = SealText(text);
    if (!sealed.Ok) {
        Log::Error("[SaveData] AES file encryption failed, keeping the previous file: " + sealed.Error);
        return false;
    }

    const std::string path = SaveFilePath();
    if (state.keepAsideBeforeWrite) {
        std::string error;
        if (!KeepUnreadableFileAside(path, error)) {
            Log::Error("[SaveData] Failed to persist save file: cannot keep the unreadable file aside: " +
                       error);
            return false;
        }
        state.keepAsideBeforeWrite = false;
    }

    const FileWriteResult written = Environment().Files->ReplaceAtomically(path, sealed.File);
    if (!written.Ok) {
        Log::Error("[SaveData] Failed to persist save file: " + written.Error);
        return false;
    }
    return true;
}

bool SaveData::SetEntry(std::string_view key, const nlohmann::ordered_json& value) {
    std::lock_guard lock(State().gate);
    LoadedObject()[std::string(key)] = value;
    return Save();
}

std::string SaveData::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(State().gate);
    const Json& object = LoadedObject();
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::string(defaultValue);
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_boolean()) {
        return found->get<bool>() ? "True" : "False";
    }
    if (found->is_number()) {
        return found->dump();
    }
    return std::string(defaultValue);
}

bool SaveData::GetBool(std::string_view key, bool defaultValue) {
    std::lock_guard lock(State().gate);
    const Json& object = LoadedObject();
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return defaultValue;
    }
    if (found->is_boolean()) {
        return found->get<bool>();
    }
    if (found->is_string()) {
        return BooleanWord(found->get<std::string>()).value_or(defaultValue);
    }
    if (found->is_number()) {
        return found->get<double>() != 0.0;
    }
    return defaultValue;
}

void SaveData::SetUserId(std::optional<std::string_view> userId) {
    SetEntry(KeyUserId, TextValue(userId));
}

std::string SaveData::GetUserId() {
    return GetString(KeyUserId, DefaultNull);
}

bool SaveData::IsInited() {
    const std::string userId = GetUserId();
    return !userId.empty() && userId != DefaultNull;
}

void SaveData::SetUserName(std::optional<std::string_view> userName) {
    SetEntry(KeyUserName, TextValue(userName));
}

std::string SaveData::GetUserName() {
    return GetString(KeyUserName, DefaultNull);
}

void SaveData::SetUserToken(std::optional<std::string_view> token) {
    SetEntry(KeyUserToken, token ? Json(EncodeSensitiveValue(*token)) : Json(nullptr));
}

std::string SaveData::GetUserToken() {
    return DecodeSensitiveValue(GetString(KeyUserToken, DefaultNull));
}

void SaveData::SetUserPassword(std::optional<std::string_view>) {
    // Deliberately nothing: no password is kept on the device.
}

void SaveData::SetAdminKey(std::optional<std::string_view> adminKey) {
    SetEntry(KeyAdminKey, adminKey ? Json(EncodeSensitiveValue(*adminKey)) : Json(nullptr));
}

std::string SaveData::GetAdminKey() {
    return DecodeSensitiveValue(GetString(KeyAdminKey, ""));
}

void SaveData::SetLastRoomId(std::optional<std::string_view> roomId) {
    SetEntry(KeyLastRoomId, TextValue(roomId));
}

std::optional<std::string> SaveData::GetLastRoomId() {
    std::string roomId = GetString(KeyLastRoomId, DefaultNull);
    if (roomId.empty() || roomId == DefaultNull) {
        return std::nullopt;
    }
    return roomId;
}

void SaveData::ClearLastRoomId() {
    SetEntry(KeyLastRoomId, Json(std::string(DefaultNull)));
}

bool SaveData::SetPendingAdRewardClaim(std::optional<std::string_view> claimJson) {
    return SetEntry(KeyPendingAdRewardClaim, Json(std::string(claimJson.value_or(""))));
}

std::string SaveData::GetPendingAdRewardClaim() {
    return GetString(KeyPendingAdRewardClaim, "");
}

bool SaveData::ClearPendingAdRewardClaim() {
    return SetEntry(KeyPendingAdRewardClaim, Json(""));
}

void SaveData::SetTaughtRecipes(std::optional<std::string_view> recipes) {
    SetEntry(KeyTaughtRecipes, TextValue(recipes));
}

std::string SaveData::GetTaughtRecipes() {
    return GetString(KeyTaughtRecipes, "");
}

void SaveData::SetRateMePopupShown(bool shown) {
    SetEntry(KeyRateMe, Json(shown));
}

bool SaveData::IsRateMePopupShown() {
    return GetBool(KeyRateMe, false);
}

void SaveData::RecordClearedStoryLevel(int level) {
    if (level < 1) {
        return;
    }
    std::lock_guard lock(State().gate);
    std::set<int> levels = ReadClearedLevels();
    if (!levels.insert(level).second) {
        return;
    }
    SetEntry(KeyRateMeClearedLevels, Json(ClearedStoryLevelSet::Format(levels)));
}

int SaveData::GetClearedStoryLevelCount() {
    std::lock_guard lock(State().gate);
    return static_cast<int>(ReadClearedLevels().size());
}

void SaveData::SetForceSignUpOnly(bool value) {
    SetEntry(KeyForceSignUpOnly, Json(value));
}

bool SaveData::IsForceSignUpOnly() {
    return GetBool(KeyForceSignUpOnly, false);
}

void SaveData::SetForceTutorialReplay(bool value) {
    SetEntry(KeyForceTutorialReplay, Json(value));
}

bool SaveData::IsForceTutorialReplay() {
    return GetBool(KeyForceTutorialReplay, false);
}

void SaveData::SetPassTutorial(bool value) {
    SetEntry(KeyPassTutorial, Json(value));
}

bool SaveData::IsPassTutorial() {
    return GetBool(KeyPassTutorial, false);
}

void SaveData::SetLevelStars(std::optional<std::string_view> text) {
    SetEntry(KeyLevelStars, TextValue(text));
}

std::string SaveData::GetLevelStars() {
    return GetString(KeyLevelStars, "");
}

void SaveData::SetPendingLevelResults(std::optional<std::string_view> text) {
    SetEntry(KeyPendingLevelResults, TextValue(text));
}

std::string SaveData::GetPendingLevelResults() {
    return GetString(KeyPendingLevelResults, "");
}

void SaveData::ClearUserData() {
    std::lock_guard lock(State().gate);
    Json& object = LoadedObject();
    const std::string maskedNull = EncodeSensitiveValue(DefaultNull);
    object[std::string(KeyUserId)] = std::string(DefaultNull);
    object[std::string(KeyUserName)] = std::string(DefaultNull);
    object[std::string(KeyUserToken)] = maskedNull;
    object[std::string(KeyUserPassword)] = maskedNull;
    object[std::string(KeyRateMe)] = false;
    object[std::string(KeyRateMeClearedLevels)] = "";
    object[std::string(KeyAdminKey)] = EncodeSensitiveValue("");
    object[std::string(KeyLevelStars)] = "";
    object[std::string(KeyPendingLevelResults)] = "";
    object[std::string(KeyPendingAdRewardClaim)] = "";
    object[std::string(KeyTaughtRecipes)] = "";
    object[std::string(KeyPassTutorial)] = false;
    Save();
    Log::Info("[SaveData] User data cleared");
}

std::string SaveData::EncodeSensitiveValue(std::string_view value) {
    std::lock_guard lock(State().gate);
    return SensitiveValueMask::Encode(value, MaskingKey());
}

std::string SaveData::DecodeSensitiveValue(std::string_view stored) {
    std::lock_guard lock(State().gate);
    return SensitiveValueMask::Decode(stored, MaskingKey());
}

}  // namespace Hobnook::Save
