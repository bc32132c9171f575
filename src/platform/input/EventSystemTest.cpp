#include "platform/input/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Platform::Input {
namespace {

using Platform::Engine::GameObject;

class TextField : public Platform::Engine::Component {};

class EventSystemTest : public ::testing::Test {
protected:
    ~EventSystemTest() override { EventSystem::ClearRaycasters(); }
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
};

TEST_F(EventSystemTest, PresenceCountsInactiveAndEnsureCreatesOne) {
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EventSystem* created = EventSystem::EnsureExists();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "EventSystem");
    created->GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Current(), created);
    EXPECT_EQ(EventSystem::EnsureExists(), created);
}

TEST_F(EventSystemTest, SelectedObjectFindsTextFieldOnItOrAParent) {
    EventSystem* events = EventSystem::EnsureExists();
    GameObject* field = GameObject::Create("ChatField");
    field->AddComponent<TextField>();
    GameObject* caret = GameObject::Create("Caret", &field->GetTransform());
    GameObject* button = GameObject::Create("Send");

    struct Case {
        GameObject* selected;
        bool hasField;
    };
    const Case cases[] = {{nullptr, false}, {field, true}, {caret, true}, {button, false}};
    for (const Case& c : cases) {
        events->SetSelectedObject(c.selected);
        EXPECT_EQ(events->SelectedHas<TextField>(), c.hasField) << (c.selected ? c.selected->Name() : "none");
    }
    events->SetSelectedObject(field);
    Platform::Engine::Object::DestroyImmediate(field);
    EXPECT_EQ(events->SelectedObject(), nullptr) << "a destroyed selection reads as none";
}

TEST_F(EventSystemTest, RaycastAllMergesHitsTopFirst) {
    EventSystem* events = EventSystem::EnsureExists();
    GameObject* background = GameObject::Create("Background");
    GameObject* stick = GameObject::Create("Stick");
    GameObject* popup = GameObject::Create("Popup");
    GameObject* popupButton = GameObject::Create("PopupButton");
    EventSystem::AddRaycaster([&](Platform::Engine::Vector2 point) {
        std::vector<UiRaycastHit> hits;
        if (point.x < 100) {
            hits.push_back({background, 0, 0});
            hits.push_back({stick, 0, 3});
        }
        return hits;
    });
    const auto popupCaster = EventSystem::AddRaycaster([&](Platform::Engine::Vector2) {
        return std::vector<UiRaycastHit>{{popup, 100, 0}, {popupButton, 100, 1}, {nullptr, 500, 0}};
    });
    EventSystem::AddRaycaster([](Platform::Engine::Vector2) -> std::vector<UiRaycastHit> {
        throw std::runtime_error("canvas gone");
    });

    Platform::Engine::LogCapture log;
    const auto hits = events->RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].gameObject, popupButton);
    EXPECT_EQ(hits[1].gameObject, popup);
    EXPECT_EQ(hits[2].gameObject, stick);
    EXPECT_EQ(hits[3].gameObject, background);
    EXPECT_TRUE(log.Contains("UI raycaster failed: canvas gone", Platform::Engine::LogLevel::Error));

    EventSystem::RemoveRaycaster(popupCaster);
    EXPECT_EQ(events->RaycastAll({50, 50}).front().gameObject, stick);
    EXPECT_TRUE(events->RaycastAll({500, 50}).empty());
}

}  // namespace
}  // namespace Platform::Input
