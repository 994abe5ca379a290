#include "DeviceControl/GeneratedCode/Engine/Inc/Arpeggiator.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/MidiChannel.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/Octave.h"
#include "DeviceControl/GeneratedCode/Engine/Inc/Transpose.h"
#include "EngineTestSupport.h"
#include "ModuleTreeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using namespace EngineTest;
using ZV::ParamDescriptor;
using ZV::RCPtr;
using ZV::Variant;

const std::string kInterfaceSource =
    " : devicecontrol\\generatedcode\\engine\\inc\\RootModuleInterface : Line ";

// The program module that owns the parameter at an offset.
struct SProgramModuleCase
{
    std::uint32_t mOffset;
    const char* mClassName;
    const char* mSourceName;
    Bytes mDefault;
    std::function<RCPtr<LParameterizedModule>(IDevice&)> mFromDevice;
    std::function<RCPtr<LParameterizedModule>()> mCreate;
};

const SProgramModuleCase kProgramModules[] = {
    {0,
     "LMidiChannel",
     "MidiChannel",
     {0x00},
     [](IDevice& d) { return RCPtr<LParameterizedModule>(d.GetMidiChannel()); },
     [] { return RCPtr<LParameterizedModule>(LMidiChannel::Create()); }},
    {1,
     "LOctave",
     "Octave",
     {0x04},
     [](IDevice& d) { return RCPtr<LParameterizedModule>(d.GetOctave()); },
     [] { return RCPtr<LParameterizedModule>(LOctave::Create()); }},
    {2,
     "LTranspose",
     "Transpose",
     {0x0C},
     [](IDevice& d) { return RCPtr<LParameterizedModule>(d.GetTranspose()); },
     [] { return RCPtr<LParameterizedModule>(LTranspose::Create()); }},
    {3,
     "LArpeggiator",
     "Arpeggiator",
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x78, 0x00},
     [](IDevice& d) { return RCPtr<LParameterizedModule>(d.GetArpeggiator()); },
     [] { return RCPtr<LParameterizedModule>(LArpeggiator::Create()); }},
};

std::string ProgramModuleError(const SProgramModuleCase& module, const char* operation, const char* message,
                               int line)
{
    std::string text = "Logic Error : ";
    if (*message)
        text += std::string(message) + " : ";
    return text + module.mClassName + "::" + operation + " : DeviceControl\\GeneratedCode\\Engine\\Src\\" +
           module.mSourceName + " : Line " + std::to_string(line);
}

class ModuleTreeTest : public ::testing::Test
{
protected:
    RCPtr<LTestRoot> mRoot = LTestRoot::Create(0);
    RCPtr<IDevice> mDevice = mRoot->GetDevice();
};

TEST_F(ModuleTreeTest, TheRootAttachesTheWholeTreeAtConsecutiveIdentifiers)
{
    RCPtr<LTestRoot> root = LTestRoot::Create(10);
    RCPtr<IDevice> device = root->GetDevice();

    EXPECT_EQ(device->GetParent(), root.Get());
    EXPECT_EQ(device->GetFirstParamID(), 10);
    for (const SProgramModuleCase& c : kProgramModules)
    {
        RCPtr<LParameterizedModule> module = c.mFromDevice(*device);
        EXPECT_EQ(module->GetParent(), device.Get()) << c.mClassName;
        EXPECT_EQ(module->GetFirstParamID(), 10 + static_cast<std::int32_t>(c.mOffset)) << c.mClassName;
        EXPECT_EQ(module->GetRoot().Get(), root.Get()) << c.mClassName;
    }
}

TEST_F(ModuleTreeTest, IdentifiersRouteToTheirOwningModule)
{
    RCPtr<LTestRoot> root = LTestRoot::Create(10);
    RCPtr<IDevice> device = root->GetDevice();

    for (const SProgramModuleCase& c : kProgramModules)
    {
        std::int32_t id = 10 + static_cast<std::int32_t>(c.mOffset);
        RCPtr<LParameterizedModule> owner = c.mFromDevice(*device);
        EXPECT_EQ(root->GetParamModule(id).Get(), owner.Get()) << id;
        EXPECT_EQ(device->GetParamModule(id).Get(), owner.Get()) << id;
    }
    for (std::int32_t id : {9, 14, -1, -2147483647 - 1, 2147483647})
    {
        EXPECT_FALSE(root->GetParamModule(id)) << id;
        EXPECT_FALSE(device->GetParamModule(id)) << id;
    }
    const IRootModule& constRoot = *root;
    EXPECT_EQ(constRoot.GetParamModule(11).Get(), device->GetOctave().Get());
}

