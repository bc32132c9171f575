#pragma once

// A UI test world for the collection popups: the economy screens' world
// (toolkit runtime, profile and backend client over an HTTP fake answering by
// action name, recorded toasts, a manual task scheduler) with the collection
// popups registered by name and recorded analytics.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "telemetry/AnalyticsRecorder.h"
#include "ui/screens/collection/CollectionScreens.h"
#include "ui/screens/shop/ShopTestWorld.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens::Testing {

class CollectionTestScene : public ShopTestWorld {
protected:
    void SetUp() override {
        ShopTestWorld::SetUp();
        CollectionScreens::ResetStatics();
        CollectionScreens::RegisterBuilders();
        // Popups clamp to their canvas: it takes the screen's size first.
        UIManager::Instance().PopupRoot();
        Platform::UI::Canvas::Canvas::ForceUpdateCanvases();
    }

    void TearDown() override {
        DestroyManager();
        Frame(0.05f);
        scheduler.RunUntilIdle();
        CollectionScreens::ResetStatics();
        ShopTestWorld::TearDown();
    }

    // Built by name and pushed, as the main menu's button does.
    template <typename T>
    T* OpenByName(const std::string& key) {
        UIManager& manager = UIManager::Instance();
        const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
        const auto found = builders.find(key);
        EXPECT_NE(found, builders.end()) << key << " is not registered";
        if (found == builders.end()) {
            return nullptr;
        }
        auto* popup = found->second(*manager.PopupRoot())->template GetComponent<T>();
        manager.PushPopup(popup, 0);
        Settle();
        return popup;
    }

    template <typename T>
    int LiveCount() const {
        return static_cast<int>(runtime.FindObjectsOfType<T>(true).size());
    }

    Hobnook::Telemetry::AnalyticsRecorder analytics;
};

}  // namespace HN::UI::Screens::Testing
