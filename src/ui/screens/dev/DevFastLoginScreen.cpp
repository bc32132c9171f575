/*
 * Puts up the developer start screen and runs its buttons and its list of quick-login rows. The
 * shared entries in _entries are the working copy: rows edit them in place, and Persist writes the
 * whole list back to the store. Presses that move the boot on must first win the shared gate, then
 * go through static calls that prefer an installed hook to the live service. Build creates the
 * gate, the content rect and the status label that the other methods rely on, so it is the way to
 * make a screen.
 */
#include "ui/screens/dev/DevFastLoginScreen.h"

#include <algorithm>
#include <utility>

#include "net/session/SessionOrchestrator.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "profile/UserData.h"
#include "save/FastLoginStore.h"
#include "save/SaveData.h"
#include "shell/AppConfig.h"
#include "shell/AutoPilotRules.h"
#include "ui/screens/dev/DevFastLoginItem.h"
#include "ui/screens/dev/DevLoginGate.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Dev {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Save::FastLoginEntry;
using Hobnook::Save::FastLoginStore;
using Hobnook::Save::SaveData;
using Hobnook::Save::UserData;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// A function-local static is built on first use, so SetHooks works however early it is called. The
// functions start empty, and an empty one selects the live service.
DevFastLoginScreen::Hooks& InstalledHooks() {
    static DevFastLoginScreen::Hooks hooks;
    return hooks;
}

// The label serves as both object name and caption, so renaming a button also changes the name it
// is found by.
Canvas::Button* AddTopButton(Canvas::RectTransform* parent, const std::string& label, Color background,
                             std::function<void()> onClick) {
    Canvas::Button* button =
        HNUIFactory::CreateButton(label, parent, label, background, HNTheme::TextWhite, 24.0f, std::move(onClick));
    HNUIFactory::SetLayoutSize(button, -1.0f, 72.0f, 1.0f);
    return button;
}

// Drops the result so the start-up can run as a plain void task. The pointer is a parameter, hence
// copied into the coroutine frame, and stays valid there after the starting lambda is gone; the
// orchestrator itself must outlive the wait.
Platform::Async::Task<void> InitEosIgnoringResult(Hobnook::Net::Session::SessionOrchestrator* orchestrator) {
    co_await orchestrator->InitEosAsync();
}

}  // namespace

// ---- hooks ----

void DevFastLoginScreen::SetHooks(Hooks hooks) {
    // Replaces the whole set: a hook left empty in the new value falls back to the live service
    // even if one was installed before.
    InstalledHooks() = std::move(hooks);
}

void DevFastLoginScreen::ResetStatics() {
    // Hooks are process-wide and outlive any screen, so one that captures an object has to be
    // cleared before that object dies.
    InstalledHooks() = Hooks{};
}

// Does not consult the gate itself; the button handlers below do that before calling.
void DevFastLoginScreen::ContinueBootChain() {
    if (InstalledHooks().ContinueBootChain) {
        InstalledHooks().ContinueBootChain();
    } else if (Hobnook::Core::AppConfig* root = Hobnook::Core::AppConfig::Instance()) {
        root->ContinueBootChain();
    } else {
        Log::Warning("[DevFastLoginScreen] no app root: the boot chain cannot continue");
    }
}

void DevFastLoginScreen::ShowMainMenu() {
    if (InstalledHooks().ShowMainMenu) {
        InstalledHooks().ShowMainMenu();
    } else {
        UIManager::Instance().ShowMainMenu();
    }
}

void DevFastLoginScreen::StartOnlineServices() {
    if (InstalledHooks().StartOnlineServices) {
        InstalledHooks().StartOnlineServices();
        return;
    }
    Hobnook::Net::Session::SessionOrchestrator* orchestrator = Hobnook::Net::Session::SessionOrchestrator::Instance();
    // Without an orchestrator the call quietly does nothing, and OnSkipLoginToMainMenu still goes
    // on to the menu.
    if (orchestrator == nullptr) {
        return;
    }
    // Not awaited: the main menu shows at once while the services start.
    Platform::Async::DetachedTask::Start("DevFastLoginScreen.InitEos", [orchestrator] { return InitEosIgnoringResult(orchestrator); });
}

// ---- building ----

