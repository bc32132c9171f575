#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "save/FastLoginEntry.h"

namespace Platform::UI::Canvas {
class InputField;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens::Dev {

class DevLoginGate;

// One editable quick-login row: name, skin, user id, token and password
// (the last two masked), and Login, Skip Login and Delete. Every edit is
// written into the entry and stored at once. Main thread only.
class DevFastLoginItem : public Platform::Engine::Component {
public:
    static constexpr float ToastSeconds = 3.0f;
    static constexpr const char* DefaultSkin = "duck.default";

    // Built under parent and bound to the entry; the gate is the screen's.
    static DevFastLoginItem* Create(Platform::UI::Canvas::RectTransform* parent,
                                    std::shared_ptr<Hobnook::Save::FastLoginEntry> entry, std::function<void()> save,
                                    std::function<void()> deleted, std::shared_ptr<DevLoginGate> gate = nullptr);

    void OnLoginPressed();
    void OnSkipLoginPressed();
    void OnDeletePressed();

    const Hobnook::Save::FastLoginEntry& Entry() const { return *_entry; }
    static std::string RandomGender();

private:
    Platform::UI::Canvas::InputField* MakeField(Platform::UI::Canvas::RectTransform* row, const std::string& label,
                                                std::string Hobnook::Save::FastLoginEntry::*member, bool secret);
    static Platform::Async::Task<void> LoginWithPasswordAsync(std::shared_ptr<DevLoginGate> gate,
                                                              std::string name, std::string password);

    std::shared_ptr<Hobnook::Save::FastLoginEntry> _entry = std::make_shared<Hobnook::Save::FastLoginEntry>();
    std::function<void()> _save = [] {};
    std::function<void()> _deleted = [] {};
    std::shared_ptr<DevLoginGate> _gate;
};

}  // namespace HN::UI::Screens::Dev
