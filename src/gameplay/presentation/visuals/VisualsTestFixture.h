// The scene pieces the visuals' tests share: registered shaders, an outline
// template and cube models.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/presentation/visuals/MeshOutline.h"
#include "gameplay/presentation/visuals/ScrollingUVBelt.h"
#include "gameplay/presentation/visuals/VisualTemplates.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace Hobnook::Gameplay::Visual::Testing {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::ManualClock;
using Platform::Engine::Object;
using Platform::Engine::Runtime;
using Platform::Render::Material;
using Platform::Render::MeshFilter;
using Platform::Render::MeshRenderer;
using Platform::Render::PrimitiveType;
using Platform::Render::Primitives;
using Platform::Render::Shader;
using Platform::Render::ShaderPropertyKind;
using MaterialPtr = std::shared_ptr<Material>;

// Base for the visuals' tests. The shader and template registries outlive a single test, so
// SetUp() fills them and TearDown() empties them; a derived fixture that overrides either has to
// call the one here as well.
class VisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shaders come first because the template material below is made from outlineShader.
        // The property lists name what a material of each shader can hold.
        outlineShader = Shader::Register("HN/Outline", {{"_Color", ShaderPropertyKind::Color},
                                                        {"_Size", ShaderPropertyKind::Float},
                                                        {"_Enabled", ShaderPropertyKind::Float}});
        litShader = Shader::Register("HN/Lit", {{"_BaseMap", ShaderPropertyKind::Texture}});
        billboardShader = Shader::Register("Particles/VFX BILLBOARD", {});
        Shader::Register(ScrollingUVBelt::ShaderName, {{"_BaseMap", ShaderPropertyKind::Texture},
                                                       {"_Speed", ShaderPropertyKind::Float}});
        auto normal = std::make_shared<Material>(outlineShader);
        normal->SetName("HNOutlineNormal");
        // Registered under the path that MeshOutline itself names, so a lookup by that constant
        // finds this material.
        VisualTemplates::Register(MeshOutline::NormalTemplatePath, normal);
    }
    void TearDown() override {
        // Without this, templates and shaders of one test would still be found by the next, and
        // tests of a missing template would depend on the order they run in.
        VisualTemplates::Clear();
        Shader::ResetRegistry();
    }

    // A cube model whose renderer holds one lit material.
    MeshRenderer* MakeModel(const char* name, GameObject* parent = nullptr) {
        // Without a parent the model becomes a root object of the scene.
        GameObject* object = GameObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::SharedMesh(PrimitiveType::Cube));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        // Each model gets a material of its own, so changing one leaves the others alone, while
        // the cube mesh is shared between them.
        renderer->SetSharedMaterials({std::make_shared<Material>(litShader)});
        return renderer;
    }
    // Adds an outline with fields set before its creation runs.
    MeshOutline* AddOutline(GameObject* object, float size, bool alwaysOn) {
        // On an active object the outline would wake inside AddComponent(), before size and
        // alwaysOn are set. Other components on the object go through the same switch off and on,
        // and the object ends up active even if it was not before.
        object->SetActive(false);
        MeshOutline* outline = object->AddComponent<MeshOutline>();
        outline->size = size;
        outline->alwaysOn = alwaysOn;
        object->SetActive(true);
        return outline;
    }

    std::shared_ptr<Shader> outlineShader;
    std::shared_ptr<Shader> litShader;
    std::shared_ptr<Shader> billboardShader;
    // Declared ahead of the runtime, which is constructed from it: members are initialised in the
    // order of declaration, so swapping the two would hand over an empty pointer. Tests move time
    // forward through this clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
};

}  // namespace Hobnook::Gameplay::Visual::Testing
