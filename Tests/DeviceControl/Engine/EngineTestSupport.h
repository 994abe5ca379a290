#pragma once
// Byte helpers for variants and the error text of a call, shared by the model's tests.

#include "ZVFramework/Utilities/Storage/Variant.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace EngineTest
{

using Bytes = std::vector<std::uint8_t>;

inline ZV::Variant Block(const Bytes& bytes)
{
    ZV::Variant value;
    value.SetBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return value;
}

inline ZV::Variant Int32(std::int32_t number)
{
    ZV::Variant value;
    value.Set(ZV::Variant::kInt32, &number, sizeof number);
    return value;
}

inline ZV::Variant Text(const char* text)
{
    ZV::Variant value;
    value.SetString(text);
    return value;
}

inline Bytes PayloadOf(const ZV::Variant& value)
{
    std::uint32_t size = 0;
    auto data = static_cast<const std::uint8_t*>(value.GetData(size));
    return data ? Bytes(data, data + size) : Bytes{};
}

// The text of the exception that call raises; empty when it raises none.
template <class Call>
std::string ErrorOf(Call call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return {};
}

} // namespace EngineTest
