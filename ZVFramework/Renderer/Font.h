#pragma once
// A font as the renderers need it: face name, size in points at 96 dots per inch
// (a size s covers s x 96 / 72 pixels) and style bits (1 bold, 2 italic,
// 4 underline, 8 strike-out). Shareable and never changed after construction.
// User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LFont final : public virtual LRefCountedObject
{
public:
    LFont(const String& faceName, float size, std::int32_t style)
        : mFaceName(faceName), mSize(size), mStyle(style)
    {
    }

    const String& GetFaceName() const { return mFaceName; }
    float GetSize() const { return mSize; }
    std::int32_t GetStyle() const { return mStyle; }

private:
    String mFaceName;
    float mSize;
    std::int32_t mStyle;
};

} // namespace ZV
