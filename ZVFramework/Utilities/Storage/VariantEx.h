#pragma once
// A variant whose owned payload lives in a shared reference-counted buffer, so that a
// value's bytes can be handed on as a buffer, and which reads a UTF-8 text (kind 15)
// as the number or flag it spells. Copies allocate through their own buffer. Not shared
// between threads while written; its buffer is shared only through its reference count.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"
#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Variant.h"

#include <cstdint>

namespace ZV
{

class VariantEx : public Variant, public IStringable
{
public:
    VariantEx() = default;
    // Assigned here rather than by the base's copy, so that this class's buffer holds the copy.
    VariantEx(const VariantEx& other) : Variant(), IStringable() { Variant::operator=(other); }
    explicit VariantEx(const Variant& other) { Variant::operator=(other); }
    VariantEx& operator=(const VariantEx& other)
    {
        Variant::operator=(other);
        return *this;
    }
    VariantEx& operator=(const Variant& other)
    {
        Variant::operator=(other);
        return *this;
    }
    ~VariantEx() override;

    // A text is true when it reads "true" in any capitalisation.
    bool ToBool() const override;
    std::int8_t ToInt8() const override;
    std::int16_t ToInt16() const override;
    std::int32_t ToInt32() const override;
    std::int64_t ToInt64() const override;
    std::uint16_t ToUInt16() const override;
    std::uint32_t ToUInt32() const override;
    std::uint64_t ToUInt64() const override;
    float ToFloat() const override;
    double ToDouble() const override;

    // The buffer holding a block of bytes or a text; other kinds raise a runtime error.
    const ConstRCPtr<LIBuffer>& GetBuffer() const;

    // The value as text: decimal for integers, fixed with six decimals for floating point,
    // hexadecimal for 64-bit unsigned values and for the payload kinds' value bytes.
    String ToString() const override;

protected:
    void* AllocateData(std::uint32_t count) override;
    void FreeData(void* block) override;

private:
    bool IsText() const { return GetType() == kText; }

    ConstRCPtr<LIBuffer> mBuffer;
};

} // namespace ZV
