#pragma once
// One 2-D GL texture, filled from an image record or a picture and drawn as
// textured quads. The GL texture's sides are powers of two; the image sits in
// its top-left corner. The texture is made on the first fill and deleted by
// the destructor, both in the GL context current on the calling thread (the
// owner destroys textures with that context current). Drawing thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Renderer/OpenGL/GLImage.h"

#include <cstdint>

namespace ZV
{

class LBitmap;

// A rectangle by its edges, as textured quads take it.
struct GLEdges
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Flags of LGLTexture::SetImage.
enum GLTextureFlag : std::int32_t
{
    kTextureNearest = 1,
    // Repeat wrapping, and the image scaled to the texture size.
    kTextureRepeat = 2,
    kTextureMipmaps = 4,
};

class LGLTexture : public virtual LRefCountedObject
{
public:
    LGLTexture() = default;
    ~LGLTexture() override;

    // Makes the texture when needed and fills it from the image, which may be
    // scaled or converted on the way. The logical size is the image size divided
    // by the scale.
    void SetImage(SGLImage& image, std::int32_t internalFormat, std::int32_t flags, float scale);
    // Keeps the picture and fills the texture with all the pixels of its root
    // picture (linear, clamped, no mipmaps).
    void SetBitmap(const ConstRCPtr<LBitmap>& bitmap);
    // One textured quad; source in image pixels, destination in GL coordinates,
    // both left, top, right, bottom.
    void DrawQuad(const GLEdges& source, const GLEdges& destination) const;
    // Finds a size the implementation can hold by halving the requested one;
    // returns how many times smaller each side became (1 when it fits).
    std::int32_t FitToProxy(std::int32_t requestedWidth, std::int32_t requestedHeight,
                            std::int32_t internalFormat, std::int32_t pixelFormat, std::int32_t componentType);

    // The GL texture name; -1 while none was made.
    std::int32_t GetName() const { return mName; }
    std::int32_t GetTarget() const { return mTarget; }
    float GetTextureWidth() const { return mTextureWidth; }
    float GetTextureHeight() const { return mTextureHeight; }
    float GetImageWidth() const { return mImageWidth; }
    float GetImageHeight() const { return mImageHeight; }
    float GetLogicalWidth() const { return mLogicalWidth; }
    float GetLogicalHeight() const { return mLogicalHeight; }
    const ConstRCPtr<LBitmap>& GetBitmap() const { return mBitmap; }
    // Whether the name is a live texture of the current context.
    bool IsTexture() const;

private:
    // Makes the name when it is not a texture, and binds it.
    void Bind();

    std::int32_t mTarget = 0x0DE1; // GL_TEXTURE_2D
    std::int32_t mName = -1;
    float mTextureWidth = 0;
    float mTextureHeight = 0;
    float mImageWidth = 0;
    float mImageHeight = 0;
    float mLogicalWidth = 0;
    float mLogicalHeight = 0;
    ConstRCPtr<LBitmap> mBitmap;
};

} // namespace ZV
