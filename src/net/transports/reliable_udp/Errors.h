#pragma once

#include <stdexcept>
#include <string>

namespace QuorvelSocket::Core {

// The library's contract errors. Each names the argument it refuses, so callers (and tests)
// can tell which one was wrong without parsing the text.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(const std::string& paramName, const std::string& message = {})
        : std::out_of_range(message.empty() ? "Specified argument was out of the range of valid "
                                              "values. (Parameter '" + paramName + "')"
                                            : message),
          _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// A reliable send refused because too many reliable messages of that peer wait for
// acknowledgement; the same message may be sent again later.
class BackpressureError : public InvalidOperationError {
public:
    using InvalidOperationError::InvalidOperationError;
};

// An operation on an object that was disposed.
class ObjectDisposedError : public std::logic_error {
public:
    explicit ObjectDisposedError(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object.\nObject name: '" + objectName + "'.") {}
};

}  // namespace QuorvelSocket::Core
