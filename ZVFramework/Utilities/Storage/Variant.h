#pragma once
// The system's tagged value: a scalar (kinds 1 to 11), a borrowed byte range
// (12 writable, 13 read-only), or an owned payload (14 bytes, 15 UTF-8 text with its
// NUL, 16 a list of records). A plain value object, copied by value; not shared
// between threads while written.
//
// The list of records is byte-exact (little-endian, records back to back, no header):
//   size (int32, 12 + data length) | 1 (int32) | type code (int32) | data
// It is also the record format of program files and device value lists, so readers
// of it never trust the size fields: they count only whole records inside the payload.
//
// Floating-point values convert to integers by rounding half away from zero and
// truncating. A value the target cannot represent (NaN or out of range) gives the
// lowest value of the signed width (0x80000000 or 0x8000000000000000), as the
// processor's conversion does; ToUInt64 represents 2^63 up to below 2^64 exactly.

#include "ZVFramework/ObjectBase/Result.h"

#include <cstdint>

namespace ZV
{

namespace VariantDetail
{
// A double as float; beyond the float range it is an infinity of its sign.
float NarrowToFloat(double value);
} // namespace VariantDetail

class Variant
{
public:
    // Type codes.
    static constexpr std::int32_t kEmpty = 0;
    static constexpr std::int32_t kBool = 1;
    static constexpr std::int32_t kInt8 = 2;
    static constexpr std::int32_t kUInt8 = 3;
    static constexpr std::int32_t kInt16 = 4;
    static constexpr std::int32_t kUInt16 = 5;
    static constexpr std::int32_t kInt32 = 6;
    static constexpr std::int32_t kUInt32 = 7;
    static constexpr std::int32_t kFloat = 8;
    static constexpr std::int32_t kDouble = 9;
    static constexpr std::int32_t kInt64 = 10;
    static constexpr std::int32_t kUInt64 = 11;
    static constexpr std::int32_t kRange = 12;
    static constexpr std::int32_t kConstRange = 13;
    static constexpr std::int32_t kBytes = 14;
    static constexpr std::int32_t kText = 15;
    static constexpr std::int32_t kList = 16;

    // A record's header: size, format marker and type code.
    static constexpr std::uint32_t kRecordHeaderSize = 12;
    static constexpr std::int32_t kRecordMarker = 1;

    Variant() = default;
    Variant(const Variant& other) { *this = other; }
    // Copies kind and value; an owned payload is copied into a block of this variant's own.
    Variant& operator=(const Variant& other);
    virtual ~Variant();

    virtual bool ToBool() const;
    virtual std::int8_t ToInt8() const;
    virtual std::int16_t ToInt16() const;
    virtual std::int32_t ToInt32() const;
    virtual std::int64_t ToInt64() const;
    // ToInt8's bits.
    virtual std::uint8_t ToUInt8() const;
    virtual std::uint16_t ToUInt16() const;
    virtual std::uint32_t ToUInt32() const;
    virtual std::uint64_t ToUInt64() const;
    virtual float ToFloat() const;
    virtual double ToDouble() const;
    // The value's bytes: the scalar's 1, 2, 4 or 8 bytes, or the payload; null and 0 when empty.
    virtual const void* GetData(std::uint32_t& size) const;
    // As GetData, but null and 0 for kinds 0, 13 and 16.
    virtual void* GetWritableData(std::uint32_t& size);
    // The text of kind 15, else null.
    virtual const char* GetText() const;

    std::int32_t GetType() const { return mType; }
    // The payload's byte count (kinds 12 to 16), else 0.
    std::uint32_t GetLength() const { return mLength; }

    void Clear();
    // Each setter replaces the value and returns the resulting type code.
    // Scalars need their exact width; kinds 12 to 14 become an owned block (14); 16
    // copies the bytes unchecked; 15 reads a NUL-terminated text and ignores count.
    // Anything else leaves the variant empty and returns 0.
    std::int32_t Set(std::int32_t type, const void* source, std::uint32_t count);
    // An owned block; with no source it is zero-filled for the caller to write.
    std::int32_t SetBytes(const void* source, std::uint32_t count);
    std::int32_t SetString(const char* text);
    std::int32_t SetList(const Variant* items, std::uint32_t count);
    std::int32_t SetList(const Variant* const* items, std::uint32_t count);

    // The number of whole records of a list; 0 for any other kind.
    std::uint32_t GetListCount() const;
    // Clears out, then decodes record index into it: 0, or -1 when there is no such record.
    std::int32_t GetListItem(std::uint32_t index, Variant& out) const;

    // Writes value as one record; returns its size, or E_FAIL when it does not fit or
    // is a borrowed range without bytes.
    static std::int32_t WriteRecord(const Variant& value, void* destination, std::uint32_t capacity);
    // Decodes one record from available bytes; E_FAIL for a malformed or refused record.
    static ZVRESULT ReadRecord(Variant& out, const void* record, std::uint32_t available);

    bool operator==(const Variant& other) const;
    // Equal, or of the same type with the same value bytes: a NaN holds its own copy. Stores use this to
    // see that a value is already held.
    bool IsSameValue(const Variant& other) const;
    // The order that keeps parameter values sorted.
    bool operator<(const Variant& other) const;
    // True when a signed kind holds a value below zero.
    bool IsNegative() const;

protected:
    // Makes this variant borrow memory it does not own (kRange or kConstRange). Nothing
    // in the framework lends memory so; derived views may.
    void SetBorrowed(std::int32_t type, void* data, std::uint32_t length);
    // The allocation of owned payloads; a derived class may keep them elsewhere.
    virtual void* AllocateData(std::uint32_t count);
    virtual void FreeData(void* block);

private:
    template <class R>
    R IntegerAs() const;
    template <class F>
    F FloatingAs() const;
    template <class T>
    T Scalar() const;
    bool OwnsPayload() const { return mType > kConstRange; }
    bool InPayload(const void* pointer) const;
    // Replaces the value by an owned payload of count bytes copied from source.
    void SetPayload(std::int32_t type, const void* source, std::uint32_t count);
    std::int32_t SetText(const char* text, std::uint32_t length);
    template <class Item>
    std::int32_t PackList(const Item* items, std::uint32_t count);
    bool LessSameType(const Variant& other) const;
    bool LessMixedIntegers(const Variant& other) const;

    union
    {
        std::uint64_t mBits = 0;
        std::uint8_t* mPayload;
    };
    std::uint32_t mLength = 0;
    std::int32_t mType = kEmpty;
};

} // namespace ZV
