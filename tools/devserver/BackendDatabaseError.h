#pragma once

#include <exception>
#include <string>

namespace Hobnook::DevServer {

// A failure of the backend database itself (not a refusal of an action).
class BackendDatabaseError : public std::exception {
public:
    explicit BackendDatabaseError(std::string what) : _what(std::move(what)) {}
    const char* what() const noexcept override { return _what.c_str(); }

private:
    std::string _what;
};

}  // namespace Hobnook::DevServer
