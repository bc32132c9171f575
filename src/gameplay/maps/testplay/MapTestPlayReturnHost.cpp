/*
 * Creates and removes the named object that lets a player leave a test play. Ensure ties the
 * object to the current session through the id stored on its hotkey, so calling it again in the
 * same session changes nothing, while a leftover from another session is replaced. Removal goes
 * either by name, for whatever is there, or by session id, for one run's object only.
 */
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHotkey.h"
#include "gameplay/maps/testplay/MapTestPlayStopButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::MapEditor {

namespace {

using Maps::MapFlowSession;
using Platform::Engine::GameObject;

// Switched off first because Destroy waits for the end of the frame while playing. An inactive
// object is no longer found by name, which is what lets the loop in DestroyHost end.
void Remove(GameObject* object) {
    object->SetActive(false);
    if (Platform::Engine::Application::IsPlaying()) {
        Platform::Engine::Object::Destroy(object);
    } else {
        Platform::Engine::Object::DestroyImmediate(object);
    }
}

}  // namespace

void MapTestPlayReturnHost::Ensure() {
    if (!MapFlowSession::HasReturnEditorSession()) {
        return;
    }
    if (GameObject* existing = GameObject::Find(HostName)) {
        const MapTestPlayReturnHotkey* hotkey = existing->GetComponent<MapTestPlayReturnHotkey>();
        // A host without a hotkey has no owner to compare, so it is treated like one from another
        // session and rebuilt.
        if (hotkey != nullptr && hotkey->OwnerSessionId == MapFlowSession::SessionId()) {
            return;
        }
        DestroyHost();
    }
    GameObject* host = GameObject::Create(HostName);
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime != nullptr && Platform::Engine::Application::IsPlaying()) {
        runtime->DontDestroyOnLoad(host);
    }
    host->AddComponent<MapTestPlayReturnHotkey>()->OwnerSessionId = MapFlowSession::SessionId();
    host->AddComponent<MapTestPlayStopButton>();
}

void MapTestPlayReturnHost::DestroyHost() {
    while (GameObject* host = GameObject::Find(HostName)) {
        Remove(host);
    }
}

// Searches by component and id instead of by name, so a host that already belongs to a newer
// session is left alone.
void MapTestPlayReturnHost::DestroySessionHost(int sessionId) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return;
    }
    for (MapTestPlayReturnHotkey* hotkey : runtime->FindObjectsOfType<MapTestPlayReturnHotkey>(true)) {
        if (hotkey->OwnerSessionId == sessionId) {
            Remove(&hotkey->GetGameObject());
        }
    }
}

}  // namespace Hobnook::Gameplay::MapEditor