TEST_F(ModuleTreeTest, AProgramModuleAnswersForAnyIdentifier)
{
    RCPtr<IOctave> octave = mDevice->GetOctave();
    EXPECT_EQ(octave->GetParamModule(0).Get(), octave.Get());
    EXPECT_EQ(octave->GetParamModule(-77).Get(), octave.Get());
}

TEST_F(ModuleTreeTest, EachModuleGivesItsDefaultForItsOwnIdentifier)
{
    for (const SProgramModuleCase& c : kProgramModules)
    {
        Variant value = c.mFromDevice(*mDevice)->GetParamValueDefault(static_cast<std::int32_t>(c.mOffset));
        EXPECT_EQ(value.GetType(), Variant::kBytes) << c.mClassName;
        EXPECT_EQ(PayloadOf(value), c.mDefault) << c.mClassName;
    }
}

TEST_F(ModuleTreeTest, ADefaultForAnotherIdentifierRaises)
{
    for (const SProgramModuleCase& c : kProgramModules)
    {
        RCPtr<LParameterizedModule> module = c.mFromDevice(*mDevice);
        std::int32_t other = static_cast<std::int32_t>((c.mOffset + 1) % kDeviceParamCount);
        EXPECT_EQ(ErrorOf([&] { module->GetParamValueDefault(other); }),
                  ProgramModuleError(c, "GetParamValueDefault", "", 210));
        EXPECT_EQ(ErrorOf([&] { module->GetParamValueLocal(ParamDescriptor(other)); }),
                  ProgramModuleError(c, "GetParamValueLocal", "", 91));
    }
}

TEST_F(ModuleTreeTest, AttachingAProgramModuleAtTheWrongPositionRaisesAndKeepsThePosition)
{
    for (const SProgramModuleCase& c : kProgramModules)
    {
        RCPtr<LParameterizedModule> module = c.mFromDevice(*mDevice);
        std::int32_t wrong = static_cast<std::int32_t>(c.mOffset) + 1;
        EXPECT_EQ(ErrorOf([&] { module->SetFirstParamID(mDevice.Get(), wrong, 0); }),
                  ProgramModuleError(c, "SetFirstParamID", "Invalid FirstParamID", 72));
        EXPECT_EQ(module->GetFirstParamID(), wrong);
    }
}

TEST_F(ModuleTreeTest, AModuleAloneChecksItsPositionAgainstItself)
{
    for (const SProgramModuleCase& c : kProgramModules)
    {
        RCPtr<LParameterizedModule> module = c.mCreate();
        std::string error = ErrorOf([&] { module->SetFirstParamID(nullptr, 5, 0); });
        EXPECT_EQ(error.empty(), c.mOffset == 0) << c.mClassName;
    }
}

TEST_F(ModuleTreeTest, AttachingTheDeviceAwayFromTheRootRaisesAndKeepsTheIdentifiers)
{
    std::string error = ErrorOf([&] { mDevice->SetFirstParamID(mRoot.Get(), 10, 0); });

    EXPECT_EQ(error, ProgramModuleError(kProgramModules[0], "SetFirstParamID", "Invalid FirstParamID", 72));
    EXPECT_EQ(mDevice->GetFirstParamID(), 10);
    EXPECT_EQ(mDevice->GetMidiChannel()->GetFirstParamID(), 10);
    EXPECT_EQ(mDevice->GetOctave()->GetFirstParamID(), 1);
}

TEST_F(ModuleTreeTest, TheRoutingModulesOwnNoValues)
{
    for (RCPtr<LParameterizedModule> module :
         {RCPtr<LParameterizedModule>(mDevice), RCPtr<LParameterizedModule>(mRoot)})
    {
        EXPECT_EQ(ErrorOf([&] { module->SetParamValueLocal(ParamDescriptor(1), Block({5}), false); }),
                  "Logic Error : LParameterizedModule::SetParamValueLocal" + kInterfaceSource + "102");
        EXPECT_EQ(ErrorOf([&] { module->GetParamValueLocal(ParamDescriptor(1)); }),
                  "Logic Error : LParameterizedModule::GetParamValueLocal" + kInterfaceSource + "116");
    }
}

TEST_F(ModuleTreeTest, AWriteClimbsToTheRootWhichKeepsTheValue)
{
    RCPtr<IOctave> octave = mDevice->GetOctave();

    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(1), Block({5}), false), 0);

    ASSERT_EQ(mRoot->mChanges.size(), 1u);
    EXPECT_EQ(mRoot->mChanges[0].mDescriptor.mID, 1);
    EXPECT_EQ(mRoot->mChanges[0].mValue, Block({5}));
    EXPECT_EQ(octave->GetParamValueLocal(ParamDescriptor(1)), Block({5}));
    Variant cached;
    mRoot->mCache->Lookup(ParamDescriptor(1), cached);
    EXPECT_EQ(cached, Block({5}));
}

