#include "ZVFramework/Utilities/Storage/RCPtrQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Item : ZV::LRefCountedObject
{
    explicit Item(int id) : id(id) {}
    int id;
};

using Queue = ZV::RCPtrQueue<Item, 256>;

std::vector<int> Drain(Queue& queue)
{
    std::vector<int> ids;
    while (queue.GetCount() != 0)
        ids.push_back(queue.Dequeue()->id);
    return ids;
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> ids;
    for (int id = from; id < to; ++id)
        ids.push_back(id);
    return ids;
}

void Enqueue(Queue& queue, int from, int to)
{
    for (int id = from; id < to; ++id)
        queue.Enqueue(ZV::RCPtr<Item>(new Item(id)));
}

TEST(RCPtrQueue, OneSlotStaysFreeAndAFullRingGrowsByOneSlot)
{
    ZV::Mutex mutex;
    Queue queue(&mutex, 256);
    Enqueue(queue, 0, 255);
    EXPECT_EQ(queue.GetCount(), 255u);
    EXPECT_EQ(queue.GetSlotCount(), 256u);
    Enqueue(queue, 255, 256);
    EXPECT_EQ(queue.GetSlotCount(), 257u);
    Enqueue(queue, 256, 300);
    EXPECT_EQ(queue.GetSlotCount(), 301u);
    EXPECT_EQ(Drain(queue), Range(0, 300));
}

TEST(RCPtrQueue, GrowthAfterWrapAroundKeepsArrivalOrder)
{
    Queue queue(nullptr, 8);
    Enqueue(queue, 0, 5);
    EXPECT_EQ(Drain(queue), Range(0, 5));
    Enqueue(queue, 5, 14); // wraps: read > write when full
    EXPECT_EQ(queue.GetSlotCount(), 10u);
    Enqueue(queue, 14, 16);
    EXPECT_EQ(Drain(queue), Range(5, 16));
}

TEST(RCPtrQueue, AQueueWithoutSlotsStartsWithTwo)
{
    Queue queue(nullptr, 0);
    EXPECT_EQ(queue.GetCount(), 0u);
    Enqueue(queue, 0, 3);
    EXPECT_EQ(queue.GetSlotCount(), 4u);
    EXPECT_EQ(Drain(queue), Range(0, 3));
}

TEST(RCPtrQueue, DequeueReleasesTheQueuesReferenceAndRaisesWhenEmpty)
{
    Queue queue(nullptr, 4);
    ZV::RCPtr<Item> item(new Item(1));
    queue.Enqueue(item);
    EXPECT_EQ(item->GetReferenceCount(), 2);
    queue.Dequeue();
    EXPECT_EQ(item->GetReferenceCount(), 1);
    try
    {
        queue.Dequeue();
        FAIL() << "no exception";
    }
    catch (const ZV::Exception<std::runtime_error>& error)
    {
        EXPECT_STREQ(error.what(),
                     "Runtime Error : ZV::RCPtrQueue<class (anonymous namespace)::Item,256>::Dequeue"
                     " : utilities\\Storage/RCPtrQueue : Line 104");
    }
}

} // namespace
