// The device link without the device-control library: its own answers, the connection
// report, and the delivery of library values on its thread.

#include "RecordingReceiver.h"

#include <cstring>

namespace
{

using namespace EngineTest;
using ZV::ParamDescriptor;
using ZV::RCPtr;
using ZV::Variant;

class DeviceLinkTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        mLink->SetDeliveryEnabled(false);
        mLink->SetReceiver(nullptr);
    }

    void Receive()
    {
        mLink->SetReceiver(&mReceiver);
        mLink->SetDeliveryEnabled(true);
    }

    CRecordingReceiver mReceiver; // outlives the link's deliveries
    RCPtr<LDeviceCommunicationInterface> mLink = LDeviceCommunicationInterface::Create();
};

TEST_F(DeviceLinkTest, ListsExactlyOneEmptyDevice)
{
    for (std::uint32_t given : {0u, 3u})
    {
        ZV::Array<ZV::GUID> filter;
        ZV::Array<Variant> devices;
        devices.SetCount(given);
        if (given)
            *devices.GetAt(0) = Text("first");
        EXPECT_EQ(mLink->GetDeviceList(filter, devices), S_OK);
        ASSERT_EQ(devices.GetCount(), 1u);
        EXPECT_EQ(devices.GetAt(0)->GetType(), given ? Variant::kText : Variant::kEmpty);
    }
}

TEST_F(DeviceLinkTest, OpensOnceAndWithoutTheLibraryEveryLibraryCallFails)
{
    EXPECT_EQ(mLink->Open(), S_OK);
    EXPECT_EQ(mLink->Open(), S_FALSE);

    ZV::Array<ZV::GUID> filter;
    ZV::Array<Variant> devices;
    EXPECT_EQ(mLink->FindDevices(filter, devices, 0), E_FAIL);
    EXPECT_EQ(mLink->FindRemoteDevices(filter, devices), -1);
    EXPECT_EQ(mLink->ConnectDevice(Variant()), -1);
    EXPECT_TRUE(mLink->IsConnected());
}

// Before Open the link answers its pseudo-parameters itself.
struct SPseudoRead
{
    std::int32_t mID;
    ZVRESULT mResult;
    std::int32_t mKind;
    const char* mText;

    friend void PrintTo(const SPseudoRead& read, std::ostream* out) { *out << "ID " << read.mID; }
};

class PseudoParameterTest : public DeviceLinkTest, public ::testing::WithParamInterface<SPseudoRead>
{
};

TEST_P(PseudoParameterTest, IsAnsweredWithoutBridge)
{
    Variant value = Int32(99);
    EXPECT_EQ(mLink->GetParamValue(ParamDescriptor(GetParam().mID), value), GetParam().mResult);
    if (GetParam().mResult != S_OK)
        return;
    EXPECT_EQ(value.GetType(), GetParam().mKind);
    EXPECT_STREQ(value.GetText(), GetParam().mText);
    EXPECT_EQ(value.GetType() != Variant::kBool || value.ToBool(), true);
}

INSTANTIATE_TEST_SUITE_P(Reads, PseudoParameterTest,
                         ::testing::Values(SPseudoRead{-2, S_OK, Variant::kBool, nullptr},
                                           SPseudoRead{-9, S_OK, Variant::kText, "Havrel"},
                                           SPseudoRead{-10, S_OK, Variant::kText, "Veltra Editor"},
                                           SPseudoRead{-8, -1, 0, nullptr},
                                           SPseudoRead{3, E_FAIL, 0, nullptr}));

TEST_F(DeviceLinkTest, AConnectionReportIsDeliveredBeforeTheWriteReturns)
{
    EXPECT_EQ(mLink->SetParamValue(ParamDescriptor(-4), Int32(1)), E_FAIL); // no receiver yet
    Receive();

    std::int64_t reported = 1;
    Variant value;
    value.Set(Variant::kInt64, &reported, sizeof reported);
    EXPECT_EQ(mLink->SetParamValue(ParamDescriptor(-4), value), S_OK);

    std::vector<std::vector<ZV::ParamValue>> batches = mReceiver.Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 1u);
    EXPECT_EQ(batches[0][0].mDescriptor.mID, -4);
    Variant item;
    ASSERT_EQ(batches[0][0].mValue.GetListCount(), 2u);
    batches[0][0].mValue.GetListItem(0, item);
    EXPECT_EQ(item.GetType(), Variant::kInt64);
    EXPECT_EQ(item.ToInt64(), 1);
    batches[0][0].mValue.GetListItem(1, item);
    EXPECT_EQ(item.GetType(), Variant::kBool);
    EXPECT_TRUE(item.ToBool());
    EXPECT_EQ(mReceiver.Threads()[0], std::this_thread::get_id());
}

TEST_F(DeviceLinkTest, ReadOnlyPseudoParametersRefuseWrites)
{
    Receive();
    EXPECT_EQ(mLink->SetParamValue(ParamDescriptor(-241), Int32(1)), E_FAIL);
    EXPECT_TRUE(mReceiver.Batches().empty());
}

TEST_F(DeviceLinkTest, LibraryValuesReachTheReceiverInOrderOnTheLinksThread)
{
    Receive();
    for (std::int32_t id : {0, 1, 2})
    {
        ZV::ParamValues values(ParamDescriptor(id), Block({static_cast<std::uint8_t>(id)}));
        LDeviceCommunicationInterface::OnValuesReceived(mLink.Get(), nullptr, &values);
    }
    LDeviceCommunicationInterface::OnValuesReceived(mLink.Get(), nullptr, nullptr); // ignored

    ASSERT_TRUE(mReceiver.WaitForBatches(3));
    std::vector<std::vector<ZV::ParamValue>> batches = mReceiver.Batches();
    ASSERT_EQ(batches.size(), 3u);
    for (std::int32_t id : {0, 1, 2})
        EXPECT_EQ(batches[id][0].mDescriptor.mID, id);
    for (std::thread::id thread : mReceiver.Threads())
        EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(DeviceLinkLifetime, ReleasingTheLastReferenceStopsTheLinksThread)
{
    RCPtr<LDeviceCommunicationInterface> link = LDeviceCommunicationInterface::Create();
    EXPECT_EQ(link->GetBackReferenceCount(), 1);
    EXPECT_EQ(link->GetReferenceCount(), 2);
    link = nullptr; // the sanitizers report a leak or a late access
}

} // namespace
