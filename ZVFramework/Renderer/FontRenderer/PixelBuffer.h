#pragma once
// A block of pixels of type T (the glyph bitmaps and atlases use one byte per
// pixel), owned in a reference-counted byte buffer of height x stride bytes;
// the stride counts bytes. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"

#include <cstdint>
#include <cstring>

namespace ZV
{

template <class T>
class LPixelBuffer final : public virtual LRefCountedObject
{
public:
    // Without data: zero-filled, a stride of 0 becoming the width rounded up to
    // a multiple of 16. With data: height x stride bytes copied, the stride
    // kept as given (0 included).
    LPixelBuffer(std::int32_t width, std::int32_t height, std::int32_t stride, const void* data)
        : mWidth(width), mHeight(height), mStride(stride == 0 && !data ? (width + 15) & ~15 : stride),
          mStorage(LExactBuffer::Create(ByteCount(height, mStride), 0, true))
    {
        if (data && mStorage->GetSize() != 0)
            std::memcpy(mStorage->GetData(), data, mStorage->GetSize());
    }

    static RCPtr<LPixelBuffer> Create(std::int32_t width, std::int32_t height, std::int32_t stride,
                                      const void* data)
    {
        return RCPtr<LPixelBuffer>(new LPixelBuffer(width, height, stride, data));
    }

    std::int32_t GetWidth() const { return mWidth; }
    std::int32_t GetHeight() const { return mHeight; }
    std::int32_t GetStride() const { return mStride; }
    std::uint32_t GetStorageSize() const { return mStorage->GetSize(); }

    // Null unless the pixel's byte lies inside the storage.
    const T* GetPixelAddress(std::int32_t x, std::int32_t y) const
    {
        const std::int64_t offset = std::int64_t{y} * mStride + std::int64_t{x} * std::int64_t{sizeof(T)};
        if (x < 0 || y < 0 || offset + std::int64_t{sizeof(T)} > mStorage->GetSize())
            return nullptr;
        return reinterpret_cast<const T*>(static_cast<const std::uint8_t*>(mStorage->GetData()) + offset);
    }
    T* GetPixelAddress(std::int32_t x, std::int32_t y)
    {
        return const_cast<T*>(static_cast<const LPixelBuffer*>(this)->GetPixelAddress(x, y));
    }

    // Resizes the storage to height x stride bytes, added rows zero-filled.
    // E_FAIL, and nothing changed, when a non-zero height would leave no
    // storage (a size past 2^31 bytes).
    ZVRESULT SetHeight(std::uint32_t height)
    {
        const std::uint32_t before = mStorage->GetSize();
        const std::uint32_t after = height > 0x7FFFFFFF ? 0 : ByteCount(static_cast<std::int32_t>(height), mStride);
        if (height != 0 && after == 0)
            return E_FAIL;
        mStorage->SetSize(after);
        if (after > before)
            std::memset(static_cast<std::uint8_t*>(mStorage->GetData()) + before, 0, after - before);
        mHeight = static_cast<std::int32_t>(height);
        return S_OK;
    }

private:
    // A negative or overflowing size gives no storage.
    static std::uint32_t ByteCount(std::int32_t height, std::int32_t stride)
    {
        const std::int64_t bytes = std::int64_t{height} * stride;
        return bytes > 0 && bytes <= 0x7FFFFFFF ? static_cast<std::uint32_t>(bytes) : 0;
    }

    std::int32_t mWidth;
    std::int32_t mHeight;
    std::int32_t mStride;
    RCPtr<LIBuffer> mStorage;
};

} // namespace ZV
