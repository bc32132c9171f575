/*
 * Drives CharacterSkinApplier through a Runtime on a manual clock, with an in-memory preference
 * store, two registered models and a catalog of two characters. The fixture builds a player and
 * runs one frame, so a test starts with the default duck already shown and two hold-point binds
 * recorded. Fakes for the binding, the pose driver and the equipment note the calls they get, and
 * the tests compare those notes with the scene. Hooks, catalog and registries are static and
 * outlive a test, so the fixture sets or resets them on entry and clears the hooks and the catalog
 * on exit. The last two tests call static functions only and do without the fixture.
 */
#include "gameplay/player/appearance/CharacterSkinApplier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CharacterOutlineOptOut.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/appearance/ICharacterEquipment.h"
#include "gameplay/player/appearance/ICharacterPoseDriver.h"
#include "gameplay/player/appearance/IPlayerModelBinding.h"
#include "gameplay/presentation/visuals/GameShaders.h"
#include "gameplay/presentation/visuals/MeshOutline.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Config::CharacterCatalog;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::Transform;
using Platform::Render::Material;
using Platform::Render::Shader;

// Searches depth first, the root included, and returns the first match in child order. With two
// objects of the same name the earlier branch wins, so the models here keep their names unique.
Transform* FindDeep(Transform& root, const std::string& name) {
    if (root.GetGameObject().Name() == name) {
        return &root;
    }
    for (Transform* child : root.Children()) {
        if (Transform* found = FindDeep(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Stands in for the player controller: records what the host binds.
class FakeBinding : public Platform::Engine::Component, public IPlayerModelBinding {
public:
    // Null is recorded like any other value, so a test can see the host unbind before it binds the
    // new model.
    void BindHoldPoint(Transform* holdPoint) override { bound.push_back(holdPoint); }
    void RefreshModelOutline(Transform* model) override { outlined = model; }
    // Null for a model without such an object. Of the models in these tests only the duck has one,
    // below its head bone.
    Transform* ResolveHoldPoint(Transform& model) const override { return FindDeep(model, "HoldOffset"); }

    std::vector<Transform*> bound;
    Transform* outlined = nullptr;
};

// Notes its calls as words in one list, so a test can check their order as well as the fact that
// they happened.
class FakePoseDriver : public Platform::Engine::Component, public ICharacterPoseDriver {
public:
    void SetSearchRoot(Transform* root) override { searchRoot = root; }
    void CaptureBindLimbRests() override { calls.push_back("bind"); }
    void RecapturePoseAnchors() override { calls.push_back("recapture"); }
    void FlushPendingWash() override { calls.push_back("wash"); }

    Transform* searchRoot = nullptr;
    std::vector<std::string> calls;
};

// A plain object, not a component: the test keeps it on its stack and the provider hands out its
// address. The prefix tells the two slots apart, and an empty variant shows up as a bare "hat:" or
// "glasses:".
class FakeEquipment : public ICharacterEquipment {
public:
    void EquipHat(const std::string& variant) override { worn.push_back("hat:" + variant); }
    void EquipGlasses(const std::string& variant) override { worn.push_back("glasses:" + variant); }
    std::vector<std::string> worn;
};

// The texture and the half grey colour give a shader swap something to carry over. The start test
// looks for both on the upgraded material, and a colour of 0.5 can't be mistaken for a default
// white.
std::shared_ptr<Material> TexturedUnlit(const std::string& name) {
    auto material = std::make_shared<Material>(Shader::Find("Universal Render Pipeline/Unlit"));
    material->SetName(name);
    material->SetTexture("_BaseMap", std::make_shared<Platform::Render::Texture2D>(2, 2));
    material->SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1.0f});
    return material;
}

// A duck model with a skinned body and a head bone carrying the hold point;
// a cat model with a textured and an untextured slot.
void RegisterModels() {
    auto& store = Platform::Engine::ResourceStore::Shared();
    // The skinned renderer sits on the child "Body", not on the root, so that a test can tell an
    // outline on the body from one on the root.
    store.RegisterTemplate("Characters/duck_default", {"duck_default", [](GameObject& root) {
                                                           GameObject* head = GameObject::Create("mixamorig:Head", &root.GetTransform());
                                                           GameObject::Create("HoldOffset", &head->GetTransform());
                                                           GameObject* body = GameObject::Create("Body", &root.GetTransform());
                                                           body->AddComponent<Platform::Render::SkinnedMeshRenderer>()
                                                               ->SetSharedMaterial(TexturedUnlit("DuckSkin"));
                                                       }});
    // The renderer is on the root and is not skinned, which is the case where the outline goes on
    // the root. Only the first slot has a "_BaseMap", so the two slots take different paths when
    // the catalog body material is applied.
    store.RegisterTemplate("Characters/cat", {"cat", [](GameObject& root) {
                                                  auto* renderer = root.AddComponent<Platform::Render::MeshRenderer>();
                                                  renderer->SetSharedMaterials(
                                                      {TexturedUnlit("CatFur"),
                                                       std::make_shared<Material>(Shader::Find("Standard"))});
                                              }});
}

// The set-up order matters: store, shaders, catalog, model root and binding must all be in place
// before the frame at the end, because the host dresses itself in that frame. The raw pointers
// below are only borrowed; nothing here deletes them.
class CharacterSkinApplierTest : public ::testing::Test {
protected:
    CharacterSkinApplierTest() : runtime(std::make_shared<Platform::Engine::ManualClock>()) {
        // A fresh store for each test keeps a skin saved by one test, such as "cat.default", from
        // deciding what the next test's host wears.
        Platform::Engine::Preferences::SetStore(std::make_shared<Platform::Engine::MemoryPreferenceStore>());
        RegisterModels();
        // Comes before the body material below, which looks up "HN/Unlit/Character" by name.
        Visual::GameShaders::Register();
        Config::AccessorySelectionBridge::Reset();
        CharacterSkinApplier::ResetStatics();

        idle = std::make_shared<Platform::Anim::AnimationClip>("cat_idle");
        run = std::make_shared<Platform::Anim::AnimationClip>("cat_run");
        body = std::make_shared<Material>(Shader::Find("HN/Unlit/Character"));
        body->SetName("CatBody");
        base = std::make_shared<Platform::Anim::AnimatorController>("Locomotion");
        // The order is relied on: the catalog test expects the idle clip at index 0, the run clip
        // at 1 and "Wave" at 2.
        for (const char* clip : {"Base_IDLE", "Base_Run", "Wave"}) {
            base->AddClip(std::make_shared<Platform::Anim::AnimationClip>(clip));
        }
        CharacterCatalog::CharacterDef duck;
        duck.characterId = "duck";
        duck.skins.emplace_back();
        // Zero covers a skin with no usable scale. Applied as it is, it would shrink the model to
        // nothing; the start test expects 1 instead.
        duck.skins.back().modelScale = Platform::Engine::Vector3::Zero();
        CharacterCatalog::CharacterDef cat;
        cat.characterId = "cat";
        cat.skins.emplace_back();
        cat.skins.back().modelScale = {2.0f, 2.0f, 2.0f};
        cat.skins.back().SetIdleClip(idle);
        cat.skins.back().SetRunClip(run);
        cat.skins.back().SetBodyMaterial(body);
        auto catalog = std::make_unique<CharacterCatalog>();
        catalog->EditorSetData({duck, cat}, base);
        CharacterCatalog::SetInstance(std::move(catalog));

        player = GameObject::Create("Player");
        // The name must match ModelRootName, or the host would use the player's own transform as
        // the root.
        modelRoot = &GameObject::Create("Model", &player->GetTransform())->GetTransform();
        binding = player->AddComponent<FakeBinding>();
        host = player->AddComponent<CharacterSkinApplier>();
        runtime.RunFrame();  // the host starts: no saved skin, so it dresses in its default
    }

    ~CharacterSkinApplierTest() override {
        CharacterCatalog::SetInstance(nullptr);
        // The hooks set by tests capture locals such as the driver list or the fake equipment by
        // reference. Left in place, they would be called in a later test after those locals are
        // gone.
        CharacterSkinApplier::SetPoseDriverFactory({});
        CharacterSkinApplier::SetEquipmentProvider({});
        Config::GeneratedAccessoryCatalog::Reset();
    }

    Platform::Engine::Runtime runtime;
    std::shared_ptr<Platform::Anim::AnimationClip> idle;
    std::shared_ptr<Platform::Anim::AnimationClip> run;
    std::shared_ptr<Material> body;
    std::shared_ptr<Platform::Anim::AnimatorController> base;
    GameObject* player = nullptr;
    Transform* modelRoot = nullptr;
    FakeBinding* binding = nullptr;
    CharacterSkinApplier* host = nullptr;
};

// The fixture's frame has already done the work, so the first part only reads the result. The
// second part then applies the same skin again.
TEST_F(CharacterSkinApplierTest, StartShowsTheDefaultAndBindsTheHoldPoint) {
    GameObject* duck = host->ActiveInstance();
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(duck->Name(), "duck_default");
    EXPECT_EQ(&duck->GetTransform().Parent()->GetGameObject(), &modelRoot->GetGameObject());
    EXPECT_EQ(host->ActiveSkinId(), "duck.default");
    EXPECT_EQ(duck->GetTransform().LocalScale(), Platform::Engine::Vector3::One()) << "a zero scale shows at 1";
    // One change of model makes two binds: null first, so that nothing keeps pointing into the
    // model being replaced, then the point found in the new one.
    ASSERT_EQ(binding->bound.size(), 2u);
    EXPECT_EQ(binding->bound[0], nullptr) << "unbound while the model changes";
    EXPECT_EQ(binding->bound[1]->GetGameObject().Name(), "HoldOffset");
    EXPECT_EQ(binding->outlined, &duck->GetTransform());

    auto* outline = FindDeep(duck->GetTransform(), "Body")->GetGameObject().GetComponent<Visual::MeshOutline>();
    ASSERT_NE(outline, nullptr) << "the outline sits on the skinned body";
    EXPECT_FLOAT_EQ(outline->size, CharacterSkinApplier::CharacterOutlineSize);
    EXPECT_TRUE(outline->alwaysOn);
    auto* skinned = duck->GetComponentInChildren<Platform::Render::SkinnedMeshRenderer>();
    // "DuckSkin" was built on the stock unlit shader. The renderer now holds a material with the
    // character shader and a suffixed name, and its texture and colour must match the source or
    // the duck would lose its art.
    const std::shared_ptr<Material> upgraded = skinned->SharedMaterial();
    EXPECT_EQ(upgraded->GetShader()->Name(), "HN/Unlit/Character");
    EXPECT_EQ(upgraded->Name(), "DuckSkin (CharacterBody)");
    EXPECT_NE(upgraded->GetTexture("_BaseMap"), nullptr) << "the albedo comes along";
    EXPECT_FLOAT_EQ(upgraded->GetColor("_BaseColor").r, 0.5f);
    EXPECT_NE(duck->GetComponent<Platform::Anim::Animator>(), nullptr) << "a model without an animator gets one";

    // The bind count stays at 2, which shows that the host returns before it unbinds anything, not
    // that it rebuilds an equal model.
    EXPECT_TRUE(host->ApplySkin(""));
    EXPECT_TRUE(host->ApplySkin("duck.default"));
    EXPECT_EQ(host->ActiveInstance(), duck) << "the same id, or the empty one, changes nothing";
    EXPECT_EQ(binding->bound.size(), 2u);
}

TEST_F(CharacterSkinApplierTest, CatalogSkinWiresClipsScaleAndBodyMaterial) {
    // A handle, because the duck is about to be destroyed: it reads null afterwards, where a raw
    // pointer would dangle.
    const Platform::Engine::Handle<GameObject> duck = host->ActiveInstance();
    ASSERT_TRUE(host->ApplySkin("cat"));
    GameObject* cat = host->ActiveInstance();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->Name(), "cat") << "cat.default has no catalog model: Characters/cat_default, then Characters/cat";
    EXPECT_EQ(cat->GetTransform().LocalScale(), Platform::Engine::Vector3(2.0f, 2.0f, 2.0f));
    // The old model is checked only after a frame has run, which gives a deferred destroy time to
    // take effect.
    runtime.RunFrame();
    EXPECT_EQ(duck.Get(), nullptr) << "the old model is destroyed";

    auto* animator = cat->GetComponent<Platform::Anim::Animator>();
    ASSERT_NE(animator, nullptr);
    // The cast shows that the skin's clips are laid over the shared base controller. Changing the
    // base itself would alter each character that uses it.
    auto overrides = std::dynamic_pointer_cast<Platform::Anim::AnimatorOverrideController>(animator->Controller());
    ASSERT_NE(overrides, nullptr);
    // "Base_IDLE" and "Base_Run" give way to the skin's clips. "Wave" has no counterpart in the
    // skin and passes through, so the count stays at 3.
    const auto clips = overrides->AnimationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0], idle);
    EXPECT_EQ(clips[1], run);
    EXPECT_EQ(clips[2]->Name(), "Wave");

    const auto materials = cat->GetComponent<Platform::Render::MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->Name(), "CatFur (CharacterBody)") << "the textured slot keeps its art";
    // Compares pointers: the slot holds the catalog's own material. It already has the character
    // shader, so no upgraded copy is made of it.
    EXPECT_EQ(materials[1], body) << "the untextured slot takes the body material";
    EXPECT_NE(cat->GetComponent<Visual::MeshOutline>(), nullptr) << "no skinned renderer: outline on the root";
}

