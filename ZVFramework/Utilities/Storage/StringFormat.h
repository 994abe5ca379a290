#pragma once
// The printf engine behind String::Format, written for UTF-16 with the Windows
// wide conventions: %s is a wide text, %S a narrow (UTF-8) one, %c a wide
// character (%hc a narrow one); "h" is 16 bits, "l" and "I32" are 32 bits, "ll"
// and "I64" 64 bits. Conversions: d i u x X o c s S f e E g G and %%. Numbers are
// written without the process locale. The arguments arrive as typed FormatArg
// values, so a text prints by the width it really has, and a missing or
// mismatched argument prints as 0 or "(null)" instead of reading foreign memory.
// The result has no length limit. Pure functions, any thread.

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace ZV
{

struct FormatArg
{
    enum class Kind
    {
        Integer,
        Floating,
        WideText,
        NarrowText
    };

    Kind kind = Kind::Integer;
    // Integers keep their bits sign-extended to 64; the length prefix picks how many count.
    std::uint64_t bits = 0;
    double floating = 0;
    const char16_t* wide = nullptr;
    const char* narrow = nullptr;
};

template <class T>
FormatArg MakeFormatArg(const T& value)
{
    using Kind = FormatArg::Kind;
    if constexpr (std::is_enum_v<T>)
        return MakeFormatArg(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return {Kind::Integer, static_cast<std::uint64_t>(static_cast<std::int64_t>(value))};
    else if constexpr (std::is_integral_v<T>)
        return {Kind::Integer, static_cast<std::uint64_t>(value)};
    else if constexpr (std::is_floating_point_v<T>)
        return {Kind::Floating, 0, static_cast<double>(value)};
    else if constexpr (std::is_convertible_v<T, const char16_t*>)
        return {Kind::WideText, 0, 0, static_cast<const char16_t*>(value)};
    else if constexpr (std::is_convertible_v<T, const char*>)
        return {Kind::NarrowText, 0, 0, nullptr, static_cast<const char*>(value)};
    else if constexpr (requires { value.GetString(); })
        return MakeFormatArg(value.GetString());
    else
        static_assert(sizeof(T) == 0, "Format takes numbers, enumerations, texts and strings");
}

std::u16string FormatText(const char16_t* format, std::span<const FormatArg> args);

} // namespace ZV
