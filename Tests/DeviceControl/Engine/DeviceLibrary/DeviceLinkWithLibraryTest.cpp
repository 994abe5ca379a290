// The device link over the fake library: polling of the listings, remote listings, values
// from the library's thread, and the release of the library.

#include "DeviceControl/Engine/RecordingReceiver.h"
#include "FakeLibrary.h"

namespace
{

using namespace EngineTest;
using FakeDevice::SListing;
using ZV::ParamDescriptor;
using ZV::RCPtr;
using ZV::Variant;

class DeviceLinkWithLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibrary().Reset();
        ASSERT_EQ(mLink->Open(), S_OK);
        mLink->SetPollSleepFunction([this](std::uint32_t milliseconds) { mSleeps.push_back(milliseconds); });
    }

    void TearDown() override
    {
        mLink->SetDeliveryEnabled(false);
        mLink->SetReceiver(nullptr);
    }

    CRecordingReceiver mReceiver;
    RCPtr<LDeviceCommunicationInterface> mLink = LDeviceCommunicationInterface::Create();
    std::vector<std::uint32_t> mSleeps; // the test's thread polls
    ZV::Array<ZV::GUID> mFilter;
};

struct SPollCase
{
    const char* mName;
    std::vector<SListing> mListings;
    std::uint32_t mTimeoutMs;
    ZVRESULT mResult;
    std::size_t mRequests;
    std::uint32_t mDevices;

    friend void PrintTo(const SPollCase& poll, std::ostream* out) { *out << poll.mName; }
};

class PollTest : public DeviceLinkWithLibraryTest, public ::testing::WithParamInterface<SPollCase>
{
};

TEST_P(PollTest, PollsEvery250MsUntilTheListingChangesOrTimeIsUp)
{
    FakeLibrary().ScriptListings(0, GetParam().mListings);
    ZV::Array<Variant> devices;

    EXPECT_EQ(mLink->FindDevices(mFilter, devices, GetParam().mTimeoutMs), GetParam().mResult);

    EXPECT_EQ(ListingFlags(), std::vector<std::int32_t>(GetParam().mRequests, 0));
    EXPECT_EQ(mSleeps, std::vector<std::uint32_t>(GetParam().mRequests - 1, 250));
    EXPECT_EQ(devices.GetCount(), GetParam().mDevices);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, PollTest,
    ::testing::Values(SPollCase{"OnceWithoutTimeOut", {Listing({})}, 0, S_FALSE, 1, 0},
                      SPollCase{"SevenTimesIn1500Ms", {Listing({})}, 1500, S_FALSE, 7, 0},
                      SPollCase{"UntilTheThirdAnswerChanges",
                                {Listing({}), Listing({}), Listing({Device("a"), Device("b")})},
                                1500,
                                S_OK,
                                3,
                                2},
                      SPollCase{"NotAfterAFailure", {Listing({Device("a")}, -3)}, 1500, E_FAIL, 1, 0}),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(DeviceLinkWithLibraryTest, ARemoteListingIsAskedOnceWithTheRemoteFlag)
{
    FakeLibrary().ScriptListings(
        1, {Listing({Device("a"), Device("b")}, 1), SListing{0, false, {}}, Listing({Device("c")}, -2)});
    ZV::Array<Variant> devices;

    EXPECT_EQ(mLink->FindRemoteDevices(mFilter, devices), S_FALSE);
    EXPECT_EQ(devices.GetCount(), 2u);
    EXPECT_EQ(mLink->FindRemoteDevices(mFilter, devices), S_OK); // no list: no devices
    EXPECT_EQ(devices.GetCount(), 0u);
    devices.SetCount(1);
    EXPECT_EQ(mLink->FindRemoteDevices(mFilter, devices), -2); // a failure leaves the array
    EXPECT_EQ(devices.GetCount(), 1u);
    EXPECT_EQ(ListingFlags(), (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(DeviceLinkWithLibraryTest, ValuesFromTheLibrarysThreadReachTheReceiverInOrder)
{
    mLink->SetReceiver(&mReceiver);
    mLink->SetDeliveryEnabled(true);
    ASSERT_EQ(mLink->ConnectDevice(Device("keyboard")), S_OK);

    ASSERT_TRUE(FakeLibrary().DeliverNull());
    for (std::uint8_t id = 0; id != 3; ++id)
        ASSERT_TRUE(FakeLibrary().Deliver(ZV::ParamValues(ParamDescriptor(id), Block({id}))));

    ASSERT_TRUE(mReceiver.WaitForBatches(3));
    std::vector<std::vector<ZV::ParamValue>> batches = mReceiver.Batches();
    ASSERT_EQ(batches.size(), 3u);
    for (std::int32_t id = 0; id != 3; ++id)
        EXPECT_EQ(batches[id][0].mDescriptor.mID, id);
}

TEST_F(DeviceLinkWithLibraryTest, CallsForTheDeviceCarryTheConnectedDevice)
{
    FakeLibrary().SetWriteResult(-6);
    mLink->SetReceiver(&mReceiver);
    ASSERT_EQ(mLink->ConnectDevice(Device("keyboard")), S_OK);

    EXPECT_EQ(mLink->SetParamValue(ParamDescriptor(2), Block({0x01})), -6);
    Variant device;
    EXPECT_EQ(mLink->GetConnectedDevice(device), S_OK);
    EXPECT_STREQ(device.GetText(), "keyboard");
    std::vector<FakeDevice::SCall> calls = FakeLibrary().GetCalls();
    ASSERT_EQ(FunctionsOf(calls).back(), "OVRX_SetParamValue");
    EXPECT_STREQ(calls.back().mDevice.GetText(), "keyboard");
    EXPECT_EQ(calls.back().mID, 2);
}

TEST_F(DeviceLinkWithLibraryTest, ReleasingTheLinkDisconnectsAndReleasesTheLibraryOnce)
{
    ASSERT_EQ(mLink->ConnectDevice(Device("keyboard")), S_OK);
    mLink->SetReceiver(&mReceiver);
    mLink->SetDeliveryEnabled(true);
    for (std::uint8_t id = 0; id != 3; ++id) // some may still be queued in the library
        FakeLibrary().Deliver(ZV::ParamValues(ParamDescriptor(id), Block({id})));

    mLink = nullptr;

    std::vector<std::string> functions = FunctionsOf(FakeLibrary().GetCalls());
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(functions[functions.size() - 2], "OVRX_DisconnectDevice");
    EXPECT_EQ(functions.back(), "OVRX_ReleaseAll");
    EXPECT_EQ(FakeLibrary().CountCalls("OVRX_ReleaseAll"), 1);
    EXPECT_FALSE(FakeLibrary().Deliver(ZV::ParamValues(ParamDescriptor(0), Block({0x00}))));
    mLink = LDeviceCommunicationInterface::Create(); // for TearDown
}

} // namespace
