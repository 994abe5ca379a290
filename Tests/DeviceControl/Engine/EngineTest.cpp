// The engine as it runs in normal use: without the device-control library.

#include "EngineFixture.h"

namespace
{

using namespace EngineTest;
using ZV::ParamDescriptor;
using ZV::ParamValue;

const std::vector<Bytes> kDefaults = {
    {0x00}, {0x04}, {0x0C}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00}};

void ExpectValues(const std::vector<ParamValue>& actual, const std::vector<ParamValue>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i != expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].mDescriptor.mID, expected[i].mDescriptor.mID) << i;
        EXPECT_EQ(PayloadOf(actual[i].mValue), PayloadOf(expected[i].mValue)) << i;
    }
}

class EngineWithoutLibraryTest : public EngineFixture
{
};

TEST_F(EngineWithoutLibraryTest, StartUpPostsTheFourValuesAsOneListAndConnectsOnce)
{
    StartEngine();
    std::vector<SPosted> posted = TakePosted();

    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].mName, "NID_PARAM_MODULE_STATE_CHANGE");
    EXPECT_TRUE(posted[0].mList);
    ExpectValues(posted[0].mValues, {Value(0, kDefaults[0]), Value(1, kDefaults[1]), Value(2, kDefaults[2]),
                                     Value(3, kDefaults[3])});
    EXPECT_EQ(posted[1].mName, "NID_DEVICE_CONNECTION_STATE_CHANGE");
    EXPECT_EQ(posted[1].mNumber, LRootModuleEngine::kDeviceConnected);
}

TEST_F(EngineWithoutLibraryTest, AWriteIsKeptInTheCacheAndAnnouncedOnce)
{
    StartEngine();
    TakePosted();

    EXPECT_EQ(mEngine->SetDeviceParamValue(ParamDescriptor(1), Block({0x05})), S_OK);
    EXPECT_EQ(mEngine->SetDeviceParamValue(ParamDescriptor(1), Block({0x05})), S_OK);
    EXPECT_EQ(mEngine->SetDeviceParamValue(ParamDescriptor(2), ZV::Variant()), S_OK);

    std::vector<SPosted> posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].mName, "NID_PARAM_MODULE_STATE_CHANGE");
    EXPECT_FALSE(posted[0].mList);
    ExpectValues(posted[0].mValues, {Value(1, {0x05})});
    EXPECT_EQ(PayloadOf(Read(1)), Bytes{0x05});
    EXPECT_EQ(PayloadOf(Read(2)), kDefaults[2]);
}

TEST_F(EngineWithoutLibraryTest, AWriteOutsideTheFourParametersChangesNothing)
{
    StartEngine();
    TakePosted();

    EXPECT_EQ(mEngine->SetDeviceParamValue(ParamDescriptor(4), Block({0x01})), -1);
    EXPECT_TRUE(TakePosted().empty());
}

// The change handler's list becomes one notification per value for one or two values, one list for more.
struct SShapeCase
{
    std::size_t mCount;
    std::size_t mNotifications;
    bool mList;

    friend void PrintTo(const SShapeCase& shape, std::ostream* out) { *out << shape.mCount << " values"; }
};

class ChangeShapeTest : public EngineFixture, public ::testing::WithParamInterface<SShapeCase>
{
};

