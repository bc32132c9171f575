#pragma once

#include <exception>
#include <string>

namespace Hobnook::Save::Migration {

// Names an error the way the import's log lines and retry reasons show it.
class ExceptionText {
public:
    // The readable type name, e.g. "std::runtime_error".
    static std::string TypeName(const std::exception& error);
    // "type: message".
    static std::string Describe(const std::exception& error);
};

}  // namespace Hobnook::Save::Migration
