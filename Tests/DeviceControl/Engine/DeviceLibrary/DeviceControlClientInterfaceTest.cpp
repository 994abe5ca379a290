// The bridge against the fake library: loading, calls passed through, a missing export.

#include "DeviceControl/GeneratedCode/Engine/Inc/DeviceControlClientInterface.h"
#include "DeviceControl/Engine/EngineTestSupport.h"
#include "FakeLibrary.h"

#include <string>
#include <vector>

namespace
{

using namespace EngineTest;
using ZV::DeviceControlClientInterface;

class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override { FakeLibrary().Reset(); }
};

TEST_F(BridgeTest, LoadsTheLibraryFromTheProgramFolderAndPassesResultsOn)
{
    FakeLibrary().ScriptListings(1, {Listing({Device("keyboard")}, 7)});
    DeviceControlClientInterface bridge;
    ASSERT_TRUE(bridge.IsLoaded());

    ZV::Variant listing;
    EXPECT_EQ(bridge.FindRemoteDevices(nullptr, 0, listing, 1), 7);
    EXPECT_EQ(listing.GetListCount(), 1u);
    FakeLibrary().SetWriteResult(-5);
    EXPECT_EQ(bridge.SetParamValue(Device("keyboard"), ZV::ParamDescriptor(2), Block({0x01})), -5);
    EXPECT_TRUE(bridge.IsDeviceConnected(Device("keyboard")));
}

TEST_F(BridgeTest, ReleasesTheLibraryOnceWhenDestroyed)
{
    {
        DeviceControlClientInterface bridge;
        EXPECT_EQ(FakeLibrary().CountCalls("OVRX_ReleaseAll"), 0);
    }
    EXPECT_EQ(FunctionsOf(FakeLibrary().GetCalls()), std::vector<std::string>{"OVRX_ReleaseAll"});
}

TEST_F(BridgeTest, AMissingExportAnswersMinusOne)
{
    DeviceControlClientInterface bridge(u"" ZV_FAKE_MISSING_EXPORT_DIR "/DeviceControlClient.dll");
    ASSERT_TRUE(bridge.IsLoaded());

    std::uint8_t record[kDeviceInfoSize] = {};
    EXPECT_EQ(bridge.GetDeviceInfo(Device("keyboard"), record), -1);
    ZV::Variant listing;
    EXPECT_EQ(bridge.FindRemoteDevices(nullptr, 0, listing, 0), 0);
}

TEST_F(BridgeTest, WithoutTheLibraryEveryCallAnswersMinusOne)
{
    DeviceControlClientInterface bridge(u"/nonexistent/DeviceControlClient.dll");
    EXPECT_FALSE(bridge.IsLoaded());

    ZV::Variant listing;
    ZV::Variant device;
    EXPECT_EQ(bridge.FindRemoteDevices(nullptr, 0, listing, 1), -1);
    EXPECT_EQ(bridge.ConnectDevice(device, nullptr, nullptr), -1);
    EXPECT_EQ(bridge.GetParamValue(device, ZV::ParamDescriptor(0), listing), -1);
    EXPECT_FALSE(bridge.IsDeviceConnected(device));
}

} // namespace
