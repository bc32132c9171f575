/*
 * Works out an id for this running copy of the game and the file suffix made from it. Process
 * facts come from Configure or, on first need, from the engine, and sit in one shared state behind
 * a mutex. Id hands them to Resolve, which prefers the command line switch over the virtual player
 * folder and passes the text through Sanitize; the result is cached until Configure or
 * ResetStatics drops it.
 */
#include "save/LocalInstance.h"

#include <locale.h>
#include <clocale>
#include <cwctype>
#include <mutex>
#include <optional>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/CommandLine.h"
#include "save/InvariantInteger.h"
#include "save/Utf8Text.h"

namespace Hobnook::Save {

namespace {

struct InstanceState {
    std::mutex mutex;
    // The engine's command line and resource folder unless configured.
    bool configured = false;
    std::vector<std::string> arguments;
    std::string appDataPath;
    // An empty optional means not resolved yet; an empty string is a resolved answer of no id and
    // is not worked out again.
    std::optional<std::string> id;
};

// The caller must hold the state's mutex. Facts already configured or taken earlier are left
// alone.
void TakeProcessFactsFromEngine(InstanceState& state) {
    if (state.configured) {
        return;
    }
    state.arguments = Platform::Engine::CommandLine::Arguments();
    state.appDataPath = Platform::Engine::ApplicationPaths::ResourcePath();
    state.configured = true;
}

InstanceState& State() {
    static InstanceState state;
    return state;
}

std::string WithForwardSlashes(std::string_view path) {
    std::string normalized(path);
    for (char& c : normalized) {
        if (c == '\\') {
            c = '/';
        }
    }
    return normalized;
}

// The letter-or-digit test of every script needs the Unicode character
// classes, which the C library has in its UTF-8 locale. Without that locale
// only ASCII letters and digits are kept.
bool IsLetterOrDigit(char32_t codePoint) {
    if (codePoint < 0x80) {
        return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z') ||
               (codePoint >= '0' && codePoint <= '9');
    }
    // Characters beyond the basic plane are two UTF-16 halves, neither of
    // which counts as a letter: ids have always been checked that way.
    if (codePoint > 0xFFFF || codePoint == Utf8Text::ReplacementCharacter) {
        return false;
    }
    // Created once and kept for the run. Passing it to iswalnum_l leaves the process-wide locale
    // untouched.
    static const locale_t unicodeLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (unicodeLocale == static_cast<locale_t>(0)) {
        return false;
    }
    return iswalnum_l(static_cast<wint_t>(codePoint), unicodeLocale) != 0;
}

}  // namespace

void LocalInstance::Configure(std::vector<std::string> arguments, std::string appDataPath) {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    state.arguments = std::move(arguments);
    state.appDataPath = std::move(appDataPath);
    state.configured = true;
    // The cached id belongs to the old facts; without this Id would keep returning it.
    state.id.reset();
}

void LocalInstance::ResetStatics() {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    state.configured = false;
    state.arguments.clear();
    state.appDataPath.clear();
    state.id.reset();
}

std::string LocalInstance::Id() {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.id) {
        TakeProcessFactsFromEngine(state);
        state.id = Resolve(state.arguments, state.appDataPath);
    }
    return *state.id;
}

bool LocalInstance::IsVirtualPlayer() {
    InstanceState& state = State();
    std::lock_guard lock(state.mutex);
    TakeProcessFactsFromEngine(state);
    return IsVirtualPlayerPath(state.appDataPath);
}

std::string LocalInstance::FileSuffix() {
    // Id takes the lock itself, and the mutex is not recursive, so this method must not hold it.
    return SuffixFor(Id());
}

std::string LocalInstance::Resolve(const std::vector<std::string>& arguments, std::string_view appDataPath) {
    for (const std::string& argument : arguments) {
        if (!argument.starts_with(InstanceArgPrefix)) {
            continue;
        }
        const std::string_view rest =
            InvariantInteger::Trim(std::string_view(argument).substr(InstanceArgPrefix.size()));
        // A blank switch is passed over and the next one tried. A non-blank one ends the search
        // even if Sanitize leaves nothing: "-hnInstance=?!/" gives an empty id without looking at
        // the folder.
        if (!rest.empty()) {
            return Sanitize(rest);
        }
    }

    const std::string path = WithForwardSlashes(appDataPath);
    const std::size_t segment = path.find(VirtualPlayerSegment);
    if (segment == std::string::npos) {
        return {};
    }
    std::string_view player = std::string_view(path).substr(segment + VirtualPlayerSegment.size());
    const std::size_t slash = player.find('/');
    // With "/proj/Library/VP//x" the remainder is "/x" and the slash is at 0; cutting there would
    // give an empty id, so the text is kept whole and Sanitize reduces it to "x".
    if (slash != std::string_view::npos && slash > 0) {
        player = player.substr(0, slash);
    }
    return Sanitize(player);
}

bool LocalInstance::IsVirtualPlayerPath(std::string_view appDataPath) {
    return WithForwardSlashes(appDataPath).find(VirtualPlayerSegment) != std::string::npos;
}

std::string LocalInstance::SuffixFor(std::string_view id) {
    return id.empty() ? std::string() : "_" + std::string(id);
}

std::string LocalInstance::Sanitize(std::string_view text) {
    std::string kept;
    for (const char32_t codePoint : Utf8Text::DecodeLenient(text)) {
        if (codePoint == '_' || codePoint == '-' || IsLetterOrDigit(codePoint)) {
            Utf8Text::AppendCodePoint(kept, codePoint);
        }
    }
    return kept;
}

}  // namespace Hobnook::Save
