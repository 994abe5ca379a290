#include "ZVFramework/Renderer/Stencil.h"

namespace ZV
{

LStencil::LStencil(const SizeT<std::int32_t>& size)
    : mWidth(size.width), mHeight(size.height), mRect{0, 0, size.width, size.height}
{
}

RCPtr<LStencil> LStencil::Create(const SizeT<std::int32_t>& size)
{
    return RCPtr<LStencil>(new LStencil(size));
}

RCPtr<LStencil> LStencil::CreateSameSize(const LStencil& other)
{
    return Create({other.mWidth, other.mHeight});
}

} // namespace ZV
