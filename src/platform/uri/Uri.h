#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Uri {

// An absolute URI taken apart: scheme, host, port, path, query. Parsing is
// done by the same library the HTTP client uses, so both read a URL alike.
class Uri {
public:
    // Empty unless the text is an absolute URI with a scheme and a host.
    static std::optional<Uri> Parse(std::string_view text);
    // A "Location" (absolute, or relative to the base) resolved against the
    // base; empty when the result is not an absolute URI.
    static std::optional<Uri> Resolve(const Uri& base, std::string_view reference);

    // Lower-case, as "https".
    const std::string& Scheme() const { return _scheme; }
    // Lower-case; an IPv6 address without its brackets.
    const std::string& Host() const { return _host; }
    // The port the URI names, or the scheme's default (0 when unknown).
    int Port() const { return _port; }
    const std::string& Path() const { return _path; }
    // Without the "?"; empty when there is none.
    const std::string& Query() const { return _query; }
    // The normalised absolute text.
    const std::string& ToString() const { return _text; }
    // The text without query and fragment, safe for logs and messages:
    // presigned links and session tokens travel in the query.
    std::string ToStringWithoutQuery() const;

    // True for "localhost", 127.0.0.0/8 and ::1.
    bool IsLoopbackHost() const;

private:
    static std::optional<Uri> FromHandle(void* handle);

    std::string _scheme;
    std::string _host;
    int _port = 0;
    std::string _path;
    std::string _query;
    std::string _text;
};

// Removes the query of the URL (and of any text like it) wherever it shows
// up in a message, for error texts that came from a library.
std::string RemoveQueryFromText(std::string_view message, std::string_view url);

}  // namespace Platform::Uri
