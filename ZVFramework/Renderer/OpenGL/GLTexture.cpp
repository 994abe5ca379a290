#include "ZVFramework/Renderer/OpenGL/GLTexture.h"
#include "ZVFramework/Platform/GL/GLLibrary.h"

#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <GL/gl.h>

static_assert(GL_TEXTURE_2D == 0x0DE1);

namespace ZV
{

namespace
{

bool IsAlphaFormat(std::int32_t internalFormat)
{
    return internalFormat == GL_ALPHA8 || internalFormat == GL_ALPHA4;
}

GLint MinFilter(std::int32_t flags)
{
    const bool mipmaps = flags & kTextureMipmaps;
    if (flags & kTextureNearest)
        return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

} // namespace

LGLTexture::~LGLTexture()
{
    if (IsTexture())
    {
        const GLuint name = static_cast<GLuint>(mName);
        Platform::GL()->glDeleteTextures(1, &name);
    }
    mName = -1;
    mTextureWidth = mTextureHeight = mImageWidth = mImageHeight = 0;
    mLogicalWidth = mLogicalHeight = 0;
}

bool LGLTexture::IsTexture() const
{
    return mName != -1 && Platform::GL()->glIsTexture(static_cast<GLuint>(mName));
}

void LGLTexture::Bind()
{
    if (!IsTexture())
    {
        GLuint name = 0;
        Platform::GL()->glGenTextures(1, &name);
        mName = static_cast<std::int32_t>(name);
    }
    Platform::GL()->glBindTexture(static_cast<GLenum>(mTarget), static_cast<GLuint>(mName));
}

void LGLTexture::SetImage(SGLImage& image, std::int32_t internalFormat, std::int32_t flags, float scale)
{
    Bind();
    const GLenum target = static_cast<GLenum>(mTarget);
    const bool alpha = IsAlphaFormat(internalFormat);
    const std::int32_t pixelFormat = alpha ? GL_ALPHA : image.format;
    const std::int32_t componentType = alpha ? GL_UNSIGNED_BYTE : image.type;

    mImageWidth = static_cast<float>(image.width);
    mImageHeight = static_cast<float>(image.height);
    mLogicalWidth = mImageWidth / scale;
    mLogicalHeight = mImageHeight / scale;
    mTextureWidth = static_cast<float>(NextPow2(image.width));
    mTextureHeight = static_cast<float>(NextPow2(image.height));

    Platform::GL()->glTexParameteri(target, GL_TEXTURE_MIN_FILTER, MinFilter(flags));
    Platform::GL()->glTexParameteri(target, GL_TEXTURE_MAG_FILTER,
                                    (flags & kTextureNearest) ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = (flags & kTextureRepeat) ? GL_REPEAT : GL_CLAMP;
    Platform::GL()->glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    Platform::GL()->glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    DrainGLErrors();

    const std::int32_t factor =
        FitToProxy(static_cast<std::int32_t>(mTextureWidth), static_cast<std::int32_t>(mTextureHeight),
                   internalFormat, pixelFormat, componentType);
    Platform::GL()->glTexImage2D(target, 0, internalFormat, static_cast<GLsizei>(mTextureWidth),
                                 static_cast<GLsizei>(mTextureHeight), 0, static_cast<GLenum>(pixelFormat),
                                 static_cast<GLenum>(componentType), nullptr);
    DrainGLErrors();

    if ((factor > 1 || (flags & kTextureRepeat)) &&
        (mImageWidth != mTextureWidth || mImageHeight != mTextureHeight))
    {
        image.Resize(static_cast<std::int32_t>(mTextureWidth), static_cast<std::int32_t>(mTextureHeight));
        mImageWidth = mTextureWidth;
        mImageHeight = mTextureHeight;
    }
    if (alpha)
        image.ToAlpha();
    image.Upload(mTarget, internalFormat, flags & kTextureMipmaps);
}

std::int32_t LGLTexture::FitToProxy(std::int32_t requestedWidth, std::int32_t requestedHeight,
                                    std::int32_t internalFormat, std::int32_t pixelFormat,
                                    std::int32_t componentType)
{
    Bind();
    DrainGLErrors();
    std::int32_t factor = 1;
    std::int32_t width = requestedWidth;
    std::int32_t height = requestedHeight;
    GLint format = internalFormat;
    if (width > 1)
    {
        while (height > 1)
        {
            Platform::GL()->glTexImage2D(GL_PROXY_TEXTURE_2D, 0, format, width, height, 0,
                                         static_cast<GLenum>(pixelFormat), static_cast<GLenum>(componentType),
                                         nullptr);
            GLint provedWidth = 0;
            GLint provedHeight = 0;
            Platform::GL()->glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &provedWidth);
            Platform::GL()->glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT,
                                                     &provedHeight);
            GLint provedFormat = 0;
            Platform::GL()->glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT,
                                                     &provedFormat);
            // A refused proxy reads back format 0, which no later attempt could use.
            if (provedFormat != 0)
                format = provedFormat;
            // An implementation that cannot hold the size says so by a width of
            // 0, not always by an error.
            const bool fits = Platform::GL()->glGetError() == GL_NO_ERROR && provedWidth != 0;
            if (fits || (provedWidth == width && provedHeight == height))
                break;
            width /= 2;
            height /= 2;
            factor *= 2;
            if (width <= 1)
                break;
        }
    }
    DrainGLErrors();
    mTextureWidth = static_cast<float>(width);
    mTextureHeight = static_cast<float>(height);
    return factor;
}

void LGLTexture::SetBitmap(const ConstRCPtr<LBitmap>& bitmap)
{
    mBitmap = bitmap;
    if (!mBitmap)
        return;
    const ConstRCPtr<LBitmapData> pixels = mBitmap->GetBitmapData();
    SGLImage image;
    image.Assign(const_cast<std::uint8_t*>(pixels->GetPixelAddress(0, 0)), pixels->GetStride(), 4,
                 pixels->GetWidth(), pixels->GetHeight(), GL_BGRA, GL_UNSIGNED_BYTE);
    SetImage(image, GL_RGBA8, 0, 1.0f);
}

void LGLTexture::DrawQuad(const GLEdges& source, const GLEdges& destination) const
{
    const GLenum target = static_cast<GLenum>(mTarget);
    Platform::GL()->glEnable(target);
    Platform::GL()->glBindTexture(target, static_cast<GLuint>(mName));
    // Row 0 of the image is the texture's first row, so t grows with the rows.
    const auto s = [&](float x) { return (x / mImageWidth) * (mImageWidth / mTextureWidth); };
    const auto t = [&](float y) { return (y / mImageHeight) * (mImageHeight / mTextureHeight); };
    Platform::GL()->glBegin(GL_QUADS);
    Platform::GL()->glTexCoord2f(s(source.left), t(source.top));
    Platform::GL()->glVertex2f(destination.left, destination.top);
    Platform::GL()->glTexCoord2f(s(source.left), t(source.bottom));
    Platform::GL()->glVertex2f(destination.left, destination.bottom);
    Platform::GL()->glTexCoord2f(s(source.right), t(source.bottom));
    Platform::GL()->glVertex2f(destination.right, destination.bottom);
    Platform::GL()->glTexCoord2f(s(source.right), t(source.top));
    Platform::GL()->glVertex2f(destination.right, destination.top);
    Platform::GL()->glEnd();
    Platform::GL()->glDisable(target);
}

} // namespace ZV
