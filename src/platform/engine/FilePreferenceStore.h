#pragma once

#include <string>

#include "platform/engine/PreferenceStore.h"

namespace Platform::Engine {

// The preference store kept as a JSON file (by default "preferences.json"
// under the persistent data path). The file is read once when the store is
// made; Save writes the whole store back through an atomic replace.
//
// An unreadable or malformed file never stops the game: reads give their
// defaults, a warning says why, and the bad file is moved aside to
// "<file>.corrupt" before the first Save overwrites it, so nothing is lost.
// A file read only in part (a section or an entry of the wrong kind) is kept
// aside the same way, its readable values in use.
class FilePreferenceStore : public IPreferenceStore {
public:
    static constexpr const char* DefaultFileName = "preferences.json";

    explicit FilePreferenceStore(std::string path);
    // The store at the default place under ApplicationPaths::PersistentDataPath().
    static std::string DefaultPath();

    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;

    const std::string& Path() const { return _path; }
    // Why the file could not be read when the store was made; empty when it was fine or absent.
    const std::string& LoadError() const { return _loadError; }
    // Why the last Save failed; empty after a good one.
    const std::string& SaveError() const { return _saveError; }

private:
    void Load();

    std::string _path;
    MemoryPreferenceStore _values;
    std::string _loadError;
    std::string _saveError;
    bool _mustSetCorruptFileAside = false;
};

}  // namespace Platform::Engine