// One id is well formed but unknown, the other two contain path steps; all three end at the duck.
// ActiveSkinId keeps the id that was asked for, not that of the fallback, and so a repeat of the
// same id counts as no change.
TEST_F(CharacterSkinApplierTest, UnknownAndCraftedIdsFallBackToTheDefault) {
    for (const std::string id : {"owl.party", "../../secret", "duck/../../x"}) {
        ASSERT_TRUE(host->ApplySkin(id)) << id;
        EXPECT_EQ(host->ActiveInstance()->Name(), "duck_default") << id;
        EXPECT_EQ(host->ActiveSkinId(), id);
        GameObject* shown = host->ActiveInstance();
        EXPECT_TRUE(host->ApplySkin(id));
        EXPECT_EQ(host->ActiveInstance(), shown) << "the same id again does nothing";
    }

    LogCapture log;
    // With the default unknown as well, both lookups fail. That is the one case here where
    // ApplySkin returns false, and it must leave the current model on show.
    host->defaultSkinId = "owl.default";
    GameObject* shown = host->ActiveInstance();
    EXPECT_FALSE(host->ApplySkin("bat.default"));
    EXPECT_TRUE(log.Contains("[CharacterSkin] No model for 'bat.default' (and no default). Keeping current.",
                             LogLevel::Warning));
    EXPECT_EQ(host->ActiveInstance(), shown);
}

