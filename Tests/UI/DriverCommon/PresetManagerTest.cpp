#include "UI/DriverCommon/PresetManager.h"

#include "UI/DriverCommon/ProgramFile.h"
#include "Tests/Support/ApplicationStub.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Utilities/Storage/Array.h"
#include "ZVFramework/Utilities/Storage/Holder.h"
#include "ZVFramework/Utilities/Storage/Wrapper.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using ZV::LPresetManager;
using ZV::ProgramFile::kReadMalformed;
using ZV::ProgramFile::kReadNewerVersion;
using ZV::ProgramFile::kReadOk;
using ZV::ProgramFile::kReadOlderVersion;
using ZV::ProgramFile::kReadOtherDevice;

Bytes ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Append32(Bytes& bytes, std::uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    Put32(bytes, bytes.size() - 4, value);
}

Bytes Header(std::uint32_t version = 1, std::uint32_t device1 = 0, std::uint32_t device2 = 0)
{
    Bytes bytes;
    Append32(bytes, version);
    Append32(bytes, device1);
    Append32(bytes, device2);
    return bytes;
}

// One record as a program file holds it: length, reserved, identifier, then the value's variant record.
Bytes Record(std::uint32_t id, const Bytes& value, std::uint32_t type = 14)
{
    Bytes bytes;
    Append32(bytes, static_cast<std::uint32_t>(value.size() + 24));
    Append32(bytes, 0);
    Append32(bytes, id);
    Append32(bytes, static_cast<std::uint32_t>(value.size() + 12));
    Append32(bytes, 1);
    Append32(bytes, type);
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Not the defaults, so that applying any of it shows.
const std::vector<Bytes> kProgram = {{0x05}, {0x03}, {0x10}, {1, 2, 3, 4, 5, 6, 7, 0x7F, 9}};
const std::vector<Bytes> kDefaults = {{0x00}, {0x04}, {0x0C}, {0, 0, 0, 0, 0, 2, 0, 0x78, 0}};

Bytes ProgramFileOf(const std::vector<Bytes>& program)
{
    return Join({Header(), Record(0, program[0]), Record(1, program[1]), Record(2, program[2]),
                 Record(3, program[3])});
}

ZV::Variant Block(const Bytes& bytes)
{
    ZV::Variant value;
    value.SetBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return value;
}

Bytes BytesOf(const ZV::Variant& value)
{
    std::uint32_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(value.GetData(size));
    return data ? Bytes(data, data + size) : Bytes();
}

// What the manager sends to its own clients, in order: the notification's name and, after a load, its result.
class CLoadRecorder final : public ZV::LNotificationClient
{
public:
    int ReceiveNotification(const ZV::RCPtr<ZV::LNotificationDistributor>&,
                            const ZV::RCPtr<ZV::LNotification>& notification) override
    {
        const ZV::RCPtr<ZV::LPresetFileLoadNotificationData> data(notification->GetPayload());
        mSeen.emplace_back(ZV::GetNotificationName(notification->GetID()).ToNarrow().GetString(),
                           data ? data->GetResult() : 99);
        return 1;
    }

    std::vector<std::pair<std::string, std::int32_t>> mSeen;
};

class PresetManagerTest : public testing::Test
{
protected:
    PresetManagerTest()
    {
        mEngine->Initialize(0);
        ApplicationEngine() = mEngine;
        LPresetManager::Create(mManager);
        mRecorder->RegisterHandler(mManager, LPresetManager::kPreLoadNotification, 0);
        mRecorder->RegisterHandler(mManager, LPresetManager::kPostLoadNotification, 0);
        std::string pattern = (fs::temp_directory_path() / "zv-programs-XXXXXX").string();
        mFolder = ::mkdtemp(pattern.data());
    }
    ~PresetManagerTest() override
    {
        mRecorder->UnregisterAll();
        mManager = nullptr;
        ApplicationEngine() = nullptr;
        ZV::GetApplicationNotificationCenter()->ProcessQueue(false);
        fs::remove_all(mFolder);
    }

    std::string PathOf(const char* name) const { return mFolder + "/" + name; }

    std::vector<Bytes> EngineProgram()
    {
        ZV::Array<ZV::ParamValue> values;
        mEngine->GetParamValues({0, 4}, values, -1);
        std::vector<Bytes> program;
        for (std::uint32_t i = 0; i < values.GetCount(); ++i)
            program.push_back(BytesOf(values.GetAt(i)->mValue));
        return program;
    }

    void SetEngineProgram(const std::vector<Bytes>& program)
    {
        for (std::size_t id = 0; id < program.size(); ++id)
            ASSERT_GE(mEngine->SetDeviceParamValue(ZV::ParamDescriptor(static_cast<std::int32_t>(id)),
                                                   Block(program[id])),
                      0);
    }

    std::int32_t LoadBytes(const Bytes& bytes)
    {
        WriteBytes(PathOf("Loaded.veltra"), bytes);
        return mManager->LoadFile(ZV::String(PathOf("Loaded.veltra").c_str()));
    }

    ZVRESULT Save(const std::string& path) { return mManager->SaveFile(ZV::String(path.c_str())); }

    ZV::RCPtr<LRootModuleEngine> mEngine{new LRootModuleEngine()};
    ZV::RCPtr<LPresetManager> mManager;
    ZV::RCPtr<CLoadRecorder> mRecorder{new CLoadRecorder()};
    std::string mFolder;
};

TEST_F(PresetManagerTest, TheDefaultProgramIsSavedByteForByteAsTheGoldenFile)
{
    ASSERT_EQ(Save(PathOf("Default.veltra")), S_OK);
    const Bytes golden = ReadBytes(ZV_PROGRAM_FILE_FIXTURES "/DefaultProgram.veltra");
    ASSERT_EQ(golden.size(), 120u);
    EXPECT_EQ(ReadBytes(PathOf("Default.veltra")), golden);
}

TEST_F(PresetManagerTest, AProgramSavedAndLoadedAgainComesBackWhole)
{
    SetEngineProgram(kProgram);
    ASSERT_EQ(Save(PathOf("Program.veltra")), S_OK);
    EXPECT_EQ(ReadBytes(PathOf("Program.veltra")), ProgramFileOf(kProgram));
    SetEngineProgram(kDefaults);

    EXPECT_EQ(mManager->LoadFile(ZV::String(PathOf("Program.veltra").c_str())), kReadOk);
    EXPECT_EQ(EngineProgram(), kProgram);
    const std::vector<std::pair<std::string, std::int32_t>> announced = {{"NID_PRESETFILE_PRE_LOAD", 99},
                                                                         {"NID_PRESETFILE_POST_LOAD", 0}};
    EXPECT_EQ(mRecorder->mSeen, announced);
}

TEST_F(PresetManagerTest, SavingOverAFileKeepsItsModeAndWritesThroughItsLink)
{
    SetEngineProgram(kProgram);
    WriteBytes(PathOf("Private.veltra"), {'o', 'l', 'd'});
    fs::permissions(PathOf("Private.veltra"), fs::perms(0600));
    fs::create_directory(PathOf("kept"));
    WriteBytes(PathOf("kept/Target.veltra"), {'o', 'l', 'd'});
    fs::create_symlink("kept/Target.veltra", PathOf("Link.veltra"));
    // What a save killed half-way left, and files of the user's.
    WriteBytes(PathOf(".zv-save-27182818284590ab"), {'h', 'a', 'l', 'f'});
    WriteBytes(PathOf("Private.veltra.new-copy"), {'m', 'i', 'n', 'e'});
    WriteBytes(PathOf("Lead.veltra.new-2"), {'m', 'i', 'n', 'e'});

    ASSERT_EQ(Save(PathOf("Private.veltra")), S_OK);
    ASSERT_EQ(Save(PathOf("Link.veltra")), S_OK);
    EXPECT_EQ(ReadBytes(PathOf("Private.veltra")), ProgramFileOf(kProgram));
    EXPECT_EQ(fs::status(PathOf("Private.veltra")).permissions() & fs::perms::mask, fs::perms(0600));
    EXPECT_TRUE(fs::is_symlink(PathOf("Link.veltra")));
    EXPECT_EQ(ReadBytes(PathOf("kept/Target.veltra")), ProgramFileOf(kProgram));
    EXPECT_FALSE(fs::exists(PathOf(".zv-save-27182818284590ab")));
    EXPECT_TRUE(fs::exists(PathOf("Private.veltra.new-copy")));
    EXPECT_TRUE(fs::exists(PathOf("Lead.veltra.new-2")));
}

TEST_F(PresetManagerTest, AFileThatCannotBeOpenedIsMalformedAndStillAnnounced)
{
    EXPECT_EQ(mManager->LoadFile(ZV::String(PathOf("Missing.veltra").c_str())), kReadMalformed);
    const std::vector<std::pair<std::string, std::int32_t>> announced = {{"NID_PRESETFILE_PRE_LOAD", 99},
                                                                         {"NID_PRESETFILE_POST_LOAD", -3}};
    EXPECT_EQ(mRecorder->mSeen, announced);
    EXPECT_EQ(mManager->ReadFile(ZV::String(mFolder.c_str())), kReadMalformed);
    EXPECT_EQ(mManager->ReadFile(ZV::String()), kReadMalformed);
    // Far larger than any program: refused unread.
    Bytes huge = ProgramFileOf(kProgram);
    huge.resize(ZV::ProgramFile::kMaxFileSize + 1);
    EXPECT_EQ(LoadBytes(huge), kReadMalformed);
    EXPECT_EQ(EngineProgram(), kDefaults);
}

struct SFileCase
{
    const char* what;
    Bytes file;
    std::int32_t result;
};

void PrintTo(const SFileCase& fileCase, std::ostream* out)
{
    *out << fileCase.what;
}

Bytes WithWord(Bytes bytes, std::size_t offset, std::uint32_t value)
{
    Put32(bytes, offset, value);
    return bytes;
}

Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}

