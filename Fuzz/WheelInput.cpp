// A wheel's reports as a device may send them: each input is a run of reports, eight bytes of a
// smooth-scroll double or, after a zero tag byte, a raw wheel delta of four bytes. Each report is
// converted and added to one wheel's remainder as the window does. A smooth report turns at most a
// thousand notches, the remainder stays within one notch, and notches and remainder account for
// every delta.

#include "Fuzz/FuzzSupport.h"
#include "ZVFramework/Platform/Window/NativeWindow.h"
#include "ZVFramework/Platform/Window/WheelNotches.h"

#include <cstdint>
#include <cstring>

namespace
{

using ZV::Platform::CWheelNotches;
using ZV::Platform::kWheelDelta;
using ZVFuzz::Require;

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    std::memcpy(&value, data, sizeof(T));
    data += sizeof(T);
    size -= sizeof(T);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CWheelNotches wheel;
    // Every delta and every notch taken, in a width no run of this input can leave.
    __int128 sum = 0;
    __int128 taken = 0;
    while (size != 0)
    {
        std::int32_t delta = 0;
        if (data[0] == 0 && size >= 5)
        {
            ++data;
            --size;
            delta = Take<std::int32_t>(data, size);
        }
        else if (size >= sizeof(double))
        {
            const double units = Take<double>(data, size);
            delta = CWheelNotches::DeltaFromSmooth(units);
            Require(delta >= -1000 * kWheelDelta && delta <= 1000 * kWheelDelta);
        }
        else
            break;
        sum += delta;
        taken += wheel.Add(delta);
        const std::int32_t remainder = wheel.GetRemainder();
        Require(remainder > -kWheelDelta && remainder < kWheelDelta);
        Require(taken * kWheelDelta + remainder == sum);
    }
    return 0;
}
