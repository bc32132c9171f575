// Every text frame of the push socket comes from the network. Whatever the frame, handling it
// never throws, never stores an empty uid in the social cache, and an invite it shows has a room
// and a sender name of at most 12 characters and "…".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "backend/LambdaServerConnect.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/ServerPushMessage.h"
#include "backend/SocialData.h"
#include "backend/TextRules.h"
#include "platform/engine/Log.h"

namespace {

using Hobnook::Backend::LambdaServerConnect;
using Hobnook::Backend::RoomInvitePresenter;
using Hobnook::Backend::ServerPushMessage;
using Hobnook::Backend::SocialData;
using Hobnook::Backend::TextRules;
using Hobnook::Fuzz::Check;


void Presents(const std::string& roomId, const std::string& mode, const std::string& senderName,
              const std::string&) {
    Check(!roomId.empty(), "a shown invite has a room");
    Check(!mode.empty(), "a shown invite has a mode");
    Check(TextRules::Utf16Length(senderName) <= 13, "a shown sender name is at most 12 characters and the ellipsis");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::Engine::Log::SetQuiet(true);
    const std::string frame(reinterpret_cast<const char*>(data), size);
    SocialData::ResetStatics();
    RoomInvitePresenter::ResetStatics();
    RoomInvitePresenter::AcquireMainMenu(RoomInvitePresenter::Callback::ForFunction(&Presents));
    LambdaServerConnect::SetSceneNameSource([] { return std::string("MainMenu"); });
    LambdaServerConnect::SetToastHook([](const std::string& text, float) {
        Check(!text.empty(), "a toast has a text");
    });

    LambdaServerConnect& client = LambdaServerConnect::EnsureInstance();
    try {
        client.HandleServerMessage(frame);
    } catch (...) {
        Check(false, "handling a frame never throws");
    }
    for (const std::string& friendUid : SocialData::Friends()) {
        Check(!friendUid.empty(), "no empty friend uid");
    }
    Check(!SocialData::OtherRequests().contains(""), "no empty request uid");

    if (const auto invite = ServerPushMessage::TryExtractLobbyRoomInvite(frame)) {
        Check(invite->Payload.IsValid(), "an extracted lobby invite is valid");
        Check(invite->SenderUid == TextRules::Trim(invite->SenderUid), "the sender uid is trimmed");
    }
    return 0;
}