// The program file of kProgram with the third record (the transpose, at 62) replaced.
Bytes WithThirdRecord(const Bytes& record)
{
    return Join({Header(), Record(0, kProgram[0]), Record(1, kProgram[1]), record, Record(3, kProgram[3])});
}

const Bytes kFile = ProgramFileOf(kProgram);
constexpr std::size_t kThird = 62;

class RefusedFiles : public PresetManagerTest, public testing::WithParamInterface<SFileCase>
{
};

TEST_P(RefusedFiles, AreRefusedWithTheirResultAndChangeNothing)
{
    EXPECT_EQ(LoadBytes(GetParam().file), GetParam().result);
    EXPECT_EQ(EngineProgram(), kDefaults);
    ASSERT_EQ(mRecorder->mSeen.size(), 2u);
    EXPECT_EQ(mRecorder->mSeen[1].second, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFiles,
    testing::Values(
        SFileCase{"an empty file", {}, kReadMalformed},
        SFileCase{"a file ending inside the header", Bytes(kFile.begin(), kFile.begin() + 11), kReadMalformed},
        SFileCase{"version 0", WithWord(kFile, 0, 0), kReadOlderVersion},
        SFileCase{"version 2", WithWord(kFile, 0, 2), kReadNewerVersion},
        SFileCase{"version FFFFFFFF", WithWord(kFile, 0, 0xFFFFFFFF), kReadNewerVersion},
        SFileCase{"another device", WithWord(kFile, 4, 1), kReadOtherDevice},
        SFileCase{"another device, version 0", WithWord(WithWord(kFile, 8, 5), 0, 0), kReadOtherDevice},
        SFileCase{"another device, version 7", WithWord(WithWord(kFile, 4, 2), 0, 7), kReadOtherDevice},
        SFileCase{"a file ending inside a record's length", Bytes(kFile.begin(), kFile.end() - 31),
                  kReadMalformed},
        SFileCase{"a file ending inside a record", Bytes(kFile.begin(), kFile.end() - 1), kReadMalformed},
        SFileCase{"a record length of 0", WithWord(kFile, kThird, 0), kReadMalformed},
        SFileCase{"a record length of 3", WithWord(kFile, kThird, 3), kReadMalformed},
        SFileCase{"a record length of 23", WithWord(kFile, kThird, 23), kReadMalformed},
        SFileCase{"a record length past the end", WithWord(kFile, kThird, 59), kReadMalformed},
        SFileCase{"a record length of 4 GiB", WithWord(kFile, kThird, 0xFFFFFFFF), kReadMalformed},
        SFileCase{"a reserved word that is not 0", WithWord(kFile, kThird + 4, 1), kReadMalformed},
        SFileCase{"a value format word that is not 1", WithWord(kFile, kThird + 16, 2), kReadMalformed},
        SFileCase{"a value size past its record", WithWord(kFile, kThird + 12, 14), kReadMalformed},
        SFileCase{"identifier 4", WithThirdRecord(Record(4, {0x10})), kReadMalformed},
        SFileCase{"identifier FFFFFFFF", WithThirdRecord(Record(0xFFFFFFFF, {0x10})), kReadMalformed},
        SFileCase{"a one-byte number instead of a block", WithThirdRecord(Record(2, {0x10}, 3)), kReadMalformed},
        SFileCase{"a text instead of a block", WithThirdRecord(Record(2, {0x41, 0}, 15)), kReadMalformed},
        SFileCase{"a block of two bytes for the transpose", WithThirdRecord(Record(2, {0x10, 0x10})),
                  kReadMalformed},
        SFileCase{"an empty block", WithThirdRecord(Record(2, {})), kReadMalformed},
        SFileCase{"an arpeggiator block of eight bytes", WithThirdRecord(Record(3, {1, 2, 3, 4, 5, 6, 7, 8})),
                  kReadMalformed},
        SFileCase{"a status byte in the channel", WithByte(kFile, 12 + 24, 0x85), kReadMalformed},
        SFileCase{"an end byte in the arpeggiator", WithByte(kFile, 87 + 24 + 4, 0xF7), kReadMalformed}));

TEST_F(PresetManagerTest, EveryCutInsideARecordIsRefusedAndEveryCutBetweenRecordsApplies)
{
    const std::vector<std::size_t> boundaries = {12, 37, 62, 87, 120};
    for (std::size_t length = 12; length <= kFile.size(); ++length)
    {
        SetEngineProgram(kDefaults);
        const bool whole = std::find(boundaries.begin(), boundaries.end(), length) != boundaries.end();
        EXPECT_EQ(LoadBytes(Bytes(kFile.begin(), kFile.begin() + static_cast<std::ptrdiff_t>(length))),
                  whole ? kReadOk : kReadMalformed)
            << length;
        // The records before the cut, and no other.
        std::vector<Bytes> expected = kDefaults;
        for (std::size_t id = 0; whole && id < 4 && boundaries[id + 1] <= length; ++id)
            expected[id] = kProgram[id];
        EXPECT_EQ(EngineProgram(), expected) << length;
    }
}

TEST_F(PresetManagerTest, RecordsApplyInFileOrderAndBytesPastAValueAreIgnored)
{
    // A 40-byte record whose value record is 13 bytes long.
    Bytes padded = Record(1, {0x02});
    Put32(padded, 0, 40);
    padded.resize(40, 0xEE);
    const Bytes file = Join({Header(), Record(3, kProgram[3]), padded, Record(0, {0x01}), Record(0, {0x07})});
    EXPECT_EQ(LoadBytes(file), kReadOk);
    EXPECT_EQ(EngineProgram(), (std::vector<Bytes>{{0x07}, {0x02}, kDefaults[2], kProgram[3]}));
}

TEST_F(PresetManagerTest, AFileNamedOnTheApplicationCentreIsLoaded)
{
    WriteBytes(PathOf("Named.veltra"), kFile);
    const auto center = ZV::GetApplicationNotificationCenter();
    const auto path = ZV::LWrapperStringable<ZV::String>::Create(ZV::String(PathOf("Named.veltra").c_str()));
    EXPECT_TRUE(mManager->IsRegistered());
    center->Distribute(ZV::LNotification::Create(LPresetManager::kLoadSettingsNotification, ZV::LHolder<int>::Create(1)));
    EXPECT_EQ(EngineProgram(), kDefaults);
    center->Distribute(ZV::LNotification::Create(LPresetManager::kLoadSettingsNotification, path));
    EXPECT_EQ(EngineProgram(), kProgram);
}

TEST_F(PresetManagerTest, AFailedSaveLeavesTheOldFileAndReportsFailure)
{
    const Bytes old = {'o', 'l', 'd'};
    WriteBytes(PathOf("Program.veltra"), old);
    EXPECT_EQ(Save(PathOf("Missing/Program.veltra")), E_FAIL);
    EXPECT_EQ(Save(mFolder), E_FAIL);

    // A full disk: no file may grow (the signal that would end the process is ignored meanwhile).
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit noGrowth = {0, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &noGrowth), 0);
    const ZVRESULT full = Save(PathOf("Program.veltra"));
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full, E_FAIL);
    EXPECT_EQ(ReadBytes(PathOf("Program.veltra")), old);

    // A value no file may hold (and that would not load back) is not saved.
    ASSERT_GE(mEngine->SetDeviceParamValue(ZV::ParamDescriptor(3), Block(Bytes(20, 0x11))), 0);
    EXPECT_EQ(Save(PathOf("Program.veltra")), E_FAIL);
    EXPECT_EQ(ReadBytes(PathOf("Program.veltra")), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator()), 1);
}

TEST_F(PresetManagerTest, WithoutAnEngineNothingIsSaved)
{
    ApplicationEngine() = nullptr;
    EXPECT_EQ(Save(PathOf("Program.veltra")), E_FAIL);
    EXPECT_FALSE(fs::exists(PathOf("Program.veltra")));
}

} // namespace
