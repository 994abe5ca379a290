#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/Buffer.h"

#include <benchmark/benchmark.h>

namespace
{

struct Item : virtual ZV::LRefCountedObject
{
};

// A take and a drop: one interlocked increment, a flag test and a virtual Release.
void CopyAndDrop(benchmark::State& state)
{
    ZV::RCPtr<Item> item(new Item);
    for (auto _ : state)
    {
        ZV::RCPtr<Item> copy = item;
        benchmark::DoNotOptimize(copy.Get());
    }
}
BENCHMARK(CopyAndDrop);

void CheckedDownCast(benchmark::State& state)
{
    ZV::RCPtr<ZV::LRefCountedObject> object(new Item);
    for (auto _ : state)
    {
        ZV::RCPtr<Item> item(object);
        benchmark::DoNotOptimize(item.Get());
    }
}
BENCHMARK(CheckedDownCast);

// Appending byte by byte to a string buffer (growth step 1) versus a ring (1024).
template <unsigned G, unsigned S>
void GrowByOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        ZV::BufferT<G, S, 8, char*, &ZV::GetSystemAllocator> buffer;
        for (unsigned n = 1; n <= 4096; ++n)
            buffer.SetSize(n);
        benchmark::DoNotOptimize(buffer.GetData());
    }
}
BENCHMARK(GrowByOne<1, 128>);
BENCHMARK(GrowByOne<1024, 1024>);

} // namespace
