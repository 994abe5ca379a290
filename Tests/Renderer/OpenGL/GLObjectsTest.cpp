#include "Renderer/Gdi/GdiRendererFixture.h"
#include "Renderer/OpenGL/GLTestSupport.h"
#include "ZVFramework/Renderer/OpenGL/GLDisplayList.h"
#include "ZVFramework/Renderer/OpenGL/GLPolygon.h"
#include "ZVFramework/Renderer/OpenGL/GLTexture.h"
#include "ZVFramework/Utilities/Graphics/Bitmap.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace ZV::Testing
{
namespace
{

TEST(NextPow2, GivesTheSmallestPowerOfTwoNotBelowUpTo16384)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0},       {-5, 0},         {1, 1},
                                                           {2, 2},       {3, 4},          {33, 64},
                                                           {64, 64},     {16384, 16384},  {16385, 16384},
                                                           {1 << 30, 16384}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(NextPow2(n), expected) << n;
}

TEST(GLImage, ToAlphaTurnsDarkIntoOpaqueAndPadsRowsToFourBytes)
{
    const std::uint32_t pixels[5] = {0xFFFFFFFF, 0xFF000000, 0x00000000, 0x00FFFFFF, 0xFF808080};
    SGLImage image;
    image.Assign(reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(pixels)), 20, 4, 5, 1, 0x80E1,
                 GL_UNSIGNED_BYTE);
    image.ToAlpha();
    ASSERT_TRUE(image.ownsData);
    EXPECT_EQ(image.format, GL_ALPHA);
    EXPECT_EQ(image.bytesPerPixel, 1);
    EXPECT_EQ(image.stride, 8);
    const std::uint8_t expected[5] = {0, 255, 0, 0, 128};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(image.data[x], expected[x]) << x;
}

