#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Plumwise::Logging {

// The name a log prefix gives a class. It follows the runtime convention the kit's log readers
// know: the class's own name without its namespace, a class template with its arity
// ("RingBuffer`1"), and the fixed-width numbers and text by their runtime names ("Int32",
// "String").
class TypeName {
public:
    template <typename T>
    static TypeName Of() {
        using Plain = std::remove_cv_t<T>;
        if (const char* known = KnownName<Plain>()) {
            return TypeName(known, known);
        }
        return FromMangled(typeid(Plain).name());
    }

    // Builds a name from the compiler's mangled type name.
    static TypeName FromMangled(const char* mangledName);

    // The short form used in prefixes and messages.
    const std::string& Name() const { return _name; }
    // The namespace-qualified form, for messages that must tell like-named types apart.
    const std::string& FullName() const { return _fullName; }

    // "a::b::RingBuffer<int, x<y, z> >" gives "RingBuffer`2"; "a::Plain" gives "Plain".
    static std::string ShortName(std::string_view demangledName);

private:
    TypeName(std::string name, std::string fullName)
        : _name(std::move(name)), _fullName(std::move(fullName)) {}

    template <typename T>
    static const char* KnownName() {
        if constexpr (std::is_same_v<T, bool>) return "Boolean";
        else if constexpr (std::is_same_v<T, char>) return "Char";
        else if constexpr (std::is_same_v<T, std::int8_t>) return "SByte";
        else if constexpr (std::is_same_v<T, std::uint8_t>) return "Byte";
        else if constexpr (std::is_same_v<T, std::int16_t>) return "Int16";
        else if constexpr (std::is_same_v<T, std::uint16_t>) return "UInt16";
        else if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
        else if constexpr (std::is_same_v<T, std::uint32_t>) return "UInt32";
        else if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
        else if constexpr (std::is_same_v<T, std::uint64_t>) return "UInt64";
        else if constexpr (std::is_same_v<T, float>) return "Single";
        else if constexpr (std::is_same_v<T, double>) return "Double";
        else if constexpr (std::is_same_v<T, std::string>) return "String";
        else return nullptr;
    }

    std::string _name;
    std::string _fullName;
};

}  // namespace Plumwise::Logging
