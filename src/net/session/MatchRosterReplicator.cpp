/*
 * Registers the template of the networked roster object, finds the spawned object on this peer and
 * fills its list on the server. TemplateName ties the steps together: the template is registered
 * under it, and Find searches the spawned objects for it.
 */
#include "net/session/MatchRosterReplicator.h"

#include "platform/engine/GameObject.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Net::Session {

void MatchRosterReplicator::RegisterTemplate(Platform::Netcode::NetworkManager& manager) {
    if (manager.HasTemplate(TemplateName)) {
        return;
    }
    manager.RegisterTemplate({TemplateName, [](Platform::Engine::GameObject& root) {
                                  root.AddComponent<Platform::Netcode::NetworkObject>();
                                  root.AddComponent<MatchRosterReplicator>();
                              }});
}

MatchRosterReplicator* MatchRosterReplicator::Find(const Platform::Netcode::NetworkManager& manager) {
    // A host runs both sides; the server's objects take precedence there, so Find returns the one
    // Publish can write to.
    const auto& objects = manager.IsServerStarted() ? manager.ServerObjects() : manager.ClientObjects();
    for (const auto& [id, networkObject] : objects) {
        if (networkObject != nullptr && networkObject->TemplateName() == TemplateName) {
            // An object with the right template name but no replicator is passed over and the
            // search goes on.
            if (MatchRosterReplicator* replicator = networkObject->GetGameObject().GetComponent<MatchRosterReplicator>()) {
                return replicator;
            }
        }
    }
    return nullptr;
}

bool MatchRosterReplicator::Publish(const std::vector<Lobby::RosterMember>& roster) {
    // Checked before the list is cleared, so a refused call leaves the existing rows alone.
    if (!IsServerInitialized()) {
        WarnServerNotActive("MatchRosterReplicator.Publish");
        return false;
    }
    _members.Clear();
    // An empty roster is accepted: the list ends up cleared and the result is still true.
    for (const Lobby::RosterMember& member : roster) {
        _members.Add(member);
    }
    return true;
}

}  // namespace Hobnook::Net::Session
