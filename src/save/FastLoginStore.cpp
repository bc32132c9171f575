/*
 * Keeps the fast-login list as a JSON array in one file, using SaveData for the root folder, the
 * file system and the encryption. Load goes from bytes to opened text to parsed entries, and calls
 * Save when the text was not encrypted. Save goes the other way: folder, JSON, sealed bytes,
 * whole-file replacement. The helpers report trouble by throwing, and both public methods turn a
 * standard exception into a log line, so callers see an empty list or an unchanged file instead.
 */
#include "save/FastLoginStore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "save/InvariantInteger.h"
#include "save/SaveData.h"

namespace Hobnook::Save {

namespace {

using Json = nlohmann::ordered_json;
using Platform::Engine::Log;

constexpr std::string_view LoadWarning = "[FastLoginStore] Failed to load fast-login data, starting empty: ";
constexpr std::string_view SaveError = "[FastLoginStore] Failed to save fast-login data: ";

// A missing or null member gives an empty text. Numbers and booleans are accepted as their JSON
// text, so 42 becomes "42" and true becomes "true". An array or object throws, and the message
// names the member but not its value.
std::string ReadField(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_primitive()) {
        return found->dump();
    }
    throw std::runtime_error(std::string("member \"") + name + "\" is not a text");
}

// One bad field throws out of the whole parse, so a list is never returned with some entries
// dropped because of errors.
FastLoginEntry ReadEntry(const Json& object) {
    if (!object.is_object()) {
        throw std::runtime_error("an entry is not a JSON object");
    }
    FastLoginEntry entry;
    entry.Uid = ReadField(object, "Uid");
    entry.Token = ReadField(object, "Token");
    entry.Password = ReadField(object, "Password");
    entry.Name = ReadField(object, "Name");
    entry.Skin = ReadField(object, "Skin");
    return entry;
}

// Errors are described without the parser's message, which quotes the text
// around the error: that text may be a password.
std::vector<FastLoginEntry> ParseEntries(const std::string& text) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error("not valid JSON (syntax error at byte " + std::to_string(error.byte) + ")");
    }
    // A document that is just null counts as an empty list and logs no warning, unlike other roots
    // that are not arrays.
    if (document.is_null()) {
        return {};
    }
    if (!document.is_array()) {
        throw std::runtime_error("the file does not hold a JSON array");
    }
    std::vector<FastLoginEntry> entries;
    for (const Json& element : document) {
        // Null elements are skipped, so [null, {...}] gives one entry.
        if (!element.is_null()) {
            entries.push_back(ReadEntry(element));
        }
    }
    return entries;
}

std::string SerializeEntries(const std::vector<FastLoginEntry>& entries) {
    Json document = Json::array();
    for (const FastLoginEntry& entry : entries) {
        document.push_back(Json{{"Uid", entry.Uid},
                                {"Token", entry.Token},
                                {"Password", entry.Password},
                                {"Name", entry.Name},
                                {"Skin", entry.Skin}});
    }
    // The replace handler matters: with the default one, a field holding invalid UTF-8 would throw
    // and nothing would be saved. Here the broken bytes become U+FFFD, so such a field does not
    // read back byte for byte.
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string FastLoginStore::SaveDir() {
    const std::string root = SaveData::PersistentDataPath();
    // Without a root the folder name is used alone, as a relative path.
    return root.empty() ? std::string(SaveDirName) : Platform::Engine::Files::Join(root, SaveDirName);
}

std::string FastLoginStore::SaveFilePath() {
    return Platform::Engine::Files::Join(SaveDir(), FileName);
}

std::vector<FastLoginEntry> FastLoginStore::Load() {
    if (!IsAvailable) {
        return {};
    }
    ISaveFileSystem& files = SaveData::Files();
    const std::string path = SaveFilePath();
    // No file is the normal state before the first save, so it is not logged.
    if (!files.Exists(path)) {
        return {};
    }
    try {
        const FileReadResult read = files.ReadAll(path);
        if (!read.Ok) {
            throw std::runtime_error(read.Error);
        }
        const SaveFileOpenResult opened = SaveData::DecryptOrPlaintext(read.Data);
        if (!opened.Ok) {
            throw std::runtime_error(opened.Error);
        }
        // Blank text would be a syntax error in the parser. Returning here avoids the warning and
        // also leaves a blank plain file as it is.
        if (InvariantInteger::Trim(opened.Text).empty()) {
            return {};
        }
        std::vector<FastLoginEntry> entries = ParseEntries(opened.Text);
        // This comes after the parse, so a plain file that cannot be parsed is not overwritten.
        // Save handles its own failures, so the entries are still returned when the rewrite does
        // not succeed.
        if (!opened.WasEncrypted) {
            Save(entries);
        }
        return entries;
    } catch (const std::exception& error) {
        Log::Warning(std::string(LoadWarning) + error.what());
        return {};
    }
}

void FastLoginStore::Save(const std::vector<FastLoginEntry>& entries) {
    if (!IsAvailable) {
        return;
    }
    try {
        ISaveFileSystem& files = SaveData::Files();
        const FileWriteResult folder = files.CreateDirectories(SaveDir());
        if (!folder.Ok) {
            throw std::runtime_error(folder.Error);
        }
        // Serializing and sealing finish before the old file is touched, so a failure in either
        // leaves it unchanged.
        const SaveSealResult sealed = SaveData::SealText(SerializeEntries(entries));
        if (!sealed.Ok) {
            throw std::runtime_error(sealed.Error);
        }
        const FileWriteResult written = files.ReplaceAtomically(SaveFilePath(), sealed.File);
        if (!written.Ok) {
            throw std::runtime_error(written.Error);
        }
    } catch (const std::exception& error) {
        Log::Error(std::string(SaveError) + error.what());
    }
}

}  // namespace Hobnook::Save
