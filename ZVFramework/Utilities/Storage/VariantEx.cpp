#include "ZVFramework/Utilities/Storage/VariantEx.h"

#include "ZVFramework/ObjectBase/Exception.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <cstring>
#include <limits>

namespace ZV
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A 64-bit integer read as the run-time library's narrow reader does: leading blanks,
// an optional sign and decimal digits; an overflow gives the nearest limit.
std::int64_t ReadInt64(const char* text)
{
    while (IsSpace(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    // Accumulated toward the sign's side, so the lowest value needs no special case.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        int digit = *text - '0';
        if (negative ? value < (kMin + digit) / 10 : value > (kMax - digit) / 10)
            return negative ? kMin : kMax;
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}

} // namespace

VariantEx::~VariantEx()
{
    Clear();
}

bool VariantEx::ToBool() const
{
    return IsText() ? ToString().ToLower() == "true" : Variant::ToBool();
}

std::int8_t VariantEx::ToInt8() const
{
    return IsText() ? static_cast<std::int8_t>(ToString().ToInt()) : Variant::ToInt8();
}

std::int16_t VariantEx::ToInt16() const
{
    return IsText() ? static_cast<std::int16_t>(ToString().ToInt()) : Variant::ToInt16();
}

std::int32_t VariantEx::ToInt32() const
{
    return IsText() ? ToString().ToInt() : Variant::ToInt32();
}

std::int64_t VariantEx::ToInt64() const
{
    return IsText() ? ReadInt64(ToString().ToNarrow().GetString()) : Variant::ToInt64();
}

std::uint16_t VariantEx::ToUInt16() const
{
    return IsText() ? static_cast<std::uint16_t>(ToString().ToInt()) : Variant::ToUInt16();
}

std::uint32_t VariantEx::ToUInt32() const
{
    return IsText() ? static_cast<std::uint32_t>(ToInt64()) : Variant::ToUInt32();
}

std::uint64_t VariantEx::ToUInt64() const
{
    return IsText() ? static_cast<std::uint64_t>(ToInt64()) : Variant::ToUInt64();
}

float VariantEx::ToFloat() const
{
    return IsText() ? VariantDetail::NarrowToFloat(ToString().ToDouble()) : Variant::ToFloat();
}

double VariantEx::ToDouble() const
{
    return IsText() ? ToString().ToDouble() : Variant::ToDouble();
}

const ConstRCPtr<LIBuffer>& VariantEx::GetBuffer() const
{
    if (GetType() != kBytes && GetType() != kText)
        Raise<std::runtime_error>({"ZV::VariantEx::GetBuffer", "Utilities\\Storage\\VariantEx", 420});
    return mBuffer;
}

String VariantEx::ToString() const
{
    switch (GetType())
    {
    case kEmpty:
        return String();
    case kBool:
        return String(Variant::ToBool() ? u"true" : u"false");
    case kInt8:
    case kInt16:
    case kInt32:
        return String::Format(u"%I32d", Variant::ToInt32());
    case kUInt8:
    case kUInt16:
    case kUInt32:
        return String::Format(u"%I32u", Variant::ToUInt32());
    case kFloat:
        return String::Format(u"%f", Variant::ToDouble());
    case kDouble:
        return String::Format(u"%lf", Variant::ToDouble());
    case kInt64:
        return String::Format(u"%I64d", Variant::ToInt64());
    case kUInt64:
        return String::Format(u"%I64X", Variant::ToUInt64());
    case kText:
    {
        // Up to the first NUL, and never past the payload, whatever was written into it.
        const char* text = GetText();
        return ConvertFromUtf8(text, static_cast<int>(strnlen(text, GetLength())));
    }
    default:
    {
        // The payload kinds show their value bytes: the payload's address.
        std::uint32_t size = 0;
        return String::Format(u"%I64X", reinterpret_cast<std::uintptr_t>(GetData(size)));
    }
    }
}

void* VariantEx::AllocateData(std::uint32_t count)
{
    RCPtr<LIBuffer> buffer = LStringBuffer::Create(count, 0, false);
    mBuffer = buffer;
    return buffer->GetData();
}

void VariantEx::FreeData(void*)
{
    mBuffer = nullptr;
}

} // namespace ZV
