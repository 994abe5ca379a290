#include "ZVFramework/Utilities/Storage/Variant.h"

#include "ZVFramework/ObjectBase/Exception.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace ZV
{

static_assert(std::endian::native == std::endian::little,
              "scalar bytes are stored and encoded little-endian");

namespace
{

constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

bool IsScalar(std::int32_t type)
{
    return type >= Variant::kBool && type <= Variant::kUInt64;
}

bool IsFloating(std::int32_t type)
{
    return type == Variant::kFloat || type == Variant::kDouble;
}

std::uint32_t ScalarWidth(std::int32_t type)
{
    if (type >= Variant::kBool && type <= Variant::kUInt8)
        return 1;
    if (type <= Variant::kUInt16)
        return 2;
    if (type <= Variant::kFloat)
        return 4;
    return 8;
}

std::int32_t Load32(const std::uint8_t* at)
{
    return static_cast<std::int32_t>(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                                     std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24);
}

void Store32(std::uint8_t* at, std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <class F>
F RoundHalfAway(F value)
{
    return value >= 0 ? value + F(0.5) : value - F(0.5);
}

// Truncations toward zero; what the width cannot hold (NaN included) gives its lowest value.
std::int32_t TruncateToInt32(double value)
{
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<std::int32_t>(value)
                                                         : std::numeric_limits<std::int32_t>::min();
}

template <class F>
std::int64_t TruncateToInt64(F value)
{
    return value >= F(-kTwo63) && value < F(kTwo63) ? static_cast<std::int64_t>(value)
                                                    : std::numeric_limits<std::int64_t>::min();
}

template <class F>
std::uint64_t TruncateToUInt64(F value)
{
    if (value >= F(kTwo63) && value < F(kTwo64))
        return static_cast<std::uint64_t>(value);
    return static_cast<std::uint64_t>(TruncateToInt64(value));
}

// The 8- to 32-bit readers round in double precision; the 64-bit ones in the source's own.
template <class R, class F>
R Rounded(F value)
{
    if constexpr (std::is_same_v<R, std::int64_t>)
        return TruncateToInt64(RoundHalfAway(value));
    else if constexpr (std::is_same_v<R, std::uint64_t>)
        return TruncateToUInt64(RoundHalfAway(value));
    else if constexpr (std::is_same_v<R, std::uint32_t>)
        return static_cast<R>(TruncateToInt64(RoundHalfAway(double(value))));
    else
        return static_cast<R>(TruncateToInt32(RoundHalfAway(double(value))));
}

struct Bytes
{
    const std::uint8_t* data;
    std::uint32_t size;
};

// What a record carries for a value; a null pointer carries nothing.
Bytes DataOf(const Variant& value)
{
    std::uint32_t size = 0;
    auto* data = static_cast<const std::uint8_t*>(value.GetData(size));
    return {data, data ? size : 0};
}

bool IsBorrowed(std::int32_t type)
{
    return type == Variant::kRange || type == Variant::kConstRange;
}

void EncodeRecord(std::uint8_t* at, std::int32_t type, Bytes data)
{
    Store32(at, static_cast<std::int32_t>(Variant::kRecordHeaderSize + data.size));
    Store32(at + 4, Variant::kRecordMarker);
    Store32(at + 8, type);
    if (data.size != 0)
        std::memcpy(at + Variant::kRecordHeaderSize, data.data, data.size);
}

std::uint32_t RecordSizeOf(Bytes data)
{
    if (data.size > std::uint32_t(std::numeric_limits<std::int32_t>::max()) - Variant::kRecordHeaderSize)
        RaiseBadAlloc();
    return Variant::kRecordHeaderSize + data.size;
}

// The size of the whole record at offset, or 0 when none lies there: a size field below
// the header or one that runs past the payload ends the list.
std::uint32_t WholeRecordAt(const std::uint8_t* payload, std::uint32_t length, std::uint32_t offset)
{
    if (!payload || length - offset < Variant::kRecordHeaderSize)
        return 0;
    std::int32_t size = Load32(payload + offset);
    if (size < std::int32_t(Variant::kRecordHeaderSize) || std::uint32_t(size) > length - offset)
        return 0;
    return std::uint32_t(size);
}

// Shorter first, then the first differing byte as Char.
template <class Char>
bool LessBytes(Bytes left, Bytes right)
{
    if (left.size != right.size)
        return left.size < right.size;
    for (std::uint32_t i = 0; i < left.size; ++i)
        if (left.data[i] != right.data[i])
            return Char(left.data[i]) < Char(right.data[i]);
    return false;
}

const Variant& Item(const Variant* items, std::uint32_t i)
{
    return items[i];
}

const Variant& Item(const Variant* const* items, std::uint32_t i)
{
    static const Variant empty{};
    return items[i] ? *items[i] : empty;
}

} // namespace

float VariantDetail::NarrowToFloat(double value)
{
    if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<float>(value);
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

Variant& Variant::operator=(const Variant& other)
{
    if (this == &other)
        return *this;
    if (!other.OwnsPayload())
    {
        Clear();
        mBits = other.mBits;
        mLength = other.mLength;
        mType = other.mType;
        return *this;
    }
    SetPayload(other.mType, other.mPayload, other.mLength);
    return *this;
}

Variant::~Variant()
{
    Clear();
}

template <class T>
T Variant::Scalar() const
{
    T value;
    std::memcpy(&value, &mBits, sizeof value);
    return value;
}

template <class R>
R Variant::IntegerAs() const
{
    switch (mType)
    {
    case kBool:
        return sizeof(R) == 1 ? R(Scalar<std::uint8_t>() != 0) : R(Scalar<std::uint8_t>());
    case kInt8:
        // A 16-bit unsigned reading zero-extends the byte: -1 gives 255.
        if constexpr (std::is_same_v<R, std::uint16_t>)
            return R(Scalar<std::uint8_t>());
        else
            return R(Scalar<std::int8_t>());
    case kInt16:
        return R(Scalar<std::int16_t>());
    case kInt32:
        return R(Scalar<std::int32_t>());
    case kUInt8:
    case kUInt16:
    case kUInt32:
    case kInt64:
    case kUInt64:
        return R(mBits);
    case kFloat:
        return Rounded<R>(Scalar<float>());
    case kDouble:
        return Rounded<R>(Scalar<double>());
    case kRange:
    case kConstRange:
    case kBytes:
    {
        // A shorter payload gives its bytes zero-extended.
        R value = 0;
        if (mPayload)
            std::memcpy(&value, mPayload, std::min<std::uint32_t>(sizeof(R), mLength));
        return value;
    }
    case kText:
        return R(mLength != 0 ? mLength - 1 : 0);
    default:
        return 0;
    }
}

template <class F>
F Variant::FloatingAs() const
{
    switch (mType)
    {
    case kBool:
        return F(Scalar<std::uint8_t>());
    case kInt8:
        return F(Scalar<std::int8_t>());
    case kInt16:
        return F(Scalar<std::int16_t>());
    case kInt32:
        return F(Scalar<std::int32_t>());
    case kInt64:
        return F(Scalar<std::int64_t>());
    case kUInt8:
    case kUInt16:
    case kUInt32:
    case kUInt64:
        return F(mBits);
    case kFloat:
        return F(Scalar<float>());
    case kDouble:
        if constexpr (std::is_same_v<F, float>)
            return VariantDetail::NarrowToFloat(Scalar<double>());
        else
            return Scalar<double>();
    case kRange:
    case kConstRange:
    case kBytes:
    case kText:
        if constexpr (std::is_same_v<F, float>)
            return F(ToInt32());
        else
            return F(ToInt64());
    default:
        return 0;
    }
}

bool Variant::ToBool() const
{
    switch (mType)
    {
    case kFloat:
        return Scalar<float>() != 0;
    case kDouble:
        return Scalar<double>() != 0;
    case kRange:
    case kConstRange:
        return mPayload != nullptr;
    case kBytes:
    case kList:
        return mLength != 0;
    case kText:
        return mLength > 1;
    default:
        return IsScalar(mType) && mBits != 0;
    }
}

std::int8_t Variant::ToInt8() const
{
    return IntegerAs<std::int8_t>();
}

std::int16_t Variant::ToInt16() const
{
    return IntegerAs<std::int16_t>();
}

std::int32_t Variant::ToInt32() const
{
    return IntegerAs<std::int32_t>();
}

std::int64_t Variant::ToInt64() const
{
    return IntegerAs<std::int64_t>();
}

std::uint8_t Variant::ToUInt8() const
{
    return static_cast<std::uint8_t>(ToInt8());
}

std::uint16_t Variant::ToUInt16() const
{
    return IntegerAs<std::uint16_t>();
}

std::uint32_t Variant::ToUInt32() const
{
    return IntegerAs<std::uint32_t>();
}

std::uint64_t Variant::ToUInt64() const
{
    return IntegerAs<std::uint64_t>();
}

float Variant::ToFloat() const
{
    return FloatingAs<float>();
}

double Variant::ToDouble() const
{
    return FloatingAs<double>();
}

const void* Variant::GetData(std::uint32_t& size) const
{
    if (IsScalar(mType))
    {
        size = ScalarWidth(mType);
        return &mBits;
    }
    if (mType >= kRange && mType <= kList)
    {
        size = mLength;
        return mPayload;
    }
    size = 0;
    return nullptr;
}

void* Variant::GetWritableData(std::uint32_t& size)
{
    if (mType == kEmpty || mType == kConstRange || mType == kList)
    {
        size = 0;
        return nullptr;
    }
    return const_cast<void*>(GetData(size));
}

const char* Variant::GetText() const
{
    return mType == kText ? reinterpret_cast<const char*>(mPayload) : nullptr;
}

void Variant::Clear()
{
    if (OwnsPayload() && mPayload)
        FreeData(mPayload);
    mBits = 0;
    mLength = 0;
    mType = kEmpty;
}

bool Variant::InPayload(const void* pointer) const
{
    if (!OwnsPayload() || !mPayload || !pointer)
        return false;
    auto* byte = static_cast<const std::uint8_t*>(pointer);
    return !std::less<const std::uint8_t*>()(byte, mPayload) &&
           std::less<const std::uint8_t*>()(byte, mPayload + mLength);
}

void Variant::SetPayload(std::int32_t type, const void* source, std::uint32_t count)
{
    if (count != 0 && InPayload(source))
    {
        // The source would be freed with the payload it lies in.
        auto* bytes = static_cast<const std::uint8_t*>(source);
        std::vector<std::uint8_t> staged(bytes, bytes + count);
        SetPayload(type, staged.data(), count);
        return;
    }
    Clear();
    if (count == 0)
    {
        mType = type;
        return;
    }
    void* block = AllocateData(count);
    if (!block)
        return;
    if (source)
        std::memcpy(block, source, count);
    else
        std::memset(block, 0, count);
    mPayload = static_cast<std::uint8_t*>(block);
    mLength = count;
    mType = type;
}

void Variant::SetBorrowed(std::int32_t type, void* data, std::uint32_t length)
{
    Clear();
    if (!IsBorrowed(type))
        return;
    mPayload = static_cast<std::uint8_t*>(data);
    mLength = length;
    mType = type;
}

std::int32_t Variant::Set(std::int32_t type, const void* source, std::uint32_t count)
{
    if (IsScalar(type))
    {
        if (!source || count != ScalarWidth(type))
        {
            Clear();
            return kEmpty;
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, source, count);
        Clear();
        mBits = bits;
        mType = type;
        return type;
    }
    switch (type)
    {
    case kRange:
    case kConstRange:
    case kBytes:
        return SetBytes(source, count);
    case kText:
        return SetString(static_cast<const char*>(source));
    case kList:
        SetPayload(kList, source, count);
        return mType;
    default:
        Clear();
        return kEmpty;
    }
}

std::int32_t Variant::SetBytes(const void* source, std::uint32_t count)
{
    SetPayload(kBytes, source, count);
    return mType;
}

std::int32_t Variant::SetString(const char* text)
{
    if (!text)
        text = "";
    std::size_t length = std::strlen(text);
    if (length >= std::numeric_limits<std::uint32_t>::max())
        RaiseBadAlloc();
    return SetText(text, static_cast<std::uint32_t>(length));
}

std::int32_t Variant::SetText(const char* text, std::uint32_t length)
{
    std::string staged;
    if (length != 0 && InPayload(text))
        text = staged.assign(text, length).c_str();
    SetPayload(kText, nullptr, length + 1);
    if (mType == kText && length != 0)
        std::memcpy(mPayload, text, length);
    return mType;
}

template <class Items>
std::int32_t Variant::PackList(const Items* items, std::uint32_t count)
{
    // Packed apart first: an item may be this variant or lie in its payload.
    std::vector<std::uint8_t> packed;
    for (std::uint32_t i = 0; items && i < count; ++i)
    {
        const Variant& item = Item(items, i);
        Bytes data = DataOf(item);
        std::size_t offset = packed.size();
        packed.resize(offset + RecordSizeOf(data));
        EncodeRecord(packed.data() + offset, item.mType, data);
    }
    if (packed.size() > std::numeric_limits<std::uint32_t>::max())
        RaiseBadAlloc();
    SetPayload(kList, packed.data(), static_cast<std::uint32_t>(packed.size()));
    return mType;
}

std::int32_t Variant::SetList(const Variant* items, std::uint32_t count)
{
    return PackList(items, count);
}

std::int32_t Variant::SetList(const Variant* const* items, std::uint32_t count)
{
    return PackList(items, count);
}

std::uint32_t Variant::GetListCount() const
{
    if (mType != kList)
        return 0;
    std::uint32_t count = 0;
    for (std::uint32_t offset = 0, size; (size = WholeRecordAt(mPayload, mLength, offset)) != 0;
         offset += size)
        ++count;
    return count;
}

std::int32_t Variant::GetListItem(std::uint32_t index, Variant& out) const
{
    if (&out == this)
    {
        Variant list(*this);
        return list.GetListItem(index, out);
    }
    out.Clear();
    if (mType != kList)
        return -1;
    std::uint32_t offset = 0;
    for (std::uint32_t i = 0;; ++i)
    {
        std::uint32_t size = WholeRecordAt(mPayload, mLength, offset);
        if (size == 0)
            return -1;
        if (i == index)
            break;
        offset += size;
    }
    ReadRecord(out, mPayload + offset, mLength - offset);
    return 0;
}

std::int32_t Variant::WriteRecord(const Variant& value, void* destination, std::uint32_t capacity)
{
    Bytes data = DataOf(value);
    if (!destination || (IsBorrowed(value.mType) && data.size == 0))
        return E_FAIL;
    std::uint32_t size = RecordSizeOf(data);
    if (capacity < size)
        return E_FAIL;
    EncodeRecord(static_cast<std::uint8_t*>(destination), value.mType, data);
    return static_cast<std::int32_t>(size);
}

ZVRESULT Variant::ReadRecord(Variant& out, const void* record, std::uint32_t available)
{
    if (!record || available < kRecordHeaderSize)
        return E_FAIL;
    auto* bytes = static_cast<const std::uint8_t*>(record);
    std::int32_t size = Load32(bytes);
    std::int32_t type = Load32(bytes + 8);
    if (size < std::int32_t(kRecordHeaderSize) || std::uint32_t(size) > available ||
        Load32(bytes + 4) != kRecordMarker || type < kEmpty || type > kList)
        return E_FAIL;

    std::uint32_t length = std::uint32_t(size) - kRecordHeaderSize;
    const std::uint8_t* data = bytes + kRecordHeaderSize;
    if (length == 0)
    {
        // What the writer writes for an empty value: nothing, the empty list, an empty byte block.
        if (type != kEmpty && type != kList && type != kBytes)
            return E_FAIL;
        out.SetPayload(type, nullptr, 0);
        return S_OK;
    }
    if (type == kEmpty)
        return E_FAIL;
    std::int32_t result;
    if (type == kText)
    {
        // The text ends at its first NUL or, without one, at the end of the record.
        auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, length));
        result = out.SetText(reinterpret_cast<const char*>(data), end ? std::uint32_t(end - data) : length);
    }
    else
    {
        result = out.Set(type, data, length);
    }
    return result == type ? S_OK : E_FAIL;
}

bool Variant::operator==(const Variant& other) const
{
    if (mType != other.mType)
        return false;
    switch (mType)
    {
    case kEmpty:
        return true;
    case kFloat:
        return Scalar<float>() == other.Scalar<float>();
    case kDouble:
        return Scalar<double>() == other.Scalar<double>();
    case kRange:
    case kConstRange:
        return mPayload == other.mPayload && mLength == other.mLength;
    case kBytes:
    case kText:
    case kList:
        return mLength == other.mLength &&
               (mLength == 0 || std::memcmp(mPayload, other.mPayload, mLength) == 0);
    default:
        // The unused value bytes are zero, so the whole 8 bytes compare the scalar.
        return IsScalar(mType) && mBits == other.mBits;
    }
}

bool Variant::IsSameValue(const Variant& other) const
{
    return *this == other || (mType == other.mType && IsScalar(mType) && mBits == other.mBits);
}

bool Variant::IsNegative() const
{
    switch (mType)
    {
    case kInt8:
        return Scalar<std::int8_t>() < 0;
    case kInt16:
        return Scalar<std::int16_t>() < 0;
    case kInt32:
        return Scalar<std::int32_t>() < 0;
    case kInt64:
        return Scalar<std::int64_t>() < 0;
    case kFloat:
        return Scalar<float>() < 0;
    case kDouble:
        return Scalar<double>() < 0;
    default:
        return false;
    }
}

bool Variant::operator<(const Variant& other) const
{
    if (mType == other.mType)
        return LessSameType(other);
    if (mType == kEmpty || other.mType == kEmpty)
        return mType < other.mType;
    if (mType <= kDouble && other.mType <= kDouble)
        return FloatingAs<double>() < other.FloatingAs<double>();
    if (mType > kUInt64 || other.mType > kUInt64)
    {
        // A scalar side takes all 8 of its value bytes.
        auto bytesOf = [](const Variant& v) {
            return IsScalar(v.mType) ? Bytes{reinterpret_cast<const std::uint8_t*>(&v.mBits), 8} : DataOf(v);
        };
        return LessBytes<std::uint8_t>(bytesOf(*this), bytesOf(other));
    }
    return LessMixedIntegers(other);
}

bool Variant::LessSameType(const Variant& other) const
{
    switch (mType)
    {
    case kEmpty:
        return false;
    case kBool:
    case kUInt8:
    case kUInt16:
    case kUInt32:
    case kUInt64:
        return mBits < other.mBits;
    case kInt8:
    case kInt16:
    case kInt32:
    case kInt64:
        return IntegerAs<std::int64_t>() < other.IntegerAs<std::int64_t>();
    case kFloat:
    case kDouble:
        return FloatingAs<double>() < other.FloatingAs<double>();
    case kRange:
    case kConstRange:
        // Lengths first, so that the order is strict; addresses only break ties.
        if (mLength != other.mLength)
            return mLength < other.mLength;
        return std::less<const std::uint8_t*>()(mPayload, other.mPayload);
    case kBytes:
        return LessBytes<std::uint8_t>(DataOf(*this), DataOf(other));
    case kText:
        return LessBytes<signed char>(DataOf(*this), DataOf(other));
    case kList:
    {
        std::uint32_t leftCount = GetListCount();
        std::uint32_t rightCount = other.GetListCount();
        Variant left;
        Variant right;
        for (std::uint32_t i = 0; i < std::min(leftCount, rightCount); ++i)
        {
            GetListItem(i, left);
            other.GetListItem(i, right);
            if (!(left == right))
                return left < right;
        }
        return leftCount < rightCount;
    }
    default:
        return true;
    }
}

// Kinds 1 to 11 of which at least one is a 64-bit integer: signs first, then the
// 64-bit readings, so that large integers keep their precision against floats.
bool Variant::LessMixedIntegers(const Variant& other) const
{
    bool leftNegative = IsNegative();
    if (leftNegative != other.IsNegative())
        return leftNegative;
    auto compareAs64 = [&](bool negative)
    {
        return negative ? IntegerAs<std::int64_t>() < other.IntegerAs<std::int64_t>()
                        : IntegerAs<std::uint64_t>() < other.IntegerAs<std::uint64_t>();
    };
    if (IsFloating(mType))
    {
        double value = FloatingAs<double>();
        if (value < 0)
            return value < -kTwo63 || compareAs64(true);
        if (value > kTwo64)
            return false;
        return compareAs64(false);
    }
    if (IsFloating(other.mType))
    {
        double value = other.FloatingAs<double>();
        if (value < 0)
            return value >= -kTwo63 && compareAs64(true);
        if (value > kTwo64)
            return true;
        return compareAs64(false);
    }
    return FloatingAs<double>() < other.FloatingAs<double>();
}

void* Variant::AllocateData(std::uint32_t count)
{
    return new std::uint8_t[count];
}

void Variant::FreeData(void* block)
{
    delete[] static_cast<std::uint8_t*>(block);
}

} // namespace ZV
