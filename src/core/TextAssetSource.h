#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Core {

// A packaged text resource: its name (without extension) and its contents.
struct TextAsset {
    std::string name;
    std::string text;
};

// Where the shell finds the text resources of a resource folder. The packaged
// resource store answers in the game; tests hand tables in directly.
class ITextAssetSource {
public:
    virtual ~ITextAssetSource() = default;
    virtual std::vector<TextAsset> LoadTextAssets(std::string_view folder) const = 0;
};

// Text assets held in memory, by folder.
class MemoryTextAssetSource : public ITextAssetSource {
public:
    void Add(const std::string& folder, const std::string& name, const std::string& text);
    void Clear() { _folders.clear(); }
    std::vector<TextAsset> LoadTextAssets(std::string_view folder) const override;

private:
    std::map<std::string, std::vector<TextAsset>, std::less<>> _folders;
};

}  // namespace Hobnook::Core
