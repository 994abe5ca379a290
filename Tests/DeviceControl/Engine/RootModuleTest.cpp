// The root module over a device link without the library: defaults, writes and their
// reports, offline work, and values received from the link.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModule.h"
#include "ModuleTreeFixture.h"
#include "RecordingReceiver.h"

namespace
{

using namespace EngineTest;
using ZV::ParamDescriptor;
using ZV::ParamValue;
using ZV::RCPtr;
using ZV::Variant;

class RootModuleTest : public ::testing::Test
{
protected:
    // As the engine does: no delivery may be running when the last reference goes.
    void TearDown() override { Release(); }

    void Release()
    {
        if (mRoot)
            mRoot->Shutdown();
        mRoot = nullptr;
    }

    void Build(bool offline, const RCPtr<LDeviceCommunicationInterface>& link)
    {
        mRoot = LRootModule::Create(offline);
        ASSERT_EQ(mRoot->Initialize(&Record, this, LParamCache::Create(kDeviceParamCount), link, 0), S_OK);
    }

    // The change handler; the link's thread may call it too.
    static void Record(void* context, ZV::Array<ParamValue>* changes)
    {
        auto* test = static_cast<RootModuleTest*>(context);
        std::lock_guard lock(test->mLock);
        for (std::uint32_t i = 0; i != changes->GetCount(); ++i)
            test->mChanges.push_back(*changes->GetAt(i));
        test->mChanged.notify_all();
    }

    bool WaitForChanges(std::size_t count)
    {
        std::unique_lock lock(mLock);
        return mChanged.wait_for(lock, std::chrono::milliseconds(kWatchdogMs),
                                 [&] { return mChanges.size() >= count; });
    }

    std::vector<ParamValue> TakeChanges()
    {
        std::lock_guard lock(mLock);
        return std::exchange(mChanges, {});
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<ParamValue> mChanges;
    RCPtr<LRootModule> mRoot;
};

TEST_F(RootModuleTest, StartsWithTheDefaultsUnreported)
{
    Build(false, LDeviceCommunicationInterface::Create());

    Variant value;
    EXPECT_EQ(mRoot->GetDeviceParamValue(ParamDescriptor(1), value), S_OK);
    EXPECT_EQ(value.GetType(), Variant::kBytes);
    EXPECT_EQ(PayloadOf(value), Bytes{0x04});
    EXPECT_TRUE(TakeChanges().empty());
}

TEST_F(RootModuleTest, AChangedValueIsReportedOnceAndTheLinksResultReturned)
{
    Build(false, LDeviceCommunicationInterface::Create());

    EXPECT_EQ(mRoot->SetDeviceParamValue(ParamDescriptor(1), Block({0x05})), E_FAIL); // no library
    EXPECT_EQ(mRoot->SetDeviceParamValue(ParamDescriptor(1), Block({0x05})), E_FAIL);
    mRoot->SetDeviceParamValue(ParamDescriptor(2), Variant());

    std::vector<ParamValue> changes = TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].mDescriptor.mID, 1);
    EXPECT_EQ(PayloadOf(changes[0].mValue), Bytes{0x05});
}

TEST_F(RootModuleTest, AnIdentifierWithoutModuleReadsEmpty)
{
    Build(false, LDeviceCommunicationInterface::Create());

    Variant value = Int32(1);
    EXPECT_EQ(mRoot->GetDeviceParamValue(ParamDescriptor(7), value), E_FAIL);
    EXPECT_EQ(value.GetType(), Variant::kEmpty);
}

// Offline, a write reaches only the cache; online it also goes to the link.
TEST_F(RootModuleTest, OfflineWritesTouchOnlyTheCache)
{
    for (bool offline : {true, false})
    {
        RCPtr<LRecordingLink> link = ZV::MakeRC<LRecordingLink>();
        Build(offline, link);

        EXPECT_EQ(mRoot->SetDeviceParamValue(ParamDescriptor(0), Block({0x03})), offline ? S_OK : E_FAIL);

        EXPECT_EQ(link->mWrites.size(), offline ? 0u : 1u);
        ASSERT_EQ(TakeChanges().size(), 1u);
        Variant value;
        mRoot->GetDeviceParamValue(ParamDescriptor(0), value);
        EXPECT_EQ(PayloadOf(value), Bytes{0x03});
        Release();
    }
}

TEST_F(RootModuleTest, AFailedConnectPutsTheModuleOffline)
{
    Build(false, LDeviceCommunicationInterface::Create());

    EXPECT_EQ(mRoot->Connect(Variant()), -1);
    EXPECT_EQ(mRoot->SetDeviceParamValue(ParamDescriptor(0), Block({0x03})), S_OK);
}

TEST_F(RootModuleTest, TheConnectionReportComesBackInsideTheWrite)
{
    Build(false, LDeviceCommunicationInterface::Create());

    EXPECT_EQ(mRoot->SetDeviceParamValue(ParamDescriptor(-4), Int32(1)), S_OK);

    std::vector<ParamValue> changes = TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].mDescriptor.mID, -4);
    EXPECT_EQ(changes[0].mValue.GetListCount(), 2u);
}

TEST_F(RootModuleTest, ReceivedValuesAreStoredAndReportedWhenNew)
{
    Build(false, LDeviceCommunicationInterface::Create());
    ZV::ParamValue received[] = {Value(-4, {0x01}),
                                 Value(3, {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00}),
                                 Value(2, {0x0D})};
    ZV::ParamValues list;
    list.Set(received, 3);

    mRoot->ReceiveParamValues(list);

    std::vector<ParamValue> changes = TakeChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].mDescriptor.mID, -4);
    EXPECT_EQ(changes[1].mDescriptor.mID, 2);
    Variant value;
    mRoot->GetDeviceParamValue(ParamDescriptor(2), value);
    EXPECT_EQ(PayloadOf(value), Bytes{0x0D});
}

TEST_F(RootModuleTest, ValuesFromTheLibraryArriveThroughTheLinksThread)
{
    RCPtr<LDeviceCommunicationInterface> link = LDeviceCommunicationInterface::Create();
    Build(false, link);
    ZV::ParamValues values(ParamDescriptor(0), Block({0x0F}));

    LDeviceCommunicationInterface::OnValuesReceived(link.Get(), nullptr, &values);

    ASSERT_TRUE(WaitForChanges(1));
    std::vector<ParamValue> changes = TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(PayloadOf(changes[0].mValue), Bytes{0x0F});
}

} // namespace
