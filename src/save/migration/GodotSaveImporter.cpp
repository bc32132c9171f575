#include "save/migration/GodotSaveImporter.h"

#include <exception>

#include "platform/crypto/Base64.h"
#include "platform/engine/Files.h"
#include "save/SaveData.h"
#include "save/SaveKeys.h"
#include "save/Utf8Text.h"
#include "save/migration/ExceptionText.h"
#include "save/migration/GodotConfigFile.h"
#include "save/migration/GodotEncryptedFile.h"

namespace Hobnook::Save::Migration {

namespace {

using Files = Platform::Engine::Files;

std::string_view AsText(Platform::Crypto::ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The container password for one candidate; built for the try and dropped.
std::string ContainerPassword(std::string_view candidate, std::string_view filePepper) {
    std::string password;
    password.reserve(candidate.size() + 1 + filePepper.size());
    password.append(candidate).append("|").append(filePepper);
    return password;
}

enum class ReadOutcome { Missing, TooLarge, Failed, Read };

struct BoundedRead {
    ReadOutcome Outcome = ReadOutcome::Missing;
    Platform::Crypto::Bytes Data;
};

// The whole file, unless it is missing, unreadable or larger than the cap; a
// file over the cap is not read at all.
BoundedRead ReadBounded(const std::string& path) {
    BoundedRead result;
    if (!Files::Exists(path)) {
        return result;
    }
    const std::optional<std::uint64_t> size = Files::Size(path);
    if (!size) {
        result.Outcome = ReadOutcome::Failed;
        return result;
    }
    if (*size > GodotSaveImporter::MaxFileSize) {
        result.Outcome = ReadOutcome::TooLarge;
        return result;
    }
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadAllBytes(path);
    if (!bytes) {
        result.Outcome = ReadOutcome::Failed;
        return result;
    }
    // It may have grown between the two looks.
    if (bytes->size() > GodotSaveImporter::MaxFileSize) {
        result.Outcome = ReadOutcome::TooLarge;
        return result;
    }
    result.Outcome = ReadOutcome::Read;
    result.Data = std::move(*bytes);
    return result;
}

void AssignIfPresent(std::optional<std::string>& target, std::optional<std::string> value) {
    if (value) {
        target = std::move(value);
    }
}

}  // namespace

bool GodotSaveImporter::IsMeaningful(std::string_view text) {
    return !text.empty() && text != "null";
}

bool GodotSaveImporter::LooksSane(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> GodotSaveImporter::TryDecodeSensitive(const std::optional<std::string>& stored,
                                                                 const std::vector<std::string>& candidates,
                                                                 std::string_view maskPepper) {
    if (!stored) {
        return std::nullopt;
    }
    const std::string_view value = *stored;
    if (!value.starts_with(SensitivePrefix)) {
        return std::string(value);
    }
    const std::optional<Platform::Crypto::Bytes> masked =
        Platform::Crypto::Base64::Decode(value.substr(std::string_view(SensitivePrefix).size()));
    if (!masked) {
        return std::nullopt;
    }
    if (masked->empty()) {
        return std::string();
    }
    for (const std::string& candidate : candidates) {
        const Platform::Crypto::Bytes key = SaveKeys::MaskingKey(candidate, maskPepper);
        std::string plain(masked->size(), '\0');
        for (std::size_t i = 0; i < masked->size(); ++i) {
            plain[i] = static_cast<char>((*masked)[i] ^ key[i % key.size()]);
        }
        if (GodotEncryptedFile::IsStrictUtf8(plain) && LooksSane(plain)) {
            return plain;
        }
    }
    return std::nullopt;
}

std::optional<GodotSessionImport> GodotSaveImporter::TryImportSession(
    Platform::Crypto::ByteView bytes, const std::vector<std::string>& candidates,
    const SaveKeySettings& keys) {
    std::string text;
    std::vector<std::string> maskCandidates;
    if (GodotEncryptedFile::HasMagic(bytes)) {
        bool opened = false;
        for (const std::string& candidate : candidates) {
            GodotDecryptResult result =
                GodotEncryptedFile::TryDecrypt(bytes, ContainerPassword(candidate, keys.FilePepper));
            if (result.Ok) {
                text = std::move(result.Text);
                maskCandidates.push_back(candidate);
                opened = true;
                break;
            }
        }
        if (!opened) {
            return std::nullopt;
        }
    } else {
        const std::string_view plain = AsText(bytes);
        if (!GodotEncryptedFile::IsStrictUtf8(plain)) {
            return std::nullopt;
        }
        text = std::string(plain);
        // A plain file says nothing about which id keyed its masked values.
        if (!candidates.empty()) {
            maskCandidates.push_back(candidates.front());
        }
    }

    const GodotConfigSections sections = GodotConfigFile::Parse(text);
    if (sections.find(SectionUserInfo) == sections.end()) {
        return std::nullopt;
    }

    GodotSessionImport session;
    session.UserId = GodotConfigFile::GetString(sections, SectionUserInfo, "user_id").value_or("null");
    session.UserName = GodotConfigFile::GetString(sections, SectionUserInfo, "user_name").value_or("null");
    session.RateMePopupShown =
        GodotConfigFile::GetBool(sections, SectionUserInfo, "rate_me_popup_shown").value_or(false);
    session.ForceSignUpOnly =
        GodotConfigFile::GetBool(sections, SectionUserInfo, "force_sign_up_only").value_or(false);
    session.ForceTutorialReplay =
        GodotConfigFile::GetBool(sections, SectionUserInfo, "force_tutorial_replay").value_or(false);

    // user_password is left alone: no password is kept on the device.
    const std::optional<std::string> token = TryDecodeSensitive(
        GodotConfigFile::GetString(sections, SectionUserInfo, "user_token"), maskCandidates, keys.MaskPepper);
    session.UserToken = token.value_or("null");
    session.AdminKey = TryDecodeSensitive(GodotConfigFile::GetString(sections, SectionUserInfo, "admin_key"),
                                          maskCandidates, keys.MaskPepper)
                           .value_or(std::string());
    session.HasSession = token.has_value() && IsMeaningful(session.UserId) && IsMeaningful(session.UserToken);
    return session;
}

GodotSettingsImport GodotSaveImporter::ParseSettings(std::string_view text) {
    const GodotConfigSections sections = GodotConfigFile::Parse(text);
    GodotSettingsImport settings;
    settings.VolumeLevel = GodotConfigFile::GetFloat(sections, "audio", "volume_level");
    settings.MusicVolume = GodotConfigFile::GetFloat(sections, "audio", "music_volume");
    settings.SfxVolume = GodotConfigFile::GetFloat(sections, "audio", "sfx_volume");
    settings.EffectOn = GodotConfigFile::GetBool(sections, "audio", "effect_on");
    AssignIfPresent(settings.GraphicQuality,
                    GodotConfigFile::GetString(sections, "visual", "graphic_quality"));
    AssignIfPresent(settings.ColorSkinCode,
                    GodotConfigFile::GetString(sections, "visual", "color_skin_code"));
    settings.CameraZoom = GodotConfigFile::GetFloat(sections, "visual", "camera_zoom");
    AssignIfPresent(settings.CameraMode, GodotConfigFile::GetString(sections, "visual", "camera_mode"));
    AssignIfPresent(settings.RegionSelected,
                    GodotConfigFile::GetString(sections, "gameplay", "region_selected"));
    AssignIfPresent(settings.LastContinent,
                    GodotConfigFile::GetString(sections, "gameplay", "last_continent"));
    AssignIfPresent(settings.LastCountry, GodotConfigFile::GetString(sections, "gameplay", "last_country"));
    AssignIfPresent(settings.Language, GodotConfigFile::GetString(sections, "localization", "language"));
    return settings;
}

void GodotSaveImporter::ApplySessionToSaveData(const GodotSessionImport& session) {
    if (!session.AdminKey.empty()) {
        SaveData::SetAdminKey(session.AdminKey);
    }
    SaveData::SetRateMePopupShown(session.RateMePopupShown);
    SaveData::SetForceSignUpOnly(session.ForceSignUpOnly);
    SaveData::SetForceTutorialReplay(session.ForceTutorialReplay);
    if (session.HasSession) {
        SaveData::SetUserToken(session.UserToken);
        SaveData::SetUserName(session.UserName);
        SaveData::SetUserId(session.UserId);
    }
}

void GodotSaveImporter::ReadSaveFile(const std::string& path, const GodotDeviceIds& ids,
                                     const SaveKeySettings& keys, GodotMigrationReport& report) {
    const BoundedRead read = ReadBounded(path);
    switch (read.Outcome) {
        case ReadOutcome::Missing:
            return;
        case ReadOutcome::TooLarge:
            report.FoundSaveFile = true;
            report.Notes += "save_data.cfg too large, not read; ";
            return;
        case ReadOutcome::Failed:
            report.FoundSaveFile = true;
            report.HadErrors = true;
            report.Notes += "save_data.cfg could not be read; ";
            return;
        case ReadOutcome::Read:
            break;
    }
    report.FoundSaveFile = !read.Data.empty();
    if (!report.FoundSaveFile) {
        return;
    }
    std::optional<GodotSessionImport> session = TryImportSession(read.Data, ids.Ids, keys);
    if (!session) {
        report.Notes += "save_data.cfg unreadable (all device-id candidates failed); ";
        return;
    }
    report.Notes +=
        session->HasSession ? "session recovered; " : "flags recovered, session not recoverable; ";
    report.Session = std::move(session);
}

void GodotSaveImporter::ReadSettingsFile(const std::string& path, GodotMigrationReport& report) {
    const BoundedRead read = ReadBounded(path);
    switch (read.Outcome) {
        case ReadOutcome::Missing:
            return;
        case ReadOutcome::TooLarge:
            report.FoundSettingsFile = true;
            report.Notes += "user_settings.cfg too large, not read; ";
            return;
        case ReadOutcome::Failed:
            report.FoundSettingsFile = true;
            report.HadErrors = true;
            report.Notes += "user_settings.cfg could not be read; ";
            return;
        case ReadOutcome::Read:
            break;
    }
    report.FoundSettingsFile = true;
    // Settings texts reach the preference store, so they are kept valid UTF-8.
    report.Settings = ParseSettings(Utf8Text::Repair(AsText(read.Data)));
    report.Notes += "settings parsed; ";
}

GodotMigrationReport GodotSaveImporter::Migrate(const std::string& folder, const GodotDeviceIds& ids,
                                                const SaveKeySettings& keys) {
    GodotMigrationReport report;
    try {
        ReadSaveFile(Files::Join(folder, SaveFileName), ids, keys, report);
    } catch (const std::exception& error) {
        report.HadErrors = true;
        report.Notes += "session import threw (" + ExceptionText::Describe(error) + "); ";
    }
    try {
        ReadSettingsFile(Files::Join(folder, SettingsFileName), report);
    } catch (const std::exception& error) {
        report.HadErrors = true;
        report.Notes += "settings import threw (" + ExceptionText::Describe(error) + "); ";
    }
    return report;
}

}  // namespace Hobnook::Save::Migration
