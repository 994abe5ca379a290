#pragma once
// Notification parameters that name an item by index: LIndexedDataParam with
// an optional data object, LIndexedDataWithValueParam adding a value (a check
// box's 1.0 or 0.0 at the time). Filled at construction, read only afterwards.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LIndexedDataParam : public virtual LRefCountedObject
{
public:
    LIndexedDataParam(const ConstRCPtr<LRefCountedObject>& data, std::int32_t index)
        : mData(data), mIndex(index)
    {
    }

    const ConstRCPtr<LRefCountedObject>& GetData() const { return mData; }
    std::int32_t GetIndex() const { return mIndex; }

    // "LIndexedDataParam: Index = 3, Data = " and the data's text, if any.
    String ToString() const override;

private:
    ConstRCPtr<LRefCountedObject> mData;
    std::int32_t mIndex;
};

class LIndexedDataWithValueParam final : public LIndexedDataParam
{
public:
    LIndexedDataWithValueParam(const ConstRCPtr<LRefCountedObject>& data, std::int32_t index, double value)
        : LIndexedDataParam(data, index), mValue(value)
    {
    }

    double GetValue() const { return mValue; }

    // The base's text, then " Value = " and the value with six decimals.
    String ToString() const override;

private:
    double mValue;
};

} // namespace ZV
