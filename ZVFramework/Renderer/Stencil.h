#pragma once
// A stencil: a size and a rectangle inside it. Stencils travel with the render
// state (set, saved, restored, replaced by a fresh one when clips nest); no
// drawing operation of the picture renderer reads them. Shareable, so copies of a
// reference share one stencil. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>

namespace ZV
{

class LStencil final : public virtual LRefCountedObject
{
public:
    // Width and height from the size; the rectangle is the whole stencil.
    static RCPtr<LStencil> Create(const SizeT<std::int32_t>& size);
    // A new stencil of the other's width and height, with the whole rectangle.
    static RCPtr<LStencil> CreateSameSize(const LStencil& other);

    std::int32_t GetWidth() const { return mWidth; }
    std::int32_t GetHeight() const { return mHeight; }
    const RectT<std::int32_t>& GetRect() const { return mRect; }

private:
    explicit LStencil(const SizeT<std::int32_t>& size);

    std::int32_t mWidth;
    std::int32_t mHeight;
    RectT<std::int32_t> mRect;
};

} // namespace ZV