TEST_F(CharacterSkinApplierTest, PlacedModelIsShownInPlaceAndKeptWhenHidden) {
    // Both objects stand under the model root before the skin is applied. The id "penguin" finds
    // "penguin_default" there, while "prop" only serves to show that siblings get hidden.
    GameObject* penguin = GameObject::Create("penguin_default", modelRoot);
    GameObject* other = GameObject::Create("prop", modelRoot);
    LogCapture log;
    ASSERT_TRUE(host->ApplySkin("penguin"));
    EXPECT_EQ(host->ActiveInstance(), penguin);
    EXPECT_TRUE(penguin->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());

    ASSERT_TRUE(host->ApplySkin("duck.default"));
    runtime.RunFrame();
    EXPECT_TRUE(penguin->IsAlive()) << "a model of the template is hidden, not destroyed";
    EXPECT_FALSE(penguin->ActiveSelf());
    // Shows the penguin a second time, so the warning has two chances to appear and the count of 1
    // below means something.
    ASSERT_TRUE(host->ApplySkin("penguin"));
    EXPECT_EQ(host->ActiveInstance(), penguin);
    EXPECT_EQ(binding->bound.back(), nullptr) << "no head bone: the static hold point";
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        // The comparison adds 1 for each matching line and 0 for the others.
        warnings += line.text.find("No head bone for hold point on skin 'penguin'") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1) << "once per skin id";
}

