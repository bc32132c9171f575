/*
 * Builds one editable account row for the developer login screen and runs its three actions. Edits
 * go straight into the shared FastLoginEntry and are saved on each change. Login either stores the
 * row's id and token and lets the boot chain sign in, or, when a password is given, signs in
 * itself and then continues the chain. The rows' shared DevLoginGate guards this: a login it
 * admits must finish with EndLogin or ContinueOnce. Skip Login uses neither the gate nor the
 * server.
 */
#include "ui/screens/dev/DevFastLoginItem.h"

#include <exception>
#include <utility>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "core/FormatArg.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "profile/UserData.h"
#include "save/PasswordAccountPolicy.h"
#include "save/SaveData.h"
#include "shell/AuthHydrationOptions.h"
#include "shell/AuthSuccessHydrator.h"
#include "ui/screens/dev/DevFastLoginScreen.h"
#include "ui/screens/dev/DevLoginGate.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/MiscSprites.h"

namespace HN::UI::Screens::Dev {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Save::FastLoginEntry;
using Hobnook::Save::PasswordAccountPolicy;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;
using Platform::Async::Task;
using Platform::Engine::Color;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

Canvas::RectTransform* MakeSubRow(const std::string& name, Canvas::RectTransform* parent) {
    Canvas::RectTransform* row = HNUIFactory::CreateRect(name, parent);
    HNUIFactory::SetLayoutSize(row, -1.0f, 56.0f, 1.0f);
    HNUIFactory::AddHLayout(&row->GetGameObject(), 8.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter, true);
    return row;
}

void MakeAction(Canvas::RectTransform* row, const std::string& label, Color background, std::function<void()> onClick) {
    Canvas::Button* button =
        HNUIFactory::CreateButton(label, row, label, background, HNTheme::TextWhite, 24.0f, std::move(onClick));
    HNUIFactory::SetLayoutSize(button, -1.0f, 56.0f, 1.0f);
}

void Toast(const std::string& text) {
    Utils::SpawnNotification(text, DevFastLoginItem::ToastSeconds);
}

// Returns an empty string for text that is all whitespace. For "  Tabby " the first kept index is
// 2 and the last is 6, so 6 - 2 + 1 = 5 characters remain.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Rethrows the stored exception because an exception_ptr gives no other access to its message. The
// second handler covers thrown values that are not std::exception.
std::string FaultText(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Continues the chain once per screen; a login after that is dropped.
void ContinueOnce(const std::shared_ptr<DevLoginGate>& gate) {
    // Without a gate there is no once-only limit, and each call continues the chain.
    if (gate == nullptr || gate->TryContinueChain()) {
        DevFastLoginScreen::ContinueBootChain();
    }
}

void EndLogin(const std::shared_ptr<DevLoginGate>& gate) {
    if (gate != nullptr) {
        gate->EndLogin();
    }
}

}  // namespace

// The entry is shared with the caller, so typing in the row changes the caller's record too. The
// entry and callbacks must be in place before the fields are made, because MakeField reads the
// entry at once.
DevFastLoginItem* DevFastLoginItem::Create(Canvas::RectTransform* parent, std::shared_ptr<FastLoginEntry> entry,
                                           std::function<void()> save, std::function<void()> deleted,
                                           std::shared_ptr<DevLoginGate> gate) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect("DevFastLoginItem", parent);
    Canvas::Image* background = root->GetGameObject().AddComponent<Canvas::Image>();
    background->color = Color{0.16f, 0.16f, 0.2f, 1.0f};
    background->raycastTarget = true;
    HNUIFactory::SetLayoutSize(background, -1.0f, 176.0f, 1.0f);
    HNUIFactory::AddVLayout(&root->GetGameObject(), 8.0f, Canvas::Padding{10.0f, 10.0f, 10.0f, 10.0f},
                            Canvas::ChildAlignment::UpperCenter, true);
    auto* item = root->GetGameObject().AddComponent<DevFastLoginItem>();
    // A null entry or an empty callback leaves the member at its default. The handlers use these
    // members without checking them, so they must never be overwritten with null.
    if (entry != nullptr) {
        item->_entry = std::move(entry);
    }
    if (save) {
        item->_save = std::move(save);
    }
    if (deleted) {
        item->_deleted = std::move(deleted);
    }
    item->_gate = std::move(gate);

    Canvas::RectTransform* row1 = MakeSubRow("Row1", root);
    item->MakeField(row1, "Name", &FastLoginEntry::Name, false);
    item->MakeField(row1, "Skin", &FastLoginEntry::Skin, false);
    Canvas::RectTransform* row2 = MakeSubRow("Row2", root);
    item->MakeField(row2, "Uid", &FastLoginEntry::Uid, false);
    item->MakeField(row2, "Token", &FastLoginEntry::Token, true);
    item->MakeField(row2, "Password", &FastLoginEntry::Password, true);

    Canvas::RectTransform* actions = MakeSubRow("Actions", root);
    // The buttons hold a handle instead of a raw pointer, so a click that arrives after the row is
    // destroyed does nothing.
    const Handle<DevFastLoginItem> self(item);
    MakeAction(actions, "Login", HNTheme::Positive, [self] {
        if (self) {
            self->OnLoginPressed();
        }
    });
    MakeAction(actions, "Skip Login", HNTheme::Accent, [self] {
        if (self) {
            self->OnSkipLoginPressed();
        }
    });
    MakeAction(actions, "Delete", HNTheme::Negative, [self] {
        if (self) {
            self->OnDeletePressed();
        }
    });
    return item;
}

