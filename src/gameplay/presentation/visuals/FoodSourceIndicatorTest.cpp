/*
 * Runs the indicator through its real start and frame updates, once for each row of a table that
 * varies the catalog and the item type. Each row first checks whether a model appears and what it
 * is made of, then turns the indicator on and checks where the model floats.
 */
#include "gameplay/presentation/visuals/FoodSourceIndicator.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/visuals/CounterVisualsTestFixture.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Hobnook::Gameplay::Counters {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::ObjectTemplate;
using Platform::Engine::Vector3;
using Testing::CounterVisualsTest;

class FakeSource : public Platform::Engine::Component, public IFoodSourceView {
public:
    std::string ItemType() const override { return itemType; }
    std::string itemType = "tomato";
};

TEST_F(CounterVisualsTest, IndicatorFloatsTheCatalogModelOrACubeAndFollowsVisibility) {
    const ObjectTemplate tomato{"TomatoVisual", [](GameObject& root) { root.SetName("TomatoVisual"); }};
    struct Case {
        const char* name;
        bool withCatalog;
        const char* itemType;
        bool model;
        bool cube;
    };
    const Case cases[] = {
        {"catalog model", true, "tomato", true, false},
        {"no catalog: cube", false, "tomato", true, true},
        {"unknown type: cube", true, "onion", true, true},
        {"empty type: nothing", true, "", false, false},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Source");
        object->GetTransform().SetPosition({3.0f, 0.0f, 1.0f});
        // Start must not run before the item type and the lookup are set, so the object stays
        // inactive until both are in place.
        object->SetActive(false);
        object->AddComponent<FakeSource>()->itemType = c.itemType;
        FoodSourceIndicator* indicator = object->AddComponent<FoodSourceIndicator>();
        if (c.withCatalog) {
            indicator->visualTemplateLookup = [&tomato](std::string_view type) {
                return type == "tomato" ? &tomato : nullptr;
            };
        }
        object->SetActive(true);
        Frame();
        ASSERT_EQ(indicator->Model() != nullptr, c.model) << c.name;
        // The row with the empty type has no model, so nothing is left to check and the next row
        // follows.
        if (!c.model) {
            continue;
        }
        GameObject* model = indicator->Model();
        EXPECT_EQ(model->Name(), "SourceIndicator") << c.name;
        // The tomato template only renames its root and adds no renderer, so a MeshRenderer tells
        // the fallback cube from the catalog model.
        EXPECT_EQ(model->GetComponent<Platform::Render::MeshRenderer>() != nullptr, c.cube) << c.name;
        EXPECT_EQ(model->GetTransform().LocalScale(), Vector3::One() * 0.5f) << c.name;
        EXPECT_TRUE(model->GetComponentsInChildren<Platform::Physics::Collider>(true).empty()) << c.name;
        // Nobody has called SetVisible yet, so the model must have been created hidden.
        EXPECT_FALSE(model->ActiveSelf()) << c.name;
        indicator->SetVisible(true);
        Frame();
        EXPECT_TRUE(model->ActiveSelf());
        EXPECT_FLOAT_EQ(model->GetTransform().Position().x, 3.0f);
        // The phase of the bob depends on the clock, so the test accepts the whole swing around
        // 2.0 plus a small rounding margin.
        EXPECT_NEAR(model->GetTransform().Position().y, 2.0f, 0.15f + 1e-4f);
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Counters
