#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// The record that carries a user map across scene loads: which flow is under
// way (playing a user map, or creating, editing or previewing one in the
// editor), the map's identity and JSON with its content hash, the room's
// requirement, the editor session to return to after a test play, and the
// gate that holds a custom-map match until its layout is built.
// Strings are never absent (absent inputs are stored empty) and no operation
// fails: one that does not apply to the current flow does nothing.
// Main thread only.
class MapFlowSession {
public:
    enum class Intent : std::int32_t {
        None = 0,
        CustomMapRun = 1,
        EditorCreateNew = 2,
        EditorEditExisting = 3,
        EditorPreviewExisting = 4,
    };

    // The preview picture, owned by this record while stored. The game
    // installs a releaser that destroys it (deferred to the end of the frame
    // while the game runs); without one the reference is simply dropped.
    using PreviewTextureHandle = std::shared_ptr<void>;
    using TextureReleaser = std::function<void(const PreviewTextureHandle&)>;
    static void SetTextureReleaser(TextureReleaser releaser);

    // State, read-only outside the operations below.
    static Intent CurrentIntent();
    static std::int32_t SessionId();
    static const std::string& MapId();
    static const std::string& JsonUrl();
    static const std::string& MapName();
    static const std::string& CreatorName();
    static const std::string& SourceJson();
    static const PreviewTextureHandle& PreviewTexture();
    static const std::string& DraftId();
    static const std::string& ContentHash();
    static const std::string& RequiredContentHash();
    static const std::string& RequiredMapId();
    static Intent ReturnEditorIntent();
    static const std::string& ReturnDraftId();
    static const std::string& ReturnMapId();
    static const std::string& ReturnMapName();
    static const std::string& ReturnSourceJson();
    static bool UgcLayoutReady();

    static bool IsCustomMapContext();
    static bool IsEditorSession();
    static bool IsEditorCreateSession();
    static bool IsEditorEditSession();
    static bool IsEditorPreviewSession();
    static bool HasReturnEditorSession();
    static bool HasSourceJson();
    static bool RequiresUgcLayoutGate();
    static bool HasPeerAgreementRequirement();

    // Flow starts; each takes the next session id.
    static void BeginEditorCreateNew();
    static void BeginEditorEditExisting(std::string_view mapId, std::string_view mapJson,
                                        std::string_view draftId, std::string_view mapName);
    static void BeginEditorPreviewExisting(std::string_view mapId, std::string_view mapJson,
                                           std::string_view mapName);
    static void PrepareCustomMapRun(std::string_view mapId, std::string_view jsonUrl, std::string_view name,
                                    std::string_view creator);
    static void PrepareTestPlayFromEditor(std::string_view mapJson, std::string_view draftId,
                                          std::string_view mapId, std::string_view mapName);
    static void RestoreEditorAfterTestPlay();

    // Changes within a flow.
    static void SetCustomMapSourceJson(std::string_view mapJson);
    static void SetSourceJson(std::string_view mapJson);
    static void SetCustomMapPreview(PreviewTextureHandle texture);
    static void SetMapName(std::string_view name);
    static const std::string& PeekSourceJson();
    static std::string ConsumeSourceJson();
    static void BeginUgcLayoutGate();
    static void MarkUgcLayoutReady();
    static void SetPeerAgreementRequirement(std::string_view mapId, std::string_view contentHash);
    static void ClearPeerAgreementRequirement();
    static bool PeerAgreementSatisfied();

    // Endings.
    static void ClearAll();
    static void ClearReturnEditor();
    static void ClearCustomMapState();
    static void ClearEditorSession();
    static void ReleasePreviewTexture();
    static void ResetStatics();

    static std::string_view GetIntentName();
    static std::string_view IntentEnumName(Intent intent);
    static std::string GetSnapshot();
    static void LogState(std::string_view context);

private:
    static void StartNewSession(Intent intent);
    static void SetJsonAndHash(std::string_view mapJson);
};

}  // namespace Hobnook::Gameplay::Maps
