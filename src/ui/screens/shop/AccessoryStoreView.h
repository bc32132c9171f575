#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// A strip of the generated hats or glasses, each card with one button that
// buys the accessory for soft currency, equips it or takes it off, through
// the signed-in profile. One request runs at a time; while it runs the
// filters and every button are inert. Its labels and status lines are shown
// as written. No screen places it today (the store's Accessories tab is the
// accessory store in use); a host calls Build with a parent rectangle.
// Main thread only.
class AccessoryStoreView : public Platform::Engine::Component {
public:
    using Item = Hobnook::Config::GeneratedAccessoryCatalog::Item;

    static constexpr const char* RootName = "Accessories";
    static constexpr const char* FrameArt = "Textures/LayerLab/ItemFrame01_Single_Yellow";
    static constexpr const char* IntroStatus = "Hats and glasses fit the new character skins.";
    static constexpr const char* EquipSaved = "Equipment saved.";
    static constexpr const char* Purchased = "Purchased! Tap Equip to wear it.";
    static constexpr const char* Failed = "Could not complete. Please try again.";
    static constexpr const char* ConnectionFailed = "Connection failed. Please try again.";
    static constexpr const char* Remove = "Remove";
    static constexpr const char* Equip = "Equip";
    static constexpr const char* Unavailable = "Unavailable";

    // What one card shows and whether its button takes a press.
    struct CardState {
        std::string label;
        bool interactable = false;
    };
    // owned: the profile holds the item; equipped: it is the one worn in its
    // category; price: the server's price text, none when it has none.
    static CardState DescribeCard(bool signedIn, bool owned, bool equipped, const std::optional<std::string>& price,
                                  bool busy);
    // The variant without its number prefix, "-" read as a space: "01-chef-white" -> "chef white".
    static std::string CardName(const std::string& variant);

    // The root "Accessories" filling parent, showing the hats.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    void Rebuild();
    void Refresh();
    // Starts a buy or an equip and returns at once.
    void Act(const Item& item);

    const std::string& Category() const { return _category; }
    bool Busy() const { return _busy; }
    std::string StatusText() const;

    void OnEnable() override;

private:
    static Platform::Async::Task<void> ActAsync(Platform::Engine::Handle<AccessoryStoreView> self, Item item);
    void BuildFilters(Platform::UI::Canvas::RectTransform& root);
    void BuildCard(const Item& item);
    void SetStatus(const std::string& text);
    void Finish(const std::string& status);

    std::vector<std::function<void()>> _refresh;
    std::string _category = Hobnook::Config::GeneratedAccessoryCatalog::HatsCategory;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _row;
    Platform::Engine::Handle<Platform::UI::Canvas::ScrollRect> _scroll;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _status;
    bool _busy = false;
};

}  // namespace HN::UI::Screens