TEST(GLImage, MoveFromHandsOverTheDataAndClearsTheSource)
{
    SGLImage source;
    source.Assign(nullptr, 4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    source.ToAlpha();
    std::uint8_t* data = source.data;
    SGLImage target;
    target.MoveFrom(source);
    EXPECT_EQ(target.data, data);
    EXPECT_TRUE(target.ownsData);
    EXPECT_EQ(source.data, nullptr);
    EXPECT_FALSE(source.ownsData);
    EXPECT_EQ(source.width, 0);
}

class GLObjectsTest : public ::testing::Test
{
protected:
    static constexpr std::int32_t kSize = 128;

    void SetUp() override
    {
        ASSERT_TRUE(gl.IsCurrent()) << "no off-screen GL context (Mesa's EGL is needed)";
        gl.UsePixelProjection();
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
    }

    CurrentGLContext gl{kSize, kSize};
};

TEST_F(GLObjectsTest, APictureSitsInTheTopLeftCornerOfAPowerOfTwoTexture)
{
    const RCPtr<LBitmap> bitmap =
        MarkedBitmap(100, 30, 0xFF0000FF, {{0, 0, 0xFFFF0000}, {99, 29, 0xFF00FF00}, {50, 10, 0xFFFFFFFF}});
    const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
    texture->SetBitmap(bitmap);

    EXPECT_NE(texture->GetName(), -1);
    EXPECT_EQ(texture->GetTextureWidth(), 128);
    EXPECT_EQ(texture->GetTextureHeight(), 32);
    EXPECT_EQ(texture->GetImageWidth(), 100);
    EXPECT_EQ(texture->GetImageHeight(), 30);
    texture->DrawQuad({0, 0, 100, 30}, {0, 0, 100, 30});

    EXPECT_EQ(ReadPixel(0, 0, kSize), 0xFFFF0000);
    EXPECT_EQ(ReadPixel(99, 29, kSize), 0xFF00FF00);
    EXPECT_EQ(ReadPixel(50, 10, kSize), 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(20, 20, kSize), 0xFF0000FF);
    EXPECT_EQ(ReadPixel(100, 10, kSize), 0u) << "nothing right of the quad";
    EXPECT_EQ(ReadPixel(10, 30, kSize), 0u) << "nothing below the quad";
}

TEST_F(GLObjectsTest, RepeatScalesTheImageToTheTextureSize)
{
    std::vector<std::uint32_t> pixels(100 * 30, 0xFF336699);
    SGLImage image;
    image.Assign(reinterpret_cast<std::uint8_t*>(pixels.data()), 400, 4, 100, 30, 0x80E1, GL_UNSIGNED_BYTE);
    const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
    texture->SetImage(image, GL_RGBA8, kTextureRepeat, 2.0f);

    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(texture->GetImageWidth(), 128);
    EXPECT_EQ(texture->GetImageHeight(), 32);
    EXPECT_EQ(texture->GetLogicalWidth(), 50);
    EXPECT_EQ(texture->GetLogicalHeight(), 15);
}

TEST_F(GLObjectsTest, AnAlphaTextureMasksTheCurrentColour)
{
    std::vector<std::uint32_t> pixels = {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000};
    SGLImage image;
    image.Assign(reinterpret_cast<std::uint8_t*>(pixels.data()), 8, 4, 2, 2, 0x80E1, GL_UNSIGNED_BYTE);
    const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
    texture->SetImage(image, GL_ALPHA8, kTextureNearest, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 0, 0, 1);
    texture->DrawQuad({0, 0, 2, 2}, {0, 0, 2, 2});

    EXPECT_EQ(ReadPixel(0, 0, kSize), 0xFFFF0000);
    EXPECT_EQ(ReadPixel(1, 0, kSize), 0x00FF0000);
    EXPECT_EQ(ReadPixel(0, 1, kSize), 0x00FF0000);
    EXPECT_EQ(ReadPixel(1, 1, kSize), 0xFFFF0000);
}

TEST_F(GLObjectsTest, ASizeBeyondTheImplementationIsHalvedUntilTheProxyTakesIt)
{
    // A refused proxy reports width 0 without raising an error.
    const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
    EXPECT_EQ(texture->FitToProxy(65536, 4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE), 4);
    EXPECT_EQ(texture->GetTextureWidth(), 16384);
    EXPECT_EQ(texture->GetTextureHeight(), 1);
    EXPECT_EQ(texture->FitToProxy(64, 64, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE), 1);
    EXPECT_EQ(texture->GetTextureWidth(), 64);
}

TEST_F(GLObjectsTest, TheDestructorDeletesTheTexture)
{
    GLuint name = 0;
    {
        const RCPtr<LGLTexture> texture = MakeRC<LGLTexture>();
        texture->SetBitmap(MarkedBitmap(2, 2, 0xFFFFFFFF, {}));
        name = static_cast<GLuint>(texture->GetName());
        EXPECT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(GLObjectsTest, ADisplayListReplaysWhatItCompiled)
{
    const RCPtr<LGLDisplayList> list = LGLDisplayList::Create(1);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->End(), E_FAIL) << "no names yet";
    EXPECT_EQ(list->Call(0, 1), E_FAIL) << "no names yet";
    ASSERT_EQ(list->Begin(0), S_OK);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex2f(2, 2);
    glVertex2f(2, 4);
    glVertex2f(4, 4);
    glVertex2f(4, 2);
    glEnd();
    ASSERT_EQ(list->End(), S_OK);
    EXPECT_EQ(ReadPixel(2, 2, kSize), 0u) << "compiled, not drawn";

    EXPECT_EQ(list->Call(0, 2), E_INVALIDARG);
    EXPECT_EQ(list->Call(0, 1), S_OK);
    EXPECT_EQ(ReadPixel(2, 2, kSize), 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(3, 3, kSize), 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(4, 4, kSize), 0u);
}

TEST_F(GLObjectsTest, ACountOfZeroMakesNoListAndTheDestructorDeletesTheNames)
{
    EXPECT_FALSE(LGLDisplayList::Create(0));
    GLuint first = 0;
    {
        const RCPtr<LGLDisplayList> list = LGLDisplayList::Create(2);
        ASSERT_EQ(list->Begin(1), S_OK);
        ASSERT_EQ(list->End(), S_OK);
        first = static_cast<GLuint>(list->GetFirst());
        EXPECT_TRUE(glIsList(first + 1));
    }
    EXPECT_FALSE(glIsList(first + 1));
}

PolylineT<float> Outline(std::initializer_list<PointT<float>> points)
{
    PolylineT<float> polyline;
    for (const PointT<float>& point : points)
        polyline.Add(point);
    return polyline;
}

TEST_F(GLObjectsTest, APolygonFillsTheSameAreaInEitherDirection)
{
    glDisable(GL_TEXTURE_2D);
    CGLPolygon polygon;
    polygon.Tessellate(Outline({{1, 1}, {5, 1}, {5, 4}, {1, 4}}));
    const std::string counterClockwise = ReadPixelText(7, 6, kSize);
    glClear(GL_COLOR_BUFFER_BIT);
    polygon.Tessellate(Outline({{1, 1}, {1, 4}, {5, 4}, {5, 1}}));

    EXPECT_EQ(ReadPixelText(7, 6, kSize), counterClockwise);
    EXPECT_EQ(counterClockwise, ".......\n"
                                ".####..\n"
                                ".####..\n"
                                ".####..\n"
                                ".......\n"
                                ".......\n");
}

TEST_F(GLObjectsTest, ATriangleIsFilled)
{
    glDisable(GL_TEXTURE_2D);
    CGLPolygon().Tessellate(Outline({{0, 0}, {8, 0}, {0, 8}}));
    EXPECT_EQ(ReadPixel(1, 1, kSize), 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(6, 6, kSize), 0u);
}

} // namespace
} // namespace ZV::Testing
