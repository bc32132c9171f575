#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Config {

// One ad-skin progress row as the backend reports it: the skin "<character>.<skin>" (as in
// "duck.chef"), the ads watched towards it, the ads it needs, and whether it is owned. The
// constructor keeps the row consistent whatever the server sent: at least one ad is needed
// (5 when the server says fewer than 1), progress stays within 0 … required, and an owned skin
// shows full progress.
class AdsSkinRow {
public:
    static constexpr std::int32_t DefaultRequired = 5;

    AdsSkinRow() : AdsSkinRow("", 0, DefaultRequired, false) {}
    AdsSkinRow(std::string id, std::int32_t progress, std::int32_t required, bool owned);

    const std::string& Id() const { return _id; }
    std::int32_t Progress() const { return _progress; }
    std::int32_t Required() const { return _required; }
    bool Owned() const { return _owned; }

    bool operator==(const AdsSkinRow& other) const = default;

private:
    std::string _id;
    std::int32_t _progress = 0;
    std::int32_t _required = DefaultRequired;
    bool _owned = false;
};

}  // namespace Hobnook::Config
