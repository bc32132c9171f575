/*
 * Lets a test drive the HUD by writing plain fields instead of running a match. The fake source
 * hands those fields to the binder through the GameHudMatchSource interface, and the fixture
 * supplies the versus flag, local team, characters and recipes. A test calls MakeHud to get the
 * canvas, screen and binder, then changes fields as it goes. SetUp and TearDown put shared static
 * state back around the test, so one HUD does not leak into the next.
 */
#pragma once

// A HUD on a test canvas, fed by a fake match, over the toolkit's test scene
// (its own resource folder, manual clock, default font).

#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/OrderState.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/presentation/hud/HudController.h"
#include "net/voice/VoiceChat.h"
#include "net/voice/VoiceChatFeature.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/hud/GameHudBinder.h"
#include "ui/screens/hud/GameHudMatchSource.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/screens/hud/OrderViewWidget.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI::Screens::Testing {

using Hobnook::Gameplay::Kitchen::OrderState;
using Hobnook::Gameplay::Kitchen::TeamType;

// The replicated match as a test sets it.
class FakeMatchSource : public GameHudMatchSource {
public:
    // The getters below return these fields as they stand, so a change shows at the next read.
    // Untouched, they describe a match with services up, 120 seconds left, a 0 to 0 score and no
    // orders.
    bool services = true;
    float timeRemaining = 120.0f;
    int blue = 0;
    int red = 0;
    bool introActive = false;
    std::string introOutput;
    // Handed out by value: a list that was already read does not follow later edits made here.
    std::vector<OrderState> orders;
    int success = 0;
    int failed = 0;
    // Nothing here raises the version when orders change, and the clock below does not move with
    // timeRemaining. A test that needs them to agree sets both.
    int snapshotVersion = 0;
    float clockNow = 0.0f;
    bool frozen = false;

    bool HasServices() const override { return services; }
    float TimeRemaining() const override { return timeRemaining; }
    int BlueScore() const override { return blue; }
    int RedScore() const override { return red; }
    bool IntroActive() const override { return introActive; }
    std::string IntroRecipeOutput() const override { return introOutput; }
    std::vector<OrderState> AuthoritativeOrders() const override { return orders; }
    int SuccessCount() const override { return success; }
    int FailedCount() const override { return failed; }
    int SnapshotApplyVersion() const override { return snapshotVersion; }
    float RoundClockNow() const override { return clockNow; }
    bool OrderPatienceFrozen() const override { return frozen; }
};

// Order(7) gives a blue burger order with a waiting time of 30, spawned at 0. The team comes third
// here but last in the OrderState constructor, so the arguments are reordered on the way through.
inline OrderState Order(int id, std::string output = "burger", TeamType team = TeamType::Blue,
                        float waiting = 30.0f, float spawnedAt = 0.0f) {
    return OrderState(id, std::move(output), waiting, spawnedAt, team);
}

class GameHudTestScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Hobnook::Gameplay::HUD::HudController::ResetStatics();
        GameHudScreen::RegisterShaders();
        WriteText("UI/Generated/Materials/HNHurtVignette.json", R"({"shader": "HN/UI/Vignette"})");
        Hobnook::Net::Voice::VoiceChat::ResetStatics();
        Hobnook::Net::Voice::VoiceChatFeature::ResetStatics();
    }
    void TearDown() override {
        // hudRoot is still null when a test never called MakeHud. The HUD is destroyed at once,
        // before the resets below, so that it goes while the statics and the scene it was built on
        // still exist.
        if (hudRoot != nullptr) {
            Platform::Engine::Object::DestroyImmediate(hudRoot);
        }
        Hobnook::Gameplay::HUD::HudController::ResetStatics();
        GameHudScreen::ResetStatics();
        GameHudBinder::ResetStatics();
        OrderActionIcons::ReleaseCacheReferences();
        Hobnook::Net::Voice::VoiceChat::ResetStatics();
        Platform::Render::Shader::ResetRegistry();
        // The base scene was set up first and is taken down last, because the steps above still
        // work on top of it.
        ToolkitTestScene::TearDown();
    }

    // The HUD and (unless told otherwise) its binder on the fake match;
    // versus off, no local team.
    void MakeHud(bool withBinder = true) {
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("HudCanvas");
        // The canvas object is kept as the root, since the screen and the binder both sit beneath
        // it and go with it in TearDown.
        hudRoot = &canvas->GetGameObject();
        Platform::Engine::GameObject* root = GameHudScreen::Build(Canvas::RectTransform::Of(*hudRoot));
        screen = root->GetComponent<GameHudScreen>();
        // The screen and the binder receive the address of the same fixture member, so they see
        // the same characters. The member has to outlive both, which TearDown ensures by
        // destroying the HUD first.
        screen->SetLocalCharacters(&characters);
        if (!withBinder) {
            return;
        }
        binder = root->AddComponent<GameHudBinder>();
        binder->SetMatchSource(match);
        // Both callbacks read the fixture's fields when they are called, so a test may change
        // versus or localTeam after MakeHud.
        binder->SetVersusQuery([this] { return versus; });
        binder->SetLocalTeamResolver([this] { return localTeam; });
        binder->SetLocalCharacters(&characters);
        // This is null if UseRecipes has not run yet. UseRecipes sets the pointer again once a
        // binder exists, so the two calls may come in either order.
        binder->recipeBook = book.get();
    }

    void UseRecipes(const std::string& json) {
        auto parsed = Hobnook::Gameplay::Kitchen::RecipeBook::FromJson(json);
        // A failed ASSERT returns from this helper alone: the test is marked as failed, the
        // previous book stays in use and the caller carries on.
        ASSERT_TRUE(parsed.value.has_value());
        book = std::make_shared<Hobnook::Gameplay::Kitchen::RecipeBook>(std::move(*parsed.value));
        // Replacing book drops the fixture's hold on the old one, so the binder's raw pointer has
        // to be renewed along with it.
        if (binder != nullptr) {
            binder->recipeBook = book.get();
        }
    }

    std::shared_ptr<FakeMatchSource> match = std::make_shared<FakeMatchSource>();
    std::shared_ptr<Hobnook::Gameplay::Kitchen::RecipeBook> book;
    Hobnook::Gameplay::Player::LocalCharacterControl characters;
    bool versus = false;
    std::optional<TeamType> localTeam;
    Platform::Engine::GameObject* hudRoot = nullptr;
    GameHudScreen* screen = nullptr;
    GameHudBinder* binder = nullptr;
};

}  // namespace HN::UI::Screens::Testing
