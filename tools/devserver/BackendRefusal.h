#pragma once

#include <exception>
#include <string>

namespace Hobnook::DevServer {

// An action refused with a code the game reads ("insufficient_funds",
// "token_not_correct", ...). Thrown inside an action, so its transaction
// rolls back; answered with the status and {"message": code}.
class BackendRefusal : public std::exception {
public:
    static constexpr const char* BadRequest = "bad_request";

    explicit BackendRefusal(std::string code, int status = 400) : _code(std::move(code)), _status(status) {}
    const char* what() const noexcept override { return _code.c_str(); }
    const std::string& Code() const { return _code; }
    int Status() const { return _status; }

private:
    std::string _code;
    int _status;
};

}  // namespace Hobnook::DevServer