// The member pointer chooses which string of the entry this field edits, so one function serves
// all five fields.
Canvas::InputField* DevFastLoginItem::MakeField(Canvas::RectTransform* row, const std::string& label,
                                                std::string FastLoginEntry::*member, bool secret) {
    Canvas::InputField* field = MiscSprites::CreateInputField(label, row, label, 24.0f);
    if (secret) {
        field->contentType = Canvas::ContentType::Password;
    }
    HNUIFactory::SetLayoutSize(field, -1.0f, 56.0f, 1.0f);
    // Fills in the stored text without raising a change, so building a row does not trigger a
    // save.
    field->SetTextWithoutNotify((*_entry).*member);
    const Handle<DevFastLoginItem> self(this);
    field->onValueChanged.Subscribe([self, member](const std::string& text) {
        // Looks the row up again for each change, as the subscription may outlive it. The entry is
        // updated before the save so that the new text is what gets written.
        if (DevFastLoginItem* item = self.Get()) {
            (*item->_entry).*member = text;
            item->_save();
        }
    });
    return field;
}

std::string DevFastLoginItem::RandomGender() {
    return Platform::Engine::Random::Value() < 0.5f ? "Male" : "Female";
}

void DevFastLoginItem::OnLoginPressed() {
    // A press is dropped without a message when the gate refuses it. Past this point each path has
    // to release the gate or continue the chain, or later logins could stay blocked.
    if (_gate != nullptr && !_gate->TryBeginLogin()) {
        return;
    }
    if (LambdaAPI::Instance() == nullptr) {
        Toast("Login failed: network layer not ready");
        EndLogin(_gate);
        return;
    }
    // A password of spaces only trims to nothing and takes the id-and-token path below.
    const std::string password = Trimmed(_entry->Password);
    if (password.empty()) {
        // The chain's own login then signs in with the saved id and token.
        SaveData::SetUserId(_entry->Uid);
        SaveData::SetUserToken(_entry->Token);
        // Clears the user in memory so that no earlier account remains while the chain signs in
        // with the values just saved.
        UserData::SetCurrentUser(nullptr);
        ContinueOnce(_gate);
        return;
    }
    // The length is checked on the trimmed password, the same text that is sent, so surrounding
    // spaces do not count towards the limits.
    if (!PasswordAccountPolicy::IsPasswordLengthValid(password)) {
        Toast(Loc::Tr("Password must be between %d and %d characters.",
                      {PasswordAccountPolicy::PasswordMinLength, PasswordAccountPolicy::PasswordMaxLength}));
        EndLogin(_gate);
        return;
    }
    // The task gets copies of the gate, name and password and no pointer to the row, so deleting
    // the row or editing its fields does not disturb a login in progress.
    const std::shared_ptr<DevLoginGate> gate = _gate;
    const std::string name = Trimmed(_entry->Name);
    Platform::Async::DetachedTask::Start("DevFastLoginItem.Login", [gate, name, password] {
        return LoginWithPasswordAsync(gate, name, password);
    });
}

// Takes its arguments by value so that they live in the coroutine across each co_await. Only a
// fully applied login sets signedIn; all other outcomes end at EndLogin.
Task<void> DevFastLoginItem::LoginWithPasswordAsync(std::shared_ptr<DevLoginGate> gate, std::string name,
                                                    std::string password) {
    LambdaAPI* api = LambdaAPI::Instance();
    bool signedIn = false;
    std::exception_ptr fault;
    try {
        const ServerResponse reply = co_await api->LoginWithPassword(name, password);
        // The order matters: whether the boot has continued must be checked after the reply
        // arrives and before TryApply, which would put this account in place of the chain's own.
        if (reply.IsError()) {
            Toast(Loc::Tr("Login failed: ") + reply.ErrorMessage());
        } else if (gate != nullptr && gate->HasContinued()) {
            // The boot went on without this login ("Start As Normal"): the chain's own
            // account stays, and this reply changes nothing.
            Log::Info("[DevFastLoginItem] Login reply landed after the boot continued; dropped");
        } else if (!Hobnook::Core::AuthSuccessHydrator::TryApply(
                       reply.GetData(), Hobnook::Core::AuthHydrationOptions{}, "DevFastLoginItem")) {
            Toast("Login failed: bad response");
        } else {
            // Awaited before the chain continues, so the wallet refresh has finished by the time
            // the next boot step runs.
            co_await Hobnook::Backend::WalletReconciler::RefreshCurrentUserBestEffortAsync(
                "DevFastLoginItem");
            signedIn = true;
        }
    } catch (...) {
        // Keeps the exception for later, so the clean-up and the gate release below run after a
        // failure as well.
        fault = std::current_exception();
    }
    // Overwrites this coroutine's own copy on success and failure alike. The row's entry keeps its
    // password for the next login.
    password.assign(password.size(), '\0');
    if (fault) {
        Log::Error("[DevFastLoginItem] Login failed: " + FaultText(fault));
    }
    if (signedIn) {
        ContinueOnce(gate);
    } else {
        EndLogin(gate);
    }
}

// Makes a local user from the row's id and name and opens the main menu directly, without
// continuing the boot chain. An empty skin falls back to DefaultSkin.
void DevFastLoginItem::OnSkipLoginPressed() {
    auto user = std::make_shared<UserData>(_entry->Uid, _entry->Name, RandomGender());
    user->SetSkinId(_entry->Skin.empty() ? std::string(DefaultSkin) : _entry->Skin);
    UserData::SetCurrentUser(user);
    DevFastLoginScreen::ShowMainMenu();
}

void DevFastLoginItem::OnDeletePressed() {
    // Tells the owner first, while the row still exists, and then destroys the row's object with
    // its fields and buttons.
    _deleted();
    Platform::Engine::Object::Destroy(&GetGameObject());
}

}  // namespace HN::UI::Screens::Dev