GameObject* DevFastLoginScreen::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("DevFastLoginScreen", &parent));
    auto* screen = root->GetGameObject().AddComponent<DevFastLoginScreen>();
    // Needed before LoadEntries, because AddRow hands it to each row, and the button handlers
    // dereference it unchecked.
    screen->_gate = std::make_shared<DevLoginGate>();
    Canvas::Image* backdrop = root->GetGameObject().AddComponent<Canvas::Image>();
    backdrop->color = Color{0.08f, 0.08f, 0.1f, 0.97f};
    // Lets the backdrop take pointer hits, so a press between the buttons does not fall through to
    // what lies beneath.
    backdrop->raycastTarget = true;

    Canvas::Text* title = HNUIFactory::CreateText("Title", root, "DEV TOOLS — FAST LOGIN", 38.0f, HNTheme::TextWhite,
                                                  HNTheme::FontBlack());
    // The offsets of the top strips leave room for their heights: 28 + 52 = 80 for the title,
    // before the status at 84; 84 + 32 = 116, before the buttons at 128. A taller strip means
    // moving those under it.
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(title->GetGameObject()), {0.5f, 1.0f}, {1200.0f, 52.0f},
                             {0.0f, -28.0f});
    Canvas::Text* status = HNUIFactory::CreateLiteralText("Status", root, "", 24.0f, Color{0.7f, 0.7f, 0.75f, 1.0f},
                                                          HNTheme::FontBody());
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(status->GetGameObject()), {0.5f, 1.0f}, {1200.0f, 32.0f},
                             {0.0f, -84.0f});
    screen->_statusLabel = status;

    Canvas::RectTransform* top = HNUIFactory::CreateRect("TopButtons", root);
    HNUIFactory::SetAnchored(top, {0.5f, 1.0f}, {1360.0f, 72.0f}, {0.0f, -128.0f});
    HNUIFactory::AddHLayout(&top->GetGameObject(), 16.0f, Canvas::Padding{}, Canvas::ChildAlignment::MiddleCenter,
                            true);
    // The buttons capture a handle and test it on each press, so a press that arrives after the
    // screen is destroyed does nothing.
    const Handle<DevFastLoginScreen> self(screen);
    AddTopButton(top, "Start As Normal", HNTheme::Positive, [self] {
        if (self) {
            self->OnStartAsNormal();
        }
    });
    AddTopButton(top, "Skip Login → Main Menu", HNTheme::Accent, [self] {
        if (self) {
            self->OnSkipLoginToMainMenu();
        }
    });
    AddTopButton(top, "Clear Save Data", HNTheme::Negative, [self] {
        if (self) {
            self->OnClearSaveData();
        }
    });
    AddTopButton(top, "Quick Start Fresh", HNTheme::Primary, [self] {
        if (self) {
            self->OnQuickStartFresh();
        }
    });

    Canvas::RectTransform* scrollRoot = HNUIFactory::CreateRect("FastLoginScroll", root);
    Canvas::RectTransform* content = HNUIFactory::CreateScrollViewInto(scrollRoot);
    scrollRoot->Stretch(60.0f, 108.0f, 60.0f, 220.0f);
    HNUIFactory::AddVLayout(&content->GetGameObject(), 12.0f, Canvas::Padding{8.0f, 8.0f, 8.0f, 8.0f},
                            Canvas::ChildAlignment::UpperCenter, true);
    screen->_content = content;

    Canvas::Button* add = HNUIFactory::CreateButton("AddNew", root, "+ Add New Fast Login", HNTheme::Positive,
                                                    HNTheme::TextWhite, 32.0f, [self] {
                                                        if (self) {
                                                            self->OnAddNew();
                                                        }
                                                    });
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(add->GetGameObject()), {0.5f, 0.0f}, {560.0f, 64.0f},
                             {0.0f, 20.0f});

    // Runs last because AddRow needs _content and _gate, and RefreshStatus needs the label; with
    // either widget unset they would return without showing anything.
    screen->LoadEntries();
    screen->RefreshStatus();
    return &screen->GetGameObject();
}

// Settles the autopilot question before building, so in that case neither the screen nor its
// waiting line appears.
void DevFastLoginScreen::ShowAsStartScreen() {
    if (!Hobnook::Core::AutoPilotRules::ResolveMode(Platform::Engine::CommandLine::Arguments()).empty()) {
        // The autopilot signs in and drives this copy itself; a screen waiting for a press
        // would only stand in its way.
        Log::Info("[DevFastLoginScreen] the autopilot drives this copy: no start screen");
        return;
    }
    UIManager& manager = UIManager::Instance();
    Canvas::RectTransform* parent = manager.ScreenRoot();
    // With no screen root yet, the manager's own rect serves as parent.
    if (parent == nullptr) {
        parent = &Canvas::RectTransform::Of(manager.GetGameObject());
    }
    manager.ShowScreen(Build(*parent));
    // Headless, nobody can press a button, so the line says what moves the game on.
    Log::Info(std::string(WaitingLine));
}