TEST_F(ModuleTreeTest, AWriteForAnotherModulesIdentifierIsRefused)
{
    EXPECT_EQ(mDevice->GetOctave()->SetParamValueLocal(ParamDescriptor(0), Block({5}), false), -1);
    EXPECT_TRUE(mRoot->mChanges.empty());
    EXPECT_TRUE(mRoot->mLink->mWrites.empty());
}

TEST_F(ModuleTreeTest, DeviceSpecificPseudoParametersGoOnlyToTheLink)
{
    RCPtr<IOctave> octave = mDevice->GetOctave();

    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(-200), Block({1}), false), 1);
    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(-200), Block({2}), true), 1);
    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(-100), Block({3}), false), -1);
    EXPECT_EQ(octave->SetParamValueLocal(ParamDescriptor(-257), Block({4}), false), -1);

    ASSERT_EQ(mRoot->mLink->mWrites.size(), 1u);
    EXPECT_EQ(mRoot->mLink->mWrites[0].mDescriptor.mID, -200);
    EXPECT_EQ(mRoot->mLink->mWrites[0].mValue, Block({1}));
    EXPECT_TRUE(mRoot->mChanges.empty());
}

TEST_F(ModuleTreeTest, ADetachedModuleHasNowhereToWrite)
{
    RCPtr<LTranspose> transpose = LTranspose::Create();

    EXPECT_EQ(transpose->GetParamValue(ParamDescriptor(0)).GetType(), Variant::kEmpty);
    EXPECT_EQ(transpose->SetParamValue(ParamDescriptor(0), Block({1})), -1);
    EXPECT_EQ(transpose->SetParamValueLocal(ParamDescriptor(0), Block({1}), false), -1);
    EXPECT_EQ(transpose->UpdateCachedParamValue(ParamDescriptor(0), Block({1})), E_FAIL);
    EXPECT_EQ(transpose->SetParamValueLocal(ParamDescriptor(-200), Block({1}), false), 1);
}

TEST_F(ModuleTreeTest, TheQueryAnswersOneForAnyArgument)
{
    for (std::int32_t argument : {0, 1, -1, 12345})
    {
        EXPECT_EQ(mRoot->Query(argument), 1);
        EXPECT_EQ(mDevice->GetArpeggiator()->Query(argument), 1);
    }
}

// A device screen: it may lack modules, and counts the broadcasts its modules receive.
class LCountingOctave final : public IOctave
{
public:
    LCountingOctave() : IOctave(true) {}
    void Broadcast() override { ++mBroadcasts; }
    void SecondBroadcast() override { mBroadcasts += 10; }
    int mBroadcasts = 0;
};

class LDeviceScreen final : public IDevice
{
public:
    using IDevice::GetMidiChannel;
    RCPtr<IMidiChannel> GetMidiChannel() override { return mMidiChannel; }
    using IDevice::GetOctave;
    RCPtr<IOctave> GetOctave() override { return mOctave; }
    using IDevice::GetTranspose;
    RCPtr<ITranspose> GetTranspose() override { return nullptr; }
    using IDevice::GetArpeggiator;
    RCPtr<IArpeggiator> GetArpeggiator() override { return mArpeggiator; }

    RCPtr<IMidiChannel> mMidiChannel = LMidiChannel::Create();
    RCPtr<LCountingOctave> mOctave = ZV::MakeRC<LCountingOctave>();
    RCPtr<IArpeggiator> mArpeggiator = LArpeggiator::Create();
};

TEST(DeviceScreen, AMissingModuleLeavesItsIdentifierUnrouted)
{
    RCPtr<LDeviceScreen> screen = ZV::MakeRC<LDeviceScreen>();
    screen->SetFirstParamID(nullptr, 0, 0);

    EXPECT_EQ(screen->GetParamModule(0).Get(), screen->mMidiChannel.Get());
    EXPECT_EQ(screen->GetParamModule(1).Get(), screen->mOctave.Get());
    EXPECT_FALSE(screen->GetParamModule(2));
    EXPECT_EQ(screen->GetParamModule(3).Get(), screen->mArpeggiator.Get());
    EXPECT_EQ(screen->mArpeggiator->GetFirstParamID(), 3);
}

TEST(DeviceScreen, BroadcastsReachEachPresentModule)
{
    RCPtr<LDeviceScreen> screen = ZV::MakeRC<LDeviceScreen>();

    screen->Broadcast();
    screen->SecondBroadcast();

    EXPECT_EQ(screen->mOctave->mBroadcasts, 11);
}

} // namespace