TEST_F(CharacterSkinApplierTest, PoseAnchorsAndVisibility) {
    std::vector<FakePoseDriver*> drivers;
    // Set after the duck was dressed, so the cat is the first model to get a driver and the list
    // ends up with exactly one.
    CharacterSkinApplier::SetPoseDriverFactory(
        [&drivers](GameObject& animatorObject) { drivers.push_back(animatorObject.AddComponent<FakePoseDriver>()); });
    ASSERT_TRUE(host->ApplySkin("cat"));
    ASSERT_EQ(drivers.size(), 1u);
    FakePoseDriver* driver = drivers[0];
    // The order is the point: bind rests are taken before the idle pose is sampled, and the
    // anchors after it. Swapped, the rests would hold the idle pose.
    EXPECT_EQ(driver->calls, (std::vector<std::string>{"bind", "recapture", "wash"}));
    EXPECT_EQ(driver->searchRoot, &host->ActiveInstance()->GetTransform());
    auto* animator = host->ActiveInstance()->GetComponent<Platform::Anim::Animator>();
    // Kept as a baseline, since the number of samples while dressing is not fixed; only the single
    // extra one on showing is checked exactly.
    const int sampled = animator->EvaluateCount();
    EXPECT_GE(sampled, 1) << "the idle pose is sampled between the captures";

    driver->calls.clear();
    host->SetModelVisible(false);
    EXPECT_FALSE(modelRoot->GetGameObject().ActiveSelf());
    EXPECT_TRUE(driver->calls.empty()) << "hiding samples nothing";
    host->SetModelVisible(true);
    EXPECT_TRUE(modelRoot->GetGameObject().ActiveSelf());
    EXPECT_EQ(animator->EvaluateCount(), sampled + 1);
    // No "bind" this time: showing the same model again refreshes the anchors but keeps the limb
    // rests taken when it was dressed.
    EXPECT_EQ(driver->calls, (std::vector<std::string>{"recapture", "wash"}));
    // Of the pairs tried, only the change from hidden to shown asks for a sample.
    EXPECT_TRUE(CharacterSkinApplier::ShouldForceAnimatorSampleOnVisibilityChange(false, true));
    EXPECT_FALSE(CharacterSkinApplier::ShouldForceAnimatorSampleOnVisibilityChange(true, true));
    EXPECT_FALSE(CharacterSkinApplier::ShouldForceAnimatorSampleOnVisibilityChange(true, false));
}

