/*
 * Holds the emote table and looks an emote up by id, for its sheet path, or by key, for its id.
 */
#include "gameplay/player/emotes/EmoteCatalog.h"

namespace Hobnook::Gameplay::Emotes {

// Built on the first call and shared from then on. Get() indexes the array by id, so each entry's
// Id must equal its position. A row fewer than Count still compiles and leaves a default entry
// with Id 0 at the end.
const std::array<EmoteDef, EmoteCatalog::Count>& EmoteCatalog::All() {
    static const std::array<EmoteDef, Count> all = {{
        {0, "hurry", "Nhanh lên!", "Giục đồng đội khi đơn sắp hết giờ"},
        {1, "need_plate", "Cần đĩa!", "Xin đĩa sạch để lên món"},
        {2, "fire", "Cháy rồi!", "Báo bếp đang cháy / món bị khét"},
        {3, "help", "Cứu với!", "Cần đồng đội hỗ trợ ngay"},
        {4, "throw_me", "Ném cho tôi!", "Xin đồng đội ném nguyên liệu qua"},
        {5, "good_job", "Giỏi lắm!", "Khen đồng đội sau pha giao món đẹp"},
        {6, "sorry", "Xin lỗi", "Xin lỗi sau khi làm hỏng món"},
        {7, "laugh", "Haha!", "Cười khi có pha hài hước"},
        {8, "gg", "GG!", "Ăn mừng khi hết trận / giao món hoàn hảo"},
    }};
    return all;
}

std::string EmoteCatalog::ResourcePath(int id) {
    return IsValid(id) ? std::string(ResourceRoot) + Get(id).Key : std::string();
}

int EmoteCatalog::IndexOf(const std::string& key) {
    for (const EmoteDef& emote : All()) {
        if (emote.Key == key) {
            return emote.Id;
        }
    }
    return -1;
}

}  // namespace Hobnook::Gameplay::Emotes
