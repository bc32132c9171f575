// The save file comes off the disk, where anything may have happened to it. The first input byte
// says whether the rest is the file itself (damaged containers, plain texts of older saves) or a
// text that is sealed with this device's key first, which reaches the JSON reader behind the
// decryption. Whatever the file, loading must not fail, a loaded save must read the same after
// it is written and loaded again, nothing is written in the clear, and a token handed to the save
// never appears in its stored text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/engine/Log.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"
#include "save/SaveFileCodec.h"
#include "save/Utf8Text.h"

namespace {

using Hobnook::Fuzz::Check;
using Hobnook::Save::MemorySaveFileSystem;
using Hobnook::Save::SaveData;
using Hobnook::Save::SaveDataEnvironment;
using Hobnook::Save::SaveFileOpenResult;
using Hobnook::Save::Utf8Text;

constexpr const char* DataPath = "/data/hobnook";
constexpr std::string_view Token = "fuzz-token-8f3a1c5e";

// Everything the game reads from a save through its typed accessors.
struct SaveView {
    std::string userId;
    std::string userName;
    std::string userToken;
    std::string adminKey;
    std::optional<std::string> lastRoomId;
    std::string pendingAdRewardClaim;
    std::string taughtRecipes;
    bool rateMePopupShown = false;
    int clearedStoryLevels = 0;
    bool forceSignUpOnly = false;
    bool forceTutorialReplay = false;
    bool passTutorial = false;
    std::string levelStars;
    std::string pendingLevelResults;

    bool operator==(const SaveView&) const = default;
};

SaveView ReadView() {
    SaveView view;
    view.userId = SaveData::GetUserId();
    view.userName = SaveData::GetUserName();
    view.userToken = SaveData::GetUserToken();
    view.adminKey = SaveData::GetAdminKey();
    view.lastRoomId = SaveData::GetLastRoomId();
    view.pendingAdRewardClaim = SaveData::GetPendingAdRewardClaim();
    view.taughtRecipes = SaveData::GetTaughtRecipes();
    view.rateMePopupShown = SaveData::IsRateMePopupShown();
    view.clearedStoryLevels = SaveData::GetClearedStoryLevelCount();
    view.forceSignUpOnly = SaveData::IsForceSignUpOnly();
    view.forceTutorialReplay = SaveData::IsForceTutorialReplay();
    view.passTutorial = SaveData::IsPassTutorial();
    view.levelStars = SaveData::GetLevelStars();
    view.pendingLevelResults = SaveData::GetPendingLevelResults();
    return view;
}

void Configure(const std::shared_ptr<MemorySaveFileSystem>& files) {
    SaveDataEnvironment environment;
    environment.Files = files;
    environment.PersistentDataPath = DataPath;
    environment.DeviceUniqueId = "fuzz-device-0001";
    // A fixed IV keeps every run of an input the same.
    environment.FillRandom = [](std::span<std::uint8_t> buffer) {
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0x5A});
        return true;
    };
    SaveData::Configure(std::move(environment));
}

std::string StoredText(const MemorySaveFileSystem& files) {
    const Platform::Crypto::Bytes file = files.File(SaveData::SaveFilePath());
    Check(Hobnook::Save::SaveFileCodec::HasContainerHeader(file), "the save is never written in the clear");
    const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(file);
    Check(opened.Ok && opened.WasEncrypted, "a written save opens with the device's key");
    return opened.Text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Platform::Engine::Log::SetQuiet(true);
    const bool sealFirst = (data[0] & 1) != 0;
    const Platform::Crypto::ByteView body(data + 1, size - 1);

    auto files = std::make_shared<MemorySaveFileSystem>();
    files->CreateDirectories(DataPath);
    Configure(files);

    Platform::Crypto::Bytes file(body.begin(), body.end());
    if (sealFirst) {
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        const Hobnook::Save::SaveSealResult sealed = SaveData::SealText(text);
        Check(sealed.Ok, "any text can be sealed");
        const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(sealed.File);
        Check(opened.Ok && opened.WasEncrypted, "a sealed text opens");
        Check(opened.Text == Utf8Text::Repair(text), "a sealed text opens as the text, repaired to UTF-8");
        file = sealed.File;
    }
    const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(file);
    Check(opened.Ok || !opened.Error.empty(), "a file that does not open says why");
    Check(!opened.Ok || Utf8Text::Repair(opened.Text) == opened.Text, "an opened file is valid UTF-8");
    files->PutFile(SaveData::SaveFilePath(), file);

    SaveData::Load();
    const SaveView loaded = ReadView();
    SaveData::Save();
    StoredText(*files);

    Configure(files);
    Check(ReadView() == loaded, "a save reads the same after it is written and loaded again");

    SaveData::SetUserToken(Token);
    Check(SaveData::GetUserToken() == Token, "a stored token reads back");
    const std::string stored = StoredText(*files);
    const std::string_view input(reinterpret_cast<const char*>(body.data()), body.size());
    if (input.find(Token) == std::string_view::npos) {
        Check(stored.find(Token) == std::string::npos, "the token is masked in the stored text");
    }

    SaveData::ResetStatics();
    return 0;
}