TEST_P(ChangeShapeTest, ChangesArePostedInTheirShape)
{
    StartEngine();
    TakePosted();
    ZV::Array<ParamValue> changes;
    std::vector<ParamValue> expected;
    for (std::size_t i = 0; i != GetParam().mCount; ++i)
    {
        expected.push_back(Value(static_cast<std::int32_t>(i), {static_cast<std::uint8_t>(0x10 + i)}));
        changes.Add(expected.back());
    }

    LRootModuleEngine::ParamValuesChangedCallback(mEngine.Get(), &changes);

    std::vector<SPosted> posted = TakePosted("NID_PARAM_MODULE_STATE_CHANGE");
    ASSERT_EQ(posted.size(), GetParam().mNotifications);
    std::vector<ParamValue> received;
    for (const SPosted& one : posted)
    {
        EXPECT_EQ(one.mList, GetParam().mList);
        received.insert(received.end(), one.mValues.begin(), one.mValues.end());
    }
    ExpectValues(received, expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ChangeShapeTest,
                         ::testing::Values(SShapeCase{0, 0, false}, SShapeCase{1, 1, false},
                                           SShapeCase{2, 2, false}, SShapeCase{3, 1, true}));

TEST(EngineBeforeInitialize, RefusesEveryWrite)
{
    ZV::RCPtr<LRootModuleEngine> engine(new LRootModuleEngine);
    EXPECT_EQ(engine->SetDeviceParamValue(ParamDescriptor(0), Block({0x01})), E_FAIL);
}

TEST_F(EngineWithoutLibraryTest, SetActiveFailsOnceAndDoesNotSearchAgain)
{
    StartEngine();

    EXPECT_EQ(mEngine->SetActive(true), E_FAIL);
    EXPECT_EQ(mEngine->SetActive(true), E_FAIL);
    EXPECT_TRUE(mSleep.Requests().empty()); // no worker ran
    ZV::Array<ZV::Variant> devices;
    devices.SetCount(2);
    EXPECT_EQ(mEngine->GetDeviceList(devices), E_FAIL);
    EXPECT_EQ(devices.GetCount(), 2u);
}

TEST_F(EngineWithoutLibraryTest, AChangeRequestWithAValueIsWritten)
{
    StartEngine();
    TakePosted();

    ZV::PostNotification(mCenter, u"NID_PARAM_MODULE_CHANGE_REQ",
                         LParamValuePair::Create(ParamDescriptor(0), Block({0x09})));
    ZV::PostNotification(mCenter, u"NID_PARAM_MODULE_CHANGE_REQ", ZV::LHolder<int>::Create(7));
    mCenter->ProcessQueue(false); // delivers the requests, which post the change

    std::vector<SPosted> posted = TakePosted("NID_PARAM_MODULE_STATE_CHANGE");
    ASSERT_EQ(posted.size(), 1u);
    ExpectValues(posted[0].mValues, {Value(0, {0x09})});
}

// GetParamValues writes a window of the output array and leaves the rest.
TEST_F(EngineWithoutLibraryTest, GetParamValuesFillsItsWindow)
{
    StartEngine();

    ZV::Array<ParamValue> values;
    EXPECT_EQ(mEngine->GetParamValues({0, 4}, values, -1), S_OK);
    ASSERT_EQ(values.GetCount(), 4u);
    for (std::uint32_t i = 0; i != 4; ++i)
    {
        EXPECT_EQ(values.GetAt(i)->mDescriptor.mID, static_cast<std::int32_t>(i));
        EXPECT_EQ(PayloadOf(values.GetAt(i)->mValue), kDefaults[i]);
    }

    ZV::Array<ParamValue> three;
    three.SetCount(3);
    *three.GetAt(0) = Value(40, {0xAA});
    *three.GetAt(1) = Value(41, {0xBB});
    EXPECT_EQ(mEngine->GetParamValues({0, 4}, three, 2), S_OK);
    ASSERT_EQ(three.GetCount(), 6u);
    EXPECT_EQ(three.GetAt(0)->mDescriptor.mID, 40);
    EXPECT_EQ(three.GetAt(1)->mDescriptor.mID, 41);
    EXPECT_EQ(three.GetAt(5)->mDescriptor.mID, 3);
}

TEST_F(EngineWithoutLibraryTest, TheApplicationReachesTheEngine)
{
    StartEngine();
    EXPECT_EQ(LApplication::GetRootModuleEngine(), mEngine);
    EXPECT_EQ(mEngine->GetFirstParamID(), 0);
}

} // namespace
