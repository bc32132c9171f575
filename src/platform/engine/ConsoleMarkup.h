#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

// The log's colour markup ("<color=red>...</color>", "<color=#D26A00>...</color>") as a console
// shows it: ANSI colour codes on a terminal, the bare text elsewhere (a file, a pipe), so a
// line reads the same in both. Text outside well-formed tags passes unchanged. Pure.
class ConsoleMarkup {
public:
    static constexpr std::string_view Reset = "\x1b[0m";

    // The text with every colour tag turned into ANSI codes (ansi) or dropped (!ansi). An
    // unknown colour name keeps its text uncoloured; a tag that is not closed stays as written.
    static std::string Render(std::string_view text, bool ansi);
    // The ANSI code that starts the colour: a named one ("red", "cyan", ...) or "#rrggbb";
    // none for anything else.
    static std::optional<std::string> AnsiStart(std::string_view colour);
};

}  // namespace Platform::Engine
