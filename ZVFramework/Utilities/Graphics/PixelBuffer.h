#pragma once
// The interface of a block of 32-bit pixels that a caller reads in place: its
// size, its row stride in bytes and the address of each pixel. The memory
// order of a pixel is blue, green, red, alpha. T is the type of sizes and
// coordinates. Implementations say who owns the block and on which thread.

#include <cstdint>

namespace ZV
{

template <class T>
class IPixelBuffer
{
public:
    virtual T GetWidth() const = 0;
    virtual T GetHeight() const = 0;
    // Bytes from one row to the next.
    virtual T GetStride() const = 0;
    // Null for a pixel outside the block.
    virtual const std::uint8_t* GetPixelAddress(T x, T y) const = 0;
    virtual std::uint8_t* GetPixelAddress(T x, T y) = 0;

protected:
    ~IPixelBuffer() = default;
};

} // namespace ZV