TEST_F(CharacterSkinApplierTest, AccessoriesWaitForAModelAndKeepToTheirCategory) {
    // The ids carry their category as a prefix, and the equipment gets the rest: "hats.04-beret"
    // arrives as "04-beret".
    Config::GeneratedAccessoryCatalog::LoadFromText(
        R"({"items": [{"id": "hats.04-beret", "category": "hats"}, {"id": "glasses.12-star", "category": "glasses"}]})");
    FakeEquipment equipment;
    CharacterSkinApplier::SetEquipmentProvider([&equipment](GameObject&, const std::string&) { return &equipment; });
    // No frame runs after this host is added, so its Start doesn't dress it and it has no model to
    // put anything on.
    auto* bare = GameObject::Create("Bare")->AddComponent<CharacterSkinApplier>();
    bare->ApplyAccessories("hats.04-beret", "glasses.12-star");
    EXPECT_TRUE(equipment.worn.empty()) << "no model yet: the ids wait";
    EXPECT_EQ(bare->EquippedHat(), "hats.04-beret");

    Config::AccessorySelectionBridge::Set("hats.04-beret", "glasses.12-star");
    // Nobody has called ApplyAccessories on this host, so the ids it wears can only come from the
    // bridge.
    host->ApplySkin("cat");
    EXPECT_EQ(equipment.worn, (std::vector<std::string>{"hat:04-beret", "glasses:12-star"}))
        << "without an appearance sync the local choice is worn";
    equipment.worn.clear();
    // Both equip calls still happen, each with an empty variant, so a rejected id does not leave
    // the earlier accessory on.
    host->ApplyAccessories("glasses.12-star", "hats.04-beret");
    EXPECT_EQ(equipment.worn, (std::vector<std::string>{"hat:", "glasses:"})) << "each id in the other category";
}