// ---- the list ----

void DevFastLoginScreen::LoadEntries() {
    // Each load makes new entry objects, so a pointer kept from before no longer matches anything
    // in RemoveEntry.
    _entries.clear();
    for (const FastLoginEntry& entry : FastLoginStore::Load()) {
        _entries.push_back(std::make_shared<FastLoginEntry>(entry));
    }
    RebuildRows();
}

void DevFastLoginScreen::RebuildRows() {
    if (Canvas::RectTransform* content = _content.Get()) {
        Platform::Engine::Transform& list = content->GetTransform();
        // Counts down because removing a child shifts the later ones: three rows go as 2, 1, 0.
        // Immediate destruction means the new rows are not added beside old ones.
        for (int i = list.ChildCount() - 1; i >= 0; --i) {
            Platform::Engine::Object::DestroyImmediate(&list.GetChild(i)->GetGameObject());
        }
    }
    for (const std::shared_ptr<FastLoginEntry>& entry : _entries) {
        AddRow(entry);
    }
}

void DevFastLoginScreen::AddRow(const std::shared_ptr<FastLoginEntry>& entry) {
    Canvas::RectTransform* content = _content.Get();
    // Without a content rect only the row is skipped; the entry stays in _entries and is still
    // saved.
    if (content == nullptr) {
        return;
    }
    const Handle<DevFastLoginScreen> self(this);
    // Row and list share one entry, so an edit is already in _entries when the save callback runs.
    // The delete callback captures the entry to say which one goes.
    DevFastLoginItem::Create(
        content, entry,
        [self] {
            if (self) {
                self->Persist();
            }
        },
        [self, entry] {
            if (self) {
                self->RemoveEntry(entry);
            }
        },
        _gate);
}

// Copies the entries out by value in list order and stores them all, even when one field of one
// row changed.
void DevFastLoginScreen::Persist() {
    std::vector<FastLoginEntry> entries;
    entries.reserve(_entries.size());
    for (const std::shared_ptr<FastLoginEntry>& entry : _entries) {
        entries.push_back(*entry);
    }
    FastLoginStore::Save(entries);
}

void DevFastLoginScreen::RemoveEntry(const std::shared_ptr<FastLoginEntry>& entry) {
    // Compares pointers, not contents, so deleting one of two blank rows leaves the other. The row
    // object is not touched here, and an unknown entry removes nothing but still saves.
    _entries.erase(std::remove(_entries.begin(), _entries.end(), entry), _entries.end());
    Persist();
}

void DevFastLoginScreen::OnAddNew() {
    auto entry = std::make_shared<FastLoginEntry>();
    // Added before Persist so the blank entry is stored even if it is never edited. AddRow then
    // appends one row and leaves the existing ones standing.
    _entries.push_back(entry);
    Persist();
    AddRow(entry);
}

void DevFastLoginScreen::RefreshStatus() {
    if (Canvas::Text* status = _statusLabel.Get()) {
        const std::string uid = SaveData::GetUserId();
        // An empty id shows the DefaultNull text instead; a saved "uid-1" gives "Saved uid:
        // uid-1".
        status->text = "Saved uid: " + (uid.empty() ? std::string(SaveData::DefaultNull) : uid);
    }
}

// ---- the top buttons ----

void DevFastLoginScreen::OnStartAsNormal() {
    // The rows hold the same gate, so this is refused once any of them, or the other button, has
    // continued the chain.
    if (_gate->TryContinueChain()) {
        ContinueBootChain();
    }
}

void DevFastLoginScreen::OnSkipLoginToMainMenu() {
    // Neither this nor the menu call asks the gate, so the button keeps working after the chain
    // has gone on. The current user is left as it is.
    StartOnlineServices();
    ShowMainMenu();
}

void DevFastLoginScreen::OnClearSaveData() {
    SaveData::ClearUserData();
    // The user in memory is dropped along with the saved one, and the label is refreshed last
    // because it reads the saved id. The rows in _entries stay.
    UserData::SetCurrentUser(nullptr);
    RefreshStatus();
}

void DevFastLoginScreen::OnQuickStartFresh() {
    // The gate comes first so that a refused press leaves the tutorial flag alone; the flag is set
    // before the chain continues so the chain can see it.
    if (_gate->TryContinueChain()) {
        SaveData::SetForceTutorialReplay(true);
        ContinueBootChain();
    }
}

}  // namespace HN::UI::Screens::Dev
