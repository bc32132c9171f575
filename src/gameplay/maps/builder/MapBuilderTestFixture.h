// A scene for the map builder's tests: a runtime, a private resource store the
// builder and the catalog read (by default holding the game's placed
// templates) and the map statics put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Maps::Testing {

using Platform::Engine::GameObject;
using Platform::Engine::ResourceStore;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Entry = MapDocument::MapObjectEntry;

// The names cross over here: the type argument goes into objectType, and the layer number into the
// field called type.
inline Entry MapEntry(const std::string& type, std::int32_t layer,
                      const Vector3& at = Vector3(0.0f, 0.0f, 0.0f)) {
    Entry entry;
    entry.objectType = type;
    entry.type = layer;
    entry.worldPosition = at;
    return entry;
}

// Loaded on first use and then shared by the tests of this process, so it must be treated as
// read-only. If loading fails, the failure is recorded in the test that asked first, and later
// callers get the same null pointer.
inline std::shared_ptr<Match::KitchenData> PackagedKitchen() {
    static std::shared_ptr<Match::KitchenData> data = [] {
        Match::KitchenData::LoadResult loaded = Match::KitchenData::LoadPackaged();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return one.
        EXPECT_TRUE(loaded.data) << loaded.error;
        return loaded.data;
    }();
    return data;
}

class MapBuilderTest : public ::testing::Test {
protected:
    // The statics are reset before UseStore, so that a reset cannot undo the store and lookups it
    // sets.
    void SetUp() override {
        Platform::Engine::Application::Reset();
        MapFlowSession::ResetStatics();
        UseStore(true);
    }
    void TearDown() override {
        MapBuilder::ResetStatics();
        // The lookup lambda holds a raw pointer to the store, which is destroyed with the fixture
        // after TearDown, so the catalog has to let go of it here.
        MapObjectCatalog::SetResources({});
        MapObjectCatalog::ResetStatics();
        MapFlowSession::ResetStatics();
        Platform::Engine::Application::Reset();
    }

    // A fresh store, with or without the game's templates, that both the
    // builder and the catalog's template lookups read.
    ResourceStore& UseStore(bool withGameTemplates) {
        // Assigning frees the previous store, so a reference returned by an earlier call must not
        // be used after this.
        store = std::make_unique<ResourceStore>(std::string("/nonexistent-map-builder-resources"));
        if (withGameTemplates) {
            Match::MatchAssembly::RegisterPlacedTemplates(*store, PackagedKitchen());
        }
        // The lambda captures this pointer by value and therefore belongs to this one store; the
        // next call replaces it with a new lambda.
        ResourceStore* resources = store.get();
        MapBuilder::UseResources(resources);
        MapObjectCatalog::Resources lookups;
        lookups.templateExists = [resources](std::string_view path) {
            return resources->LoadTemplate(std::string(path)) != nullptr;
        };
        MapObjectCatalog::SetResources(lookups);
        MapObjectCatalog::ReleaseCacheReferences();
        return *store;
    }

    // A counters root under a scene parent, so its sibling roots are its own.
    Transform* MakeCountersRoot(const std::string& scene = "Scene") {
        GameObject* parent = GameObject::Create(scene);
        return &GameObject::Create(MapBuilder::DefaultCountersRootName, &parent->GetTransform())
                    ->GetTransform();
    }

    // Gives the direct children in order. A null root yields an empty list, so the result of
    // Sibling can be passed in unchecked.
    static std::vector<std::string> ChildNames(const Transform* root) {
        std::vector<std::string> names;
        for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) {
            names.push_back(root->GetChild(i)->GetGameObject().Name());
        }
        return names;
    }

    // Finds a root such as Floors next to the counters root, which must have a parent. The result
    // is null when there is no child of that name.
    static Transform* Sibling(Transform* countersRoot, const std::string& name) {
        return countersRoot->Parent()->Find(name);
    }

    // Members are destroyed in reverse order: the store goes first, then the runtime, and the log
    // capture last, so it still catches what is logged while the other two shut down.
    Platform::Engine::LogCapture quiet;
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
    std::unique_ptr<ResourceStore> store;
};

}  // namespace Hobnook::Gameplay::Maps::Testing
