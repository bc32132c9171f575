#include "MapFileStore.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Hobnook::DevServer {

namespace fs = std::filesystem;

MapFileStore::MapFileStore(std::string folder) : _folder(std::move(folder)) {}

bool MapFileStore::Write(std::string_view mapId, MapFileKind kind, std::string_view bytes, std::string* error) const {
    auto fail = [error](std::string reason) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return false;
    };
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return fail("not an issued map id");
    }
    const fs::path folder = fs::path(_folder) / std::string(mapId);
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        return fail("cannot make the map folder: " + code.message());
    }
    // Written beside the file and renamed over it, so a reader never sees half a file.
    const fs::path target = folder / MapStorageRules::FileName(kind);
    const fs::path partial =
        folder / ("." + Platform::Crypto::Hex::Encode(Platform::Crypto::SecureRandom::Generate(8)) + ".part");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(partial, code);
            return fail("cannot write the map file");
        }
    }
    fs::rename(partial, target, code);
    if (code) {
        fs::remove(partial, code);
        return fail("cannot store the map file");
    }
    return true;
}

std::optional<std::string> MapFileStore::Read(std::string_view mapId, MapFileKind kind) const {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return std::nullopt;
    }
    std::ifstream in(fs::path(_folder) / std::string(mapId) / MapStorageRules::FileName(kind), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool MapFileStore::Has(std::string_view mapId, MapFileKind kind) const {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return false;
    }
    std::error_code code;
    return fs::is_regular_file(fs::path(_folder) / std::string(mapId) / MapStorageRules::FileName(kind), code);
}

void MapFileStore::Remove(std::string_view mapId) const {
    if (!MapStorageRules::IsIssuedMapId(mapId)) {
        return;
    }
    std::error_code ignored;
    fs::remove_all(fs::path(_folder) / std::string(mapId), ignored);
}

}  // namespace Hobnook::DevServer
