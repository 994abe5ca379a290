#include "ZVFramework/Renderer/FontRenderer/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ZV
{
namespace
{

using Pixels = LPixelBuffer<std::uint8_t>;

TEST(PixelBuffer, WithoutDataTheStrideRoundsUpToSixteenAndThePixelsAreClear)
{
    const RCPtr<Pixels> pixels = Pixels::Create(13, 3, 0, nullptr);
    EXPECT_EQ(pixels->GetStride(), 16);
    EXPECT_EQ(pixels->GetStorageSize(), 48u);
    EXPECT_EQ(*pixels->GetPixelAddress(12, 2), 0);
    EXPECT_EQ(Pixels::Create(13, 3, 20, nullptr)->GetStride(), 20);
}

TEST(PixelBuffer, WithDataTheBytesAreCopiedAndTheStrideKept)
{
    const std::uint8_t rows[6] = {1, 2, 3, 4, 5, 6};
    const RCPtr<Pixels> pixels = Pixels::Create(2, 2, 3, rows);
    EXPECT_EQ(pixels->GetStride(), 3);
    EXPECT_EQ(*pixels->GetPixelAddress(1, 1), 5);
    EXPECT_EQ(Pixels::Create(2, 2, 0, rows)->GetStorageSize(), 0u);
}

TEST(PixelBuffer, AddressesPastTheStorageAreNull)
{
    const RCPtr<Pixels> pixels = Pixels::Create(4, 2, 4, nullptr);
    EXPECT_NE(pixels->GetPixelAddress(3, 1), nullptr);
    EXPECT_EQ(pixels->GetPixelAddress(4, 1), nullptr);
    EXPECT_EQ(pixels->GetPixelAddress(0, 2), nullptr);
    EXPECT_EQ(pixels->GetPixelAddress(-1, 0), nullptr);
    EXPECT_EQ(pixels->GetPixelAddress(0, -1), nullptr);
}

TEST(PixelBuffer, GrowingKeepsTheRowsAndClearsTheNewOnes)
{
    const RCPtr<Pixels> pixels = Pixels::Create(4, 1, 4, nullptr);
    *pixels->GetPixelAddress(2, 0) = 9;
    ASSERT_EQ(pixels->SetHeight(3), S_OK);
    EXPECT_EQ(pixels->GetHeight(), 3);
    EXPECT_EQ(*pixels->GetPixelAddress(2, 0), 9);
    EXPECT_EQ(*pixels->GetPixelAddress(3, 2), 0);
    ASSERT_EQ(pixels->SetHeight(0), S_OK);
    EXPECT_EQ(pixels->GetPixelAddress(0, 0), nullptr);
}

TEST(PixelBuffer, AHeightThatLeavesNoStorageFailsAndChangesNothing)
{
    const std::uint8_t rows[1] = {1};
    const RCPtr<Pixels> noStride = Pixels::Create(1, 1, 0, rows);
    EXPECT_EQ(noStride->SetHeight(4), E_FAIL);
    const RCPtr<Pixels> wide = Pixels::Create(512, 1, 512, nullptr);
    EXPECT_EQ(wide->SetHeight(0x80000000u), E_FAIL);
    EXPECT_EQ(wide->GetHeight(), 1);
    EXPECT_NE(wide->GetPixelAddress(511, 0), nullptr);
}

} // namespace
} // namespace ZV
