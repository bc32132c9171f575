#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/screens/social/PopupStatusLine.h"
#include "ui/toolkit/ToolkitPopupPanel.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Label;
class TextField;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

class ToolkitPersonItem;

// Searches players by user name (template "FindFriends") and lists them as
// ToolkitPersonItem rows with an add button where a request may be sent.
// The player's own name is refused without a request, whatever its case or
// blanks; the own account among the results is skipped. One search at a
// time; a reply after the popup went, or after a newer search, is dropped.
//
//   auto* popup = FindFriendPopup::Build(parent)->GetComponent<FindFriendPopup>();
//   UIManager::Instance().PushPopup(popup, 0);
class FindFriendPopup : public ToolkitPopupPanel {
public:
    static constexpr const char* TemplateName = "FindFriends";
    static constexpr float InfoToastSeconds = 2.0f;
    static constexpr float FailureToastSeconds = 2.5f;

    Platform::UI::Document::TextField* TextField = nullptr;
    Platform::UI::Document::Button* SearchButton = nullptr;
    Platform::UI::Document::Element* ResultsContent = nullptr;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();

    // The signed-in uid (backend client, else the saved id); empty when none.
    static std::string ResolveSelfUid();
    static std::string ResolveSelfUsername();

    // Starts a search of the input's text; not awaited.
    void Search();
    ToolkitPersonItem* AddResultItem(const std::string& userName, bool canSendRequest);
    std::vector<ToolkitPersonItem*> Rows() const;
    std::string StatusText() const;
    bool SearchInFlight() const { return _searchInFlight; }

    void OnDestroy() override;

private:
    static Platform::Async::Task<void> SearchAsync(Platform::Engine::Handle<FindFriendPopup> self);
    void ClearResults();
    void SetStatus(const std::string& text);
    void EndSearch();

    PopupStatusLine _status;
    std::int32_t _searchGen = 0;
    bool _searchInFlight = false;
};

}  // namespace HN::UI::Screens
