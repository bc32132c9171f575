#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/ItemTypeId.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
struct ObjectTemplate;
}

namespace Hobnook::Gameplay::Kitchen {

// Per item type: whether it can be thrown, how big it is drawn, and the
// template of its model.
class KitchenObjectCatalog {
public:
    using Vector3 = Platform::Engine::Vector3;
    using ObjectTemplate = Platform::Engine::ObjectTemplate;

    struct Entry {
        ItemTypeId objectType;
        bool throwable = false;
        Vector3 renderedSize{0.7f, 0.2f, 0.7f};
        // May be missing; then the packaged "Food/<type>" model is used.
        const ObjectTemplate* visualPrefab = nullptr;
    };

    static constexpr Vector3 DefaultRenderedSize{0.7f, 0.3f, 0.7f};
    static constexpr std::string_view ResourcesPath = "KitchenObjectCatalog";
    static constexpr std::string_view FoodModelFolder = "Food/";

    std::vector<Entry> entries;
    Vector3 defaultSize = DefaultRenderedSize;

    // Rebuilds the lookup; a later row of the same type replaces an earlier one.
    void RebuildLookup() const;

    std::optional<Entry> TryGet(std::string_view objectType) const;
    Vector3 GetRenderedSize(std::string_view objectType) const;
    bool IsThrowable(std::string_view objectType) const;
    const ObjectTemplate* GetVisualPrefab(std::string_view objectType) const;

private:
    mutable std::map<std::string, std::size_t, std::less<>> _byType;
    mutable bool _built = false;
};

}  // namespace Hobnook::Gameplay::Kitchen