TEST_F(CharacterSkinApplierTest, DressesItselfFromTheSavedSkinAtStart) {
    EXPECT_EQ(host->ActiveSkinId(), "duck.default") << "no saved skin: the default";
    // The fixture's host has already started with no saved skin, so a second host is needed to
    // read this one.
    Platform::Engine::Preferences::Store().SetString(CharacterSkinApplier::SkinPreferenceKey, "cat.default");
    GameObject* saved = GameObject::Create("Saved");
    auto* savedHost = saved->AddComponent<CharacterSkinApplier>();
    runtime.RunFrame();
    ASSERT_NE(savedHost->ActiveInstance(), nullptr);
    EXPECT_EQ(savedHost->ActiveSkinId(), "cat.default");
    EXPECT_EQ(savedHost->BodyRoot(), &saved->GetTransform()) << "without a Model child the host's own transform";
}

TEST(CharacterOutline, OptOutAndExistingOutlinesAreRespected) {
    // Without the fixture, each plain test that creates objects brings its own runtime.
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    GameObject* model = GameObject::Create("Model");
    GameObject* hood = GameObject::Create("Hood", &model->GetTransform());
    // The opt-out sits on the parent of the mesh, not on the mesh itself, so this checks that it
    // covers what lies below it.
    hood->AddComponent<CharacterOutlineOptOut>();
    GameObject* mesh = GameObject::Create("Mesh", &hood->GetTransform());
    mesh->AddComponent<Platform::Render::SkinnedMeshRenderer>();
    CharacterSkinApplier::EnsureCharacterOutline(&model->GetTransform(), false);
    EXPECT_EQ(model->GetComponentInChildren<Visual::MeshOutline>(true), nullptr);

    GameObject* kept = GameObject::Create("Kept");
    auto* existing = kept->AddComponent<Visual::MeshOutline>();
    // Well away from CharacterOutlineSize (0.02), so an overwrite would show.
    existing->size = 0.5f;
    CharacterSkinApplier::EnsureCharacterOutline(&kept->GetTransform(), false);
    EXPECT_FLOAT_EQ(existing->size, 0.5f) << "an existing outline is left unchanged";
}

// Checks both rules against one table. The shadow caster rule is the narrower one: of these
// shaders only the pipeline's unlit one meets it, while the lit ones need just the body upgrade.
TEST(CharacterShaderRules, StockShadersAreUpgraded) {
    Visual::GameShaders::Register();
    struct Case {
        const char* shader;
        bool body;
        bool shadowCaster;
    };
    const Case cases[] = {
        {"Universal Render Pipeline/Unlit", true, true}, {"Universal Render Pipeline/Lit", true, false},
        {"Universal Render Pipeline/Simple Lit", true, false}, {"Standard", true, false},
        {"HN/Unlit/Character", false, false},            {"HN/Unlit/Outline", false, false},
        {"Sprites/Default", false, false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Shader> shader = Shader::Find(c.shader);
        ASSERT_NE(shader, nullptr) << c.shader;
        EXPECT_EQ(CharacterSkinApplier::ShaderNeedsCharacterBodyUpgrade(shader.get()), c.body) << c.shader;
        EXPECT_EQ(CharacterSkinApplier::ShaderNeedsShadowCasterUpgrade(shader.get()), c.shadowCaster) << c.shader;
    }
    // A material may have no shader, so null must be accepted and asks for no upgrade.
    EXPECT_FALSE(CharacterSkinApplier::ShaderNeedsCharacterBodyUpgrade(nullptr));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
