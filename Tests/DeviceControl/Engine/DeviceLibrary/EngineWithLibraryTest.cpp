// The engine over the fake library: the connect at start-up, writes passed to the library,
// values from the library's thread, the worker's listings and its stop at shutdown.

#include "DeviceControl/Engine/EngineFixture.h"
#include "FakeLibrary.h"

namespace
{

using namespace EngineTest;
using FakeDevice::SListing;
using ZV::ParamDescriptor;
using ZV::Variant;

class EngineWithLibraryTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        FakeLibrary().Reset();
        EngineFixture::SetUp();
    }

    // Waits until a read of id gives bytes: the change has then been posted too.
    bool WaitForValue(std::int32_t id, const Bytes& bytes)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWatchdogMs);
        while (PayloadOf(Read(id)) != bytes)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(EngineWithLibraryTest, StartUpConnectsTheLinksDeviceAndAsksForItsValues)
{
    StartEngine();

    std::vector<SPosted> posted = TakePosted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(posted[0].mList);
    EXPECT_EQ(posted[0].mValues.size(), 4u);
    EXPECT_EQ(posted[1].mNumber, LRootModuleEngine::kDeviceConnected);
    std::vector<FakeDevice::SCall> calls = FakeLibrary().GetCalls();
    EXPECT_EQ(FunctionsOf(calls), (std::vector<std::string>{"OVRX_DisconnectDevice", "OVRX_DisconnectDevice",
                                                            "OVRX_ConnectDevice", "OVRX_RequestParamRanges",
                                                            "OVRX_RequestParamValues"}));
    EXPECT_EQ(calls[2].mDevice.GetType(), Variant::kEmpty);
    std::int32_t first = 0;
    std::int32_t count = 0;
    ZV::ParamRanges(calls[3].mArgument).GetRange(0, first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 4);
}

TEST_F(EngineWithLibraryTest, AWriteIsStoredAnnouncedAndPassedToTheLibrary)
{
    StartEngine();
    TakePosted();
    FakeLibrary().SetWriteResult(-5);

    EXPECT_EQ(mEngine->SetDeviceParamValue(ParamDescriptor(2), Block({0x10})), -5);

    std::vector<SPosted> posted = TakePosted(); // no second connection-state change
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].mName, "NID_PARAM_MODULE_STATE_CHANGE");
    EXPECT_EQ(posted[0].mValues[0].mDescriptor.mID, 2);
    EXPECT_EQ(PayloadOf(Read(2)), Bytes{0x10});
    std::vector<FakeDevice::SCall> calls = FakeLibrary().GetCalls();
    EXPECT_EQ(calls.back().mFunction, "OVRX_SetParamValue");
    EXPECT_EQ(calls.back().mID, 2);
    EXPECT_EQ(PayloadOf(calls.back().mArgument), Bytes{0x10});
}

TEST_F(EngineWithLibraryTest, ValuesFromTheLibrarysThreadAreStoredAndAnnounced)
{
    StartEngine();
    TakePosted();

    ASSERT_TRUE(FakeLibrary().DeliverNull());
    ASSERT_TRUE(FakeLibrary().Deliver(ZV::ParamValues(ParamDescriptor(1), Block({0x07}))));
    ASSERT_TRUE(WaitForValue(1, {0x07}));

    std::vector<SPosted> posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].mList);
    EXPECT_EQ(posted[0].mValues[0].mDescriptor.mID, 1);
    EXPECT_EQ(PayloadOf(posted[0].mValues[0].mValue), Bytes{0x07});
}

TEST_F(EngineWithLibraryTest, AFoundDeviceIsListedAndAnnounced)
{
    FakeLibrary().ScriptListings(0, {Listing({Device("keyboard")})});
    StartEngine();
    TakePosted();

    EXPECT_EQ(mEngine->SetActive(true), S_OK);
    EXPECT_EQ(mEngine->SetActive(true), S_OK);
    ASSERT_TRUE(mSleep.WaitForSleeps(1)); // the second search polls: the first has replaced the list

    std::vector<SPosted> posted = TakePosted("NID_REMOTE_DEVICE_LIST_CHANGE");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].mNumber, 1);
    ZV::Array<Variant> devices;
    EXPECT_EQ(mEngine->GetDeviceList(devices), S_OK);
    ASSERT_EQ(devices.GetCount(), 1u);
    EXPECT_STREQ(devices.GetAt(0)->GetText(), "keyboard");
}

TEST_F(EngineWithLibraryTest, WhileInactiveTheDeviceListIsListedOnDemand)
{
    FakeLibrary().ScriptListings(0, {Listing({Device("keyboard")})});
    StartEngine();

    ZV::Array<Variant> devices;
    EXPECT_EQ(mEngine->GetDeviceList(devices), S_OK);
    ASSERT_EQ(devices.GetCount(), 1u);
    EXPECT_STREQ(devices.GetAt(0)->GetText(), "keyboard");
    EXPECT_EQ(ListingFlags(), std::vector<std::int32_t>{0});
}

TEST_F(EngineWithLibraryTest, TheWorkerListsEightTimesLocallyThenOnceRemotely)
{
    FakeLibrary().ScriptListings(1, {Listing({}, S_FALSE), Listing({})});
    StartEngine();
    EXPECT_EQ(mEngine->SetActive(true), S_FALSE); // the library listed nothing

    // Eight local searches poll seven times each, six sleeps of 250 ms between; then one
    // remote listing and 1500 ms of sleep.
    mSleep.Allow(8 * 6);
    ASSERT_TRUE(mSleep.WaitForSleeps(8 * 6 + 1));
    std::vector<std::uint32_t> sleeps(8 * 6, 250);
    sleeps.push_back(1500);
    EXPECT_EQ(mSleep.Requests(), sleeps);
    std::vector<std::int32_t> flags(1 + 8 * 7, 0); // with the one search of SetActive
    flags.push_back(1);
    EXPECT_EQ(ListingFlags(), flags);

    // The remote listing answered 1: the next pass lists remotely again, then sleeps.
    mSleep.Allow(1);
    ASSERT_TRUE(mSleep.WaitForSleeps(8 * 6 + 2));
    flags.push_back(1);
    EXPECT_EQ(ListingFlags(), flags);
    EXPECT_EQ(mSleep.Requests().back(), 1500u);

    // That one answered 0: local searches again.
    mSleep.Allow(1);
    ASSERT_TRUE(mSleep.WaitForSleeps(8 * 6 + 3));
    EXPECT_EQ(mSleep.Requests().back(), 250u);
    EXPECT_EQ(ListingFlags().back(), 0);
}

TEST_F(EngineWithLibraryTest, ReleasingTheEngineStopsTheWorkerAndReleasesTheLibrary)
{
    StartEngine();
    EXPECT_EQ(mEngine->SetActive(true), S_FALSE);
    ASSERT_TRUE(mSleep.WaitForSleeps(1)); // the worker runs
    for (std::uint8_t id = 0; id != 3; ++id)
        FakeLibrary().Deliver(ZV::ParamValues(ParamDescriptor(id), Block({id})));

    mSleep.FreeRun();
    mEngine = nullptr;
    mApplication.reset(); // the library is released only once the worker has let the engine go

    std::vector<std::string> functions = FunctionsOf(FakeLibrary().GetCalls());
    EXPECT_EQ(functions.back(), "OVRX_ReleaseAll");
    EXPECT_EQ(FakeLibrary().CountCalls("OVRX_ReleaseAll"), 1);
    EXPECT_FALSE(FakeLibrary().Deliver(ZV::ParamValues(ParamDescriptor(0), Block({0x00}))));
}

} // namespace
