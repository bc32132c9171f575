#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/crypto/SecureRandom.h"
#include "save/DiskSaveFileSystem.h"
#include "save/LevelProgressStore.h"
#include "save/MemorySaveFileSystem.h"
#include "save/SaveData.h"

namespace Hobnook::Save {
namespace {

constexpr int LevelCount = 500;

// A save as a long-time player has it: an account, flags and 500 levels of
// stars and pending results.
void FillSave() {
    LevelStarMap levels;
    for (int level = 1; level <= LevelCount; ++level) {
        levels[level] = 1 + level % 3;
    }
    SaveData::SetUserId("4f6c2a9e-1b7d-4c3e-9a58-0d2f61b7e3aa");
    SaveData::SetUserName("Chef Benchmark");
    SaveData::SetUserToken("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJiZW5jaCJ9.c2lnbmF0dXJl");
    SaveData::SetPassTutorial(true);
    SaveData::SetTaughtRecipes("cheese_burger,fish_soup,salad");
    SaveData::SetLevelStars(LevelProgressStore::Encode(levels));
    SaveData::SetPendingLevelResults(LevelProgressStore::Encode(levels));
}

std::shared_ptr<ISaveFileSystem> ConfigureSave(std::shared_ptr<ISaveFileSystem> files,
                                               const std::string& path) {
    SaveDataEnvironment environment;
    environment.Files = files;
    environment.PersistentDataPath = path;
    environment.DeviceUniqueId = "bench-device";
    SaveData::Configure(std::move(environment));
    return files;
}

std::string CompactSaveJson() {
    auto files = ConfigureSave(std::make_shared<MemorySaveFileSystem>(), "");
    FillSave();
    const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(
        static_cast<MemorySaveFileSystem&>(*files).File(SaveData::SaveFilePath()));
    return opened.Text;
}

void BM_SaveWith500Levels(benchmark::State& state) {
    const std::size_t jsonSize = CompactSaveJson().size();
    ConfigureSave(std::make_shared<MemorySaveFileSystem>(), "");
    FillSave();
    for (auto _ : state) {
        SaveData::Save();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(jsonSize));
}
BENCHMARK(BM_SaveWith500Levels);

void BM_LoadWith500Levels(benchmark::State& state) {
    auto files = ConfigureSave(std::make_shared<MemorySaveFileSystem>(), "");
    FillSave();
    for (auto _ : state) {
        ConfigureSave(files, "");
        SaveData::Load();
        benchmark::DoNotOptimize(SaveData::GetLevelStars());
    }
}
BENCHMARK(BM_LoadWith500Levels);

void BM_SaveWith500LevelsToDisk(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hn_save_bench";
    std::filesystem::create_directories(folder);
    ConfigureSave(std::make_shared<DiskSaveFileSystem>(), folder.string());
    FillSave();
    for (auto _ : state) {
        SaveData::Save();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWith500LevelsToDisk)->Unit(benchmark::kMicrosecond);

// OpenSSL's own AES-256-CBC over the same bytes: the floor the save's codec
// is measured against. The peers go through the same file system as the
// save: the decrypt reads the save's own file first and the encrypt writes
// its output, so both sides of each ratio pay the same I/O.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::vector<unsigned char> OpenSslCbc(bool encrypt, Platform::Crypto::ByteView key, Platform::Crypto::ByteView iv,
                                      Platform::Crypto::ByteView in) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> out(in.size() + 16);
    int length = 0;
    int finalLength = 0;
    EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0);
    EVP_CipherUpdate(context.get(), out.data(), &length, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(context.get(), out.data() + length, &finalLength);
    out.resize(static_cast<std::size_t>(length + finalLength));
    return out;
}

void BM_OpenSslCbcEncryptSameBytes(benchmark::State& state) {
    const std::string json = CompactSaveJson();
    const std::vector<unsigned char> plain(json.begin(), json.end());
    std::array<unsigned char, 32> key{};
    std::array<unsigned char, 16> iv{};
    Platform::Crypto::SecureRandom::Fill(key);
    // The IV is made outside the timed loop: the peer is the cipher alone.
    Platform::Crypto::SecureRandom::Fill(iv);
    MemorySaveFileSystem files;
    const std::string path = "raw_cipher.bin";
    for (auto _ : state) {
        const std::vector<unsigned char> cipher = OpenSslCbc(true, key, iv, plain);
        benchmark::DoNotOptimize(files.ReplaceAtomically(path, cipher));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.size()));
}
BENCHMARK(BM_OpenSslCbcEncryptSameBytes);

// Reads the save's file through files and decrypts its cipher text with the
// save's key, as the load does before it parses.
void DecryptSaveFileRaw(benchmark::State& state, ISaveFileSystem& files) {
    const std::string path = SaveData::SaveFilePath();
    const Platform::Crypto::Sha256::Digest key = SaveData::SaveFileKey();
    for (auto _ : state) {
        const FileReadResult read = files.ReadAll(path);
        const Platform::Crypto::ByteView file = read.Data;
        const Platform::Crypto::ByteView iv = file.subspan(SaveFileCodec::Magic.size(), SaveFileCodec::IvSize);
        benchmark::DoNotOptimize(OpenSslCbc(false, key, iv, file.subspan(SaveFileCodec::HeaderSize)));
    }
}

void BM_OpenSslCbcDecryptSameBytes(benchmark::State& state) {
    auto files = ConfigureSave(std::make_shared<MemorySaveFileSystem>(), "");
    FillSave();
    DecryptSaveFileRaw(state, *files);
}
BENCHMARK(BM_OpenSslCbcDecryptSameBytes);

// The same pair with the file on the disk.
std::filesystem::path DiskBenchFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hn_save_load_bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_LoadWith500LevelsFromDisk(benchmark::State& state) {
    const std::filesystem::path folder = DiskBenchFolder();
    auto files = ConfigureSave(std::make_shared<DiskSaveFileSystem>(), folder.string());
    FillSave();
    for (auto _ : state) {
        ConfigureSave(files, folder.string());
        SaveData::Load();
        benchmark::DoNotOptimize(SaveData::GetLevelStars());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadWith500LevelsFromDisk);

void BM_OpenSslCbcDecryptFromDisk(benchmark::State& state) {
    const std::filesystem::path folder = DiskBenchFolder();
    auto files = ConfigureSave(std::make_shared<DiskSaveFileSystem>(), folder.string());
    FillSave();
    DecryptSaveFileRaw(state, *files);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenSslCbcDecryptFromDisk);

}  // namespace
}  // namespace Hobnook::Save
