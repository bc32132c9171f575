/*
 * Keeps preferences in memory and carries them to and from one JSON file. The constructor loads
 * the file into the memory store, which then answers reads and takes changes, and nothing reaches
 * the disk until Save. Parse and Serialise are the two directions of the format, with one section
 * for each kind of value. Load also decides whether the existing file must be moved aside, and
 * Save acts on that before it writes.
 */
#include "platform/engine/FilePreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Platform::Engine {

namespace {

using Json = nlohmann::json;

constexpr int FormatVersion = 1;

// Reads {"ints": {...}, "floats": {...}, "strings": {...}}; sections and
// entries of the wrong kind are skipped with a warning rather than failing
// the whole file, and `skipped` says so.
std::optional<std::map<std::string, MemoryPreferenceStore::Value>> Parse(const std::string& text,
                                                                         const std::string& path,
                                                                         std::string& error, bool& skipped) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "\"" + path + "\" is not a JSON object";
        return std::nullopt;
    }
    // The three sections fill one map, so a key present in several keeps the last accepted value:
    // strings win over floats, and floats over ints.
    std::map<std::string, MemoryPreferenceStore::Value> values;
    // The accept callback both checks an entry and stores it, returning false when it refuses. An
    // absent section is normal and does not count as skipped.
    const auto readSection = [&](const char* section, auto accept) {
        const auto found = document.find(section);
        if (found == document.end()) {
            return;
        }
        if (!found->is_object()) {
            Log::Warning(std::string("preferences: section \"") + section + "\" of \"" + path +
                         "\" is not an object; skipped");
            skipped = true;
            return;
        }
        for (const auto& [key, value] : found->items()) {
            if (!accept(key, value)) {
                Log::Warning("preferences: key \"" + key + "\" in \"" + path +
                             "\" has the wrong kind; skipped");
                skipped = true;
            }
        }
    };
    readSection("ints", [&](const std::string& key, const Json& value) {
        if (!value.is_number_integer()) {
            return false;
        }
        const std::int64_t number = value.get<std::int64_t>();
        // Tested on the 64-bit value, since narrowing first would hide the overflow: 3000000000 is
        // skipped, not wrapped.
        if (number < INT32_MIN || number > INT32_MAX) {
            return false;
        }
        values[key] = static_cast<int>(number);
        return true;
    });
    readSection("floats", [&](const std::string& key, const Json& value) {
        // Whole numbers are accepted here as well, so an entry written as 2 loads as 2.0f.
        if (!value.is_number()) {
            return false;
        }
        values[key] = value.get<float>();
        return true;
    });
    readSection("strings", [&](const std::string& key, const Json& value) {
        if (!value.is_string()) {
            return false;
        }
        values[key] = value.get<std::string>();
        return true;
    });
    return values;
}

// Each value holds one kind, so its key lands in exactly one section, and the kind survives a
// reload even for a float such as 2.0. Floats are widened to double when stored, so 0.1f is
// written as 0.10000000149011612 and reads back as the same float. An empty store still writes all
// three sections.
std::string Serialise(const std::map<std::string, MemoryPreferenceStore::Value>& values) {
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            ints[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            // JSON has no NaN or infinity; such a value would come back as null and be lost.
            floats[key] = std::isfinite(*real) ? *real : 0.0f;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    Json document = {{"version", FormatVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Invalid UTF-8 in a string is replaced rather than making the whole save fail.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path) : _path(std::move(path)) {
    Load();
}

std::string FilePreferenceStore::DefaultPath() {
    return Files::Join(ApplicationPaths::PersistentDataPath(), DefaultFileName);
}

// An absent file is the normal first start: no error is recorded, no warning is logged, and the
// store begins empty.
void FilePreferenceStore::Load() {
    if (!Files::Exists(_path)) {
        return;
    }
    const std::optional<std::string> text = Files::ReadAllText(_path);
    std::string error;
    std::optional<std::map<std::string, MemoryPreferenceStore::Value>> values;
    // Separate from the error: a file can load successfully and still have lost entries on the
    // way.
    bool skipped = false;
    if (!text) {
        error = "cannot read \"" + _path + "\"";
    } else {
        values = Parse(*text, _path, error, skipped);
    }
    // The memory store is left empty here, so each getter falls back to the default its caller
    // passes.
    if (!values) {
        _loadError = error;
        // True only when text was read but could not be used as a JSON object.
        _mustSetCorruptFileAside = text.has_value();
        Log::Warning("preferences: " + error + "; using defaults");
        return;
    }
    // What was skipped would be gone after the first Save: the file is kept
    // aside as an unreadable one is.
    _mustSetCorruptFileAside = skipped;
    _values.Replace(std::move(*values));
}

int FilePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

float FilePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return _values.GetFloat(key, defaultValue);
}

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return _values.GetString(key, defaultValue);
}

// Changes memory only, as the other setters and the deletes do; without a later Save the change is
// lost when the store goes away.
void FilePreferenceStore::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
}

void FilePreferenceStore::SetFloat(const std::string& key, float value) {
    _values.SetFloat(key, value);
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
}

bool FilePreferenceStore::HasKey(const std::string& key) const {
    return _values.HasKey(key);
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    _values.DeleteKey(key);
}

void FilePreferenceStore::DeleteAll() {
    _values.DeleteAll();
}

// Runs as a chain in which each step starts only if no error has been recorded: make the folder,
// move the old file aside, write the new one. The first failure is therefore the one reported. The
// values stay in memory, so Save can be called again after a failure.
bool FilePreferenceStore::Save() {
    _saveError.clear();
    const std::string folder = Files::DirectoryName(_path);
    // A path without a folder part needs no directory made.
    if (!folder.empty()) {
        const FileResult created = Files::CreateDirectory(folder);
        if (!created) {
            _saveError = created.error;
        }
    }
    // Must come before the write, which would replace the file that is to be kept. If the move
    // fails, nothing is written and the old file stays in place.
    if (_saveError.empty() && _mustSetCorruptFileAside) {
        const FileResult kept = Files::Move(_path, _path + ".corrupt");
        if (!kept) {
            _saveError = "cannot keep the unreadable preferences aside: " + kept.error;
        } else {
            // Cleared as soon as the move succeeds, even if the write then fails. The old file is
            // no longer at the path, so a retry has nothing to move, and a second move would stop
            // that Save.
            _mustSetCorruptFileAside = false;
        }
    }
    if (_saveError.empty()) {
        const FileResult written = Files::WriteAllText(_path, Serialise(_values.Values()));
        if (!written) {
            _saveError = written.error;
        }
    }
    if (!_saveError.empty()) {
        Log::Error("preferences: save failed: " + _saveError);
        return false;
    }
    return true;
}

}  // namespace Platform::Engine
