#include "ZVFramework/Controls/IndexedDataParam.h"

namespace ZV
{

String LIndexedDataParam::ToString() const
{
    String text = String::Format(u"LIndexedDataParam: Index = %d, Data = ", mIndex);
    if (mData)
        text += mData->ToString();
    return text;
}

String LIndexedDataWithValueParam::ToString() const
{
    return LIndexedDataParam::ToString() + String::Format(u" Value = %lf", mValue);
}

} // namespace ZV
