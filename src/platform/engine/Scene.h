#pragma once

#include <string>
#include <vector>

namespace Platform::Engine {

class GameObject;

// A loaded set of root objects. Scene objects live as long as the Runtime, so
// pointers to them stay valid; an unloaded scene reports IsLoaded() false.
class Scene {
public:
    // The scene that holds objects kept across loads.
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    Scene(int handle, std::string name, std::string path)
        : _handle(handle), _name(std::move(name)), _path(std::move(path)) {}

    int Handle() const { return _handle; }
    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }  // "Scenes/<name>"
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    int RootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class Runtime;

    int _handle;
    std::string _name;
    std::string _path;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
};

}  // namespace Platform::Engine
