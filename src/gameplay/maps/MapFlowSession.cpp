/*
 * Keeps one process-wide record of the current map flow and moves it between editing, previewing
 * and playing. A flow start takes a new session id and fills the identity fields; later calls add
 * JSON, a preview picture or a peer requirement. A test play first copies the editor's identity
 * into the return fields, and ending the run either restores that editor or clears the record.
 * Peer requirements are dropped by run starts, so they have to be set after the start.
 */
#include "gameplay/maps/MapFlowSession.h"

#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {

namespace {

// The return fields count as set while returnEditorIntent is not None; the strings beside it may
// be empty even then. The layout flag starts true, so nothing is held back until a run closes the
// gate.
struct FlowState {
    MapFlowSession::Intent currentIntent = MapFlowSession::Intent::None;
    std::int32_t sessionId = 0;
    std::int32_t nextSessionId = 1;
    std::string mapId;
    std::string jsonUrl;
    std::string mapName;
    std::string creatorName;
    std::string sourceJson;
    MapFlowSession::PreviewTextureHandle previewTexture;
    std::string draftId;
    std::string contentHash;
    std::string requiredContentHash;
    std::string requiredMapId;
    MapFlowSession::Intent returnEditorIntent = MapFlowSession::Intent::None;
    std::string returnDraftId;
    std::string returnMapId;
    std::string returnMapName;
    std::string returnSourceJson;
    bool ugcLayoutReady = true;
    MapFlowSession::TextureReleaser releaser;
};

// The record is built on first use, which makes it usable whatever the order in which other static
// objects are initialised.
FlowState& State() {
    static FlowState state;
    return state;
}

bool IsEditorIntent(MapFlowSession::Intent intent) {
    return intent == MapFlowSession::Intent::EditorCreateNew ||
           intent == MapFlowSession::Intent::EditorEditExisting ||
           intent == MapFlowSession::Intent::EditorPreviewExisting;
}

std::string Trimmed(std::string_view text) {
    return std::string(MapText::Trim(text));
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void MapFlowSession::SetTextureReleaser(TextureReleaser releaser) {
    State().releaser = std::move(releaser);
}

MapFlowSession::Intent MapFlowSession::CurrentIntent() {
    return State().currentIntent;
}
std::int32_t MapFlowSession::SessionId() {
    return State().sessionId;
}
// The string getters return references into the record, so the text changes with the next flow
// start or clear. Copy it if it must outlive that.
const std::string& MapFlowSession::MapId() {
    return State().mapId;
}
const std::string& MapFlowSession::JsonUrl() {
    return State().jsonUrl;
}
const std::string& MapFlowSession::MapName() {
    return State().mapName;
}
const std::string& MapFlowSession::CreatorName() {
    return State().creatorName;
}
const std::string& MapFlowSession::SourceJson() {
    return State().sourceJson;
}
const MapFlowSession::PreviewTextureHandle& MapFlowSession::PreviewTexture() {
    return State().previewTexture;
}
const std::string& MapFlowSession::DraftId() {
    return State().draftId;
}
const std::string& MapFlowSession::ContentHash() {
    return State().contentHash;
}
const std::string& MapFlowSession::RequiredContentHash() {
    return State().requiredContentHash;
}
const std::string& MapFlowSession::RequiredMapId() {
    return State().requiredMapId;
}
MapFlowSession::Intent MapFlowSession::ReturnEditorIntent() {
    return State().returnEditorIntent;
}
const std::string& MapFlowSession::ReturnDraftId() {
    return State().returnDraftId;
}
const std::string& MapFlowSession::ReturnMapId() {
    return State().returnMapId;
}
const std::string& MapFlowSession::ReturnMapName() {
    return State().returnMapName;
}
const std::string& MapFlowSession::ReturnSourceJson() {
    return State().returnSourceJson;
}
bool MapFlowSession::UgcLayoutReady() {
    return State().ugcLayoutReady;
}

bool MapFlowSession::IsCustomMapContext() {
    return State().currentIntent == Intent::CustomMapRun;
}

bool MapFlowSession::IsEditorSession() {
    return IsEditorIntent(State().currentIntent);
}

bool MapFlowSession::IsEditorCreateSession() {
    return State().currentIntent == Intent::EditorCreateNew;
}

// Stricter than IsEditorSession: an edit flow with neither a map id nor a draft id does not count
// here, though it still counts as an editor session.
bool MapFlowSession::IsEditorEditSession() {
    const FlowState& s = State();
    return s.currentIntent == Intent::EditorEditExisting && (!s.mapId.empty() || !s.draftId.empty());
}

bool MapFlowSession::IsEditorPreviewSession() {
    return State().currentIntent == Intent::EditorPreviewExisting;
}

bool MapFlowSession::HasReturnEditorSession() {
    return State().returnEditorIntent != Intent::None;
}

// JSON made of white space counts as none here, while the snapshot's hasJson tests for an empty
// string.
bool MapFlowSession::HasSourceJson() {
    return !MapText::IsBlank(State().sourceJson);
}

bool MapFlowSession::RequiresUgcLayoutGate() {
    return State().currentIntent == Intent::CustomMapRun && !State().ugcLayoutReady;
}

bool MapFlowSession::HasPeerAgreementRequirement() {
    return !State().requiredMapId.empty() || !State().requiredContentHash.empty();
}

// The first flow after a reset gets id 1, so id 0 means that no flow has started since. Fields
// other than the id and the intent keep their values, and callers have to clear or overwrite them.
void MapFlowSession::StartNewSession(Intent intent) {
    FlowState& s = State();
    s.sessionId = s.nextSessionId++;
    s.currentIntent = intent;
}

// Stores text and hash together so that they describe the same map. The hash is taken over the
// text as given, without trimming.
void MapFlowSession::SetJsonAndHash(std::string_view mapJson) {
    State().sourceJson = std::string(mapJson);
    State().contentHash = UgcPeerMapAgreement::ComputeContentHash(mapJson);
}

void MapFlowSession::BeginEditorCreateNew() {
    ClearAll();
    StartNewSession(Intent::EditorCreateNew);
}

// The JSON is stored without a hash, so ContentHash stays empty until one of the JSON setters
// runs. ClearAll comes before the copies, so the arguments must not be views of this record's own
// strings.
void MapFlowSession::BeginEditorEditExisting(std::string_view mapId, std::string_view mapJson,
                                             std::string_view draftId, std::string_view mapName) {
    ClearAll();
    StartNewSession(Intent::EditorEditExisting);
    FlowState& s = State();
    s.mapId = Trimmed(mapId);
    s.draftId = Trimmed(draftId);
    s.sourceJson = std::string(mapJson);
    s.mapName = std::string(mapName);
}

void MapFlowSession::BeginEditorPreviewExisting(std::string_view mapId, std::string_view mapJson,
                                                std::string_view mapName) {
    ClearAll();
    StartNewSession(Intent::EditorPreviewExisting);
    FlowState& s = State();
    s.mapId = Trimmed(mapId);
    s.sourceJson = std::string(mapJson);
    s.mapName = std::string(mapName);
}

// Clearing the return fields first makes this a plain run: when it ends, ClearCustomMapState finds
// no editor to go back to. The JSON and hash of the previous map are emptied because the new map's
// text arrives later through a setter.
void MapFlowSession::PrepareCustomMapRun(std::string_view mapId, std::string_view jsonUrl,
                                         std::string_view name, std::string_view creator) {
    ClearReturnEditor();
    ReleasePreviewTexture();
    ClearPeerAgreementRequirement();
    StartNewSession(Intent::CustomMapRun);
    FlowState& s = State();
    s.mapId = Trimmed(mapId);
    s.jsonUrl = Trimmed(jsonUrl);
    s.mapName = std::string(name);
    s.creatorName = std::string(creator);
    s.sourceJson.clear();
    s.contentHash.clear();
    s.draftId.clear();
    s.ugcLayoutReady = false;
}

void MapFlowSession::PrepareTestPlayFromEditor(std::string_view mapJson, std::string_view draftId,
                                               std::string_view mapId, std::string_view mapName) {
    FlowState& s = State();
    // Read before StartNewSession overwrites the intent. A test play started outside an editor
    // flow returns to editing an existing map.
    s.returnEditorIntent = IsEditorIntent(s.currentIntent) ? s.currentIntent : Intent::EditorEditExisting;
    // An empty argument means keep what the record has: with draft "d1" stored and "" passed, the
    // return draft is "d1".
    s.returnDraftId = draftId.empty() ? s.draftId : std::string(draftId);
    s.returnMapId = mapId.empty() ? s.mapId : std::string(mapId);
    s.returnMapName = mapName.empty() ? s.mapName : std::string(mapName);
    s.returnSourceJson = std::string(mapJson);

    StartNewSession(Intent::CustomMapRun);
    // The run plays the same text that was just saved for the return, so edits made before the
    // test play survive it.
    SetJsonAndHash(mapJson);
    s.mapId = s.returnMapId;
    s.draftId = s.returnDraftId;
    s.mapName = s.returnMapName;
    s.jsonUrl.clear();
    s.creatorName = "local";

    ReleasePreviewTexture();
    ClearPeerAgreementRequirement();
    s.ugcLayoutReady = false;
}

void MapFlowSession::RestoreEditorAfterTestPlay() {
    if (!HasReturnEditorSession()) {
        return;
    }
    FlowState& s = State();
    // Copies are taken because ClearReturnEditor empties the fields. Clearing them also makes a
    // second restore do nothing.
    const Intent intent = s.returnEditorIntent;
    const std::string draftId = s.returnDraftId;
    const std::string mapId = s.returnMapId;
    const std::string mapName = s.returnMapName;
    const std::string json = s.returnSourceJson;
    ClearReturnEditor();

    StartNewSession(intent);
    s.draftId = draftId;
    s.mapId = mapId;
    s.mapName = mapName;
    SetJsonAndHash(json);
    s.jsonUrl.clear();
    s.creatorName.clear();
    ReleasePreviewTexture();
    ClearPeerAgreementRequirement();
    s.ugcLayoutReady = true;
}

void MapFlowSession::SetCustomMapSourceJson(std::string_view mapJson) {
    // Without a flow, storing JSON turns the record into a run, but it takes no new session id and
    // leaves the layout gate as it was. An editor flow keeps its intent.
    if (State().currentIntent == Intent::None) {
        State().currentIntent = Intent::CustomMapRun;
    }
    SetJsonAndHash(mapJson);
}

void MapFlowSession::SetSourceJson(std::string_view mapJson) {
    SetJsonAndHash(mapJson);
}

void MapFlowSession::SetCustomMapPreview(PreviewTextureHandle texture) {
    FlowState& s = State();
    if (s.currentIntent == Intent::None) {
        s.currentIntent = Intent::CustomMapRun;
    }
    // Storing the same handle again must not release it, since it stays in use. A null handle
    // releases the old picture and leaves none.
    if (s.previewTexture && s.previewTexture != texture) {
        ReleasePreviewTexture();
    }
    s.previewTexture = std::move(texture);
}

void MapFlowSession::SetMapName(std::string_view name) {
    State().mapName = std::string(name);
}

const std::string& MapFlowSession::PeekSourceJson() {
    return State().sourceJson;
}

std::string MapFlowSession::ConsumeSourceJson() {
    // The text is moved out, then cleared because a moved-from string has no specified value. The
    // content hash stays, so peers can still be compared after the JSON is consumed.
    std::string json = std::move(State().sourceJson);
    State().sourceJson.clear();
    return json;
}

void MapFlowSession::BeginUgcLayoutGate() {
    // Outside a run the flag stays as it is, so an editor flow cannot be left waiting for a
    // layout.
    if (State().currentIntent == Intent::CustomMapRun) {
        State().ugcLayoutReady = false;
    }
}

void MapFlowSession::MarkUgcLayoutReady() {
    State().ugcLayoutReady = true;
}

void MapFlowSession::SetPeerAgreementRequirement(std::string_view mapId, std::string_view contentHash) {
    State().requiredMapId = Trimmed(mapId);
    State().requiredContentHash = Trimmed(contentHash);
}

void MapFlowSession::ClearPeerAgreementRequirement() {
    State().requiredMapId.clear();
    State().requiredContentHash.clear();
}

bool MapFlowSession::PeerAgreementSatisfied() {
    const FlowState& s = State();
    return UgcPeerMapAgreement::CanReleaseSpawn(true, s.mapId, s.contentHash, s.requiredMapId,
                                                s.requiredContentHash);
}

// Session numbering and the installed releaser survive, so the next flow gets an id that differs
// from those before it.
void MapFlowSession::ClearAll() {
    ReleasePreviewTexture();
    FlowState& s = State();
    s.currentIntent = Intent::None;
    s.mapId.clear();
    s.jsonUrl.clear();
    s.mapName.clear();
    s.creatorName.clear();
    s.sourceJson.clear();
    s.contentHash.clear();
    s.draftId.clear();
    s.ugcLayoutReady = true;
    ClearPeerAgreementRequirement();
    ClearReturnEditor();
}

void MapFlowSession::ClearReturnEditor() {
    FlowState& s = State();
    s.returnEditorIntent = Intent::None;
    s.returnDraftId.clear();
    s.returnMapId.clear();
    s.returnMapName.clear();
    s.returnSourceJson.clear();
}

void MapFlowSession::ClearCustomMapState() {
    // Editor flows are left untouched. A run started from the editor goes back there under a new
    // session id; another run ends with an empty record.
    if (State().currentIntent != Intent::CustomMapRun) {
        return;
    }
    if (HasReturnEditorSession()) {
        RestoreEditorAfterTestPlay();
    } else {
        ClearAll();
    }
}

void MapFlowSession::ClearEditorSession() {
    if (IsEditorSession()) {
        ClearAll();
    }
}

void MapFlowSession::ReleasePreviewTexture() {
    FlowState& s = State();
    if (!s.previewTexture) {
        return;
    }
    // The record is emptied before the releaser runs, so a releaser that calls back in finds no
    // picture and cannot release it twice. Without a releaser the local handle drops the reference
    // on return.
    PreviewTextureHandle texture = std::move(s.previewTexture);
    s.previewTexture.reset();
    if (s.releaser) {
        s.releaser(texture);
    }
}

// Unlike ClearAll this restarts the numbering at 1, so ids from before the reset can occur again.
void MapFlowSession::ResetStatics() {
    ClearAll();
    State().sessionId = 0;
    State().nextSessionId = 1;
}

std::string_view MapFlowSession::GetIntentName() {
    switch (State().currentIntent) {
        case Intent::CustomMapRun:
            return "CUSTOM_MAP_RUN";
        case Intent::EditorCreateNew:
            return "EDITOR_CREATE_NEW";
        case Intent::EditorEditExisting:
            return "EDITOR_EDIT_EXISTING";
        case Intent::EditorPreviewExisting:
            return "EDITOR_PREVIEW_EXISTING";
        default:
            return "NONE";
    }
}

std::string_view MapFlowSession::IntentEnumName(Intent intent) {
    switch (intent) {
        case Intent::None:
            return "None";
        case Intent::CustomMapRun:
            return "CustomMapRun";
        case Intent::EditorCreateNew:
            return "EditorCreateNew";
        case Intent::EditorEditExisting:
            return "EditorEditExisting";
        case Intent::EditorPreviewExisting:
            return "EditorPreviewExisting";
    }
    // Reached for a number outside the enum; leaving out a default case lets compilers warn when a
    // new intent is not listed.
    return "None";
}

std::string MapFlowSession::GetSnapshot() {
    const FlowState& s = State();
    std::string snapshot;
    snapshot.append("session=").append(std::to_string(s.sessionId));
    snapshot.append(" intent=").append(GetIntentName());
    snapshot.append(" mapId=").append(s.mapId);
    snapshot.append(" draftId=").append(s.draftId).append(" ");
    snapshot.append("hasJson=").append(TrueFalse(!s.sourceJson.empty()));
    snapshot.append(" name=").append(s.mapName).append(" ");
    snapshot.append("hash=").append(s.contentHash);
    snapshot.append(" reqHash=").append(s.requiredContentHash).append(" ");
    snapshot.append("ugcReady=").append(TrueFalse(s.ugcLayoutReady));
    snapshot.append(" returnEdit=").append(IntentEnumName(s.returnEditorIntent));
    return snapshot;
}

void MapFlowSession::LogState(std::string_view context) {
    std::string line = "[MapFlowSession] ";
    line.append(context).append(": ").append(GetSnapshot());
    Platform::Engine::Log::Info(line);
}

}  // namespace Hobnook::Gameplay::Maps
