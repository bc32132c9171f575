/*
 * Turns an exception into log text by demangling its runtime type name and joining it to the
 * message.
 */
#include "save/migration/ExceptionText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Hobnook::Save::Migration {

std::string ExceptionText::TypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // A name that cannot be demangled is returned as it is.
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangled);
}

std::string ExceptionText::Describe(const std::exception& error) {
    return TypeName(error) + ": " + error.what();
}

}  // namespace Hobnook::Save::Migration
