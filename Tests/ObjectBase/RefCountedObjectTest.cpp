#include "ZVFramework/ObjectBase/RCPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using ZV::LRefCountedObject;
using ZV::RCPtr;

// Counts destruction and lets a test hold back references on itself.
class Probe : public virtual LRefCountedObject
{
public:
    explicit Probe(int* destroyed = nullptr, int* hooks = nullptr) : mDestroyed(destroyed), mHooks(hooks) {}
    ~Probe() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }

    void HoldBackReferences(int n)
    {
        for (int i = 0; i < n; ++i)
            TakeBackReference();
        mHeld = n;
    }

    ZVRESULT ReleaseBackReferences() override
    {
        ++hookCalls;
        if (mHooks)
            ++*mHooks;
        while (mHeld > 0)
        {
            --mHeld;
            DropBackReference();
        }
        return LRefCountedObject::ReleaseBackReferences();
    }

    int hookCalls = 0;

private:
    int* mDestroyed;
    int* mHooks;
    int mHeld = 0;
};

TEST(RefCountedObject, StartsWithoutOwnerAndDiesWithTheLastOne)
{
    int destroyed = 0;
    auto* raw = new Probe(&destroyed);
    EXPECT_EQ(raw->GetReferenceCount(), 0);
    {
        RCPtr<Probe> p(raw);
        EXPECT_EQ(raw->GetReferenceCount(), 1);
        EXPECT_TRUE(raw->IsShareable());
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountedObject, LastReleaseWithoutBackReferencesCallsNoHook)
{
    auto* raw = new Probe;
    raw->AddRef();
    raw->AddRef();
    EXPECT_EQ(raw->Release(), 1);
    EXPECT_EQ(raw->hookCalls, 0);
    EXPECT_EQ(raw->Release(), 0);
}

TEST(RefCountedObject, BackReferencesAreDroppedOnceWhenOnlyTheyRemain)
{
    int destroyed = 0;
    int hooks = 0;
    auto* raw = new Probe(&destroyed, &hooks);
    raw->AddRef();
    raw->HoldBackReferences(2);
    EXPECT_EQ(raw->GetReferenceCount(), 3);
    EXPECT_EQ(raw->GetBackReferenceCount(), 2);
    EXPECT_EQ(raw->Release(), 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(hooks, 1);
}

TEST(RefCountedObject, HookRunsOnlyWhenTheCountReachesBackReferencesPlusOne)
{
    auto* raw = new Probe;
    raw->AddRef();
    raw->AddRef();
    raw->HoldBackReferences(1); // three references, one of them a back reference
    EXPECT_EQ(raw->Release(), 2);
    EXPECT_EQ(raw->hookCalls, 0);
    EXPECT_EQ(raw->Release(), 0); // 2 is 1 + 1: the hook drops the back reference
}

TEST(RefCountedObject, DefaultReleaseBackReferencesTestsTheCounts)
{
    struct Plain : LRefCountedObject
    {
    };
    RCPtr<Plain> p(new Plain);
    EXPECT_EQ(p->ReleaseBackReferences(), S_OK);
    RCPtr<Plain> second = p;
    EXPECT_EQ(p->ReleaseBackReferences(), E_FAIL);
    second = nullptr;
    p->TakeBackReference();
    EXPECT_EQ(p->ReleaseBackReferences(), E_FAIL);
    p->AdjustBackReferenceCount(-1);
    p->Release();
}

TEST(RefCountedObject, SetUnshareableRefusesASharedObject)
{
    RCPtr<Probe> p(new Probe);
    EXPECT_NO_THROW(p->SetUnshareable(true));
    EXPECT_FALSE(p->IsShareable());
    p->SetUnshareable(false);
    p->AddRef();
    try
    {
        p->SetUnshareable(true);
        FAIL();
    }
    catch (const ZV::Exception<std::runtime_error>& e)
    {
        EXPECT_STREQ(e.what(), "Runtime Error : ZV::LRefCountedObject::SetUnshareable : "
                               "ObjectBase\\RefCountedObject : Line 29");
    }
    EXPECT_TRUE(p->IsShareable());
    EXPECT_NO_THROW(p->SetUnshareable(false));
    p->Release();
}

TEST(RefCountedObject, UndoAndCreateCopyRaiseByDefault)
{
    RCPtr<Probe> p(new Probe);
    try
    {
        p->Undo();
        FAIL();
    }
    catch (const ZV::Exception<std::logic_error>& e)
    {
        EXPECT_STREQ(e.what(), "Logic Error : Undo() not implemented for RefCountedObject : "
                               "ZV::LRefCountedObject::Undo : objectbase\\RefCountedObject : Line 155");
    }
    try
    {
        p->CreateCopy();
        FAIL();
    }
    catch (const ZV::Exception<std::logic_error>& e)
    {
        EXPECT_STREQ(e.what(), "Logic Error : CreateCopy() not implemented for RefCountedObject : "
                               "ZV::LRefCountedObject::CreateCopy : objectbase\\RefCountedObject : Line 228");
    }
}

TEST(RefCountedObject, ReferencesFromManyThreadsBalance)
{
    int destroyed = 0;
    RCPtr<Probe> shared(new Probe(&destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 10000; ++i)
                {
                    RCPtr<Probe> copy = shared;
                    RCPtr<LRefCountedObject> base = copy;
                }
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    shared = nullptr;
    EXPECT_EQ(destroyed, 1);
}

} // namespace
