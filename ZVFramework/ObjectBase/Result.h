#pragma once
// Result codes: signed 32-bit values in the Windows convention. Callers test the
// sign, never equality with 0.

#include <cstdint>

using ZVRESULT = std::int32_t;

inline constexpr ZVRESULT S_OK = 0;
inline constexpr ZVRESULT S_FALSE = 1;
inline constexpr ZVRESULT E_NOTIMPL = static_cast<ZVRESULT>(0x80004001u);
inline constexpr ZVRESULT E_FAIL = static_cast<ZVRESULT>(0x80004005u);
inline constexpr ZVRESULT E_OUTOFMEMORY = static_cast<ZVRESULT>(0x8007000Eu);
inline constexpr ZVRESULT E_INVALIDARG = static_cast<ZVRESULT>(0x80070057u);

namespace ZV
{

constexpr bool Succeeded(ZVRESULT code)
{
    return code >= 0;
}
constexpr bool Failed(ZVRESULT code)
{
    return code < 0;
}

} // namespace ZV
