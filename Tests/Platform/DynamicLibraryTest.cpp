#include "ZVFramework/Platform/DynamicLibrary.h"

#include "ZVFramework/Platform/KnownFolders.h"

#include <gtest/gtest.h>

namespace
{

using ZV::Platform::DynamicLibrary;

int CallProbe(const DynamicLibrary& library)
{
    auto* answer = library.ResolveAs<int()>("ZVProbeAnswer");
    return answer ? answer() : -1;
}

class LibraryNames : public testing::TestWithParam<std::pair<const char*, const char*>>
{
};

TEST_P(LibraryNames, MapToTheLinuxConvention)
{
    EXPECT_EQ(ZV::Platform::MapLibraryFileName(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, LibraryNames,
                         testing::Values(std::pair{"IniFileManager.dll", "libIniFileManager.so"},
                                         std::pair{"DeviceControlClient.DLL", "libDeviceControlClient.so"},
                                         std::pair{"Probe", "libProbe.so"},
                                         std::pair{"libc.so.6", "libc.so.6"}, std::pair{".dll", ".dll"},
                                         std::pair{"", ""}));

TEST(DynamicLibraries, ABareNameLoadsFromTheProgramFolder)
{
    const auto library = DynamicLibrary::Open("ZVProbe.dll");
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_EQ(CallProbe(library), 42);
}

TEST(DynamicLibraries, AFolderMayEndInEitherSeparator)
{
    const auto folder = ZV::Platform::GetExecutableFolder();
    EXPECT_EQ(CallProbe(DynamicLibrary::Open(folder + "/ZVProbe.dll")), 42);
    EXPECT_EQ(CallProbe(DynamicLibrary::Open(folder + "\\ZVProbe.dll")), 42);
}

TEST(DynamicLibraries, ABareNameFallsBackToTheSystemSearch)
{
    EXPECT_TRUE(DynamicLibrary::Open("libc.so.6").IsLoaded());
}

TEST(DynamicLibraries, AMissingLibraryLoadsNothingAndResolvesNothing)
{
    for (const char* path : {"NoSuchLibrary.dll", "/no/such/folder/ZVProbe.dll", ""})
    {
        auto library = DynamicLibrary::Open(path);
        EXPECT_FALSE(library.IsLoaded()) << path;
        EXPECT_EQ(library.Resolve("ZVProbeAnswer"), nullptr);
        EXPECT_FALSE(library.Unload());
    }
}

TEST(DynamicLibraries, AMissingExportResolvesToNull)
{
    const auto library = DynamicLibrary::Open("ZVProbe.dll");
    EXPECT_EQ(library.Resolve("NoSuchExport"), nullptr);
}

TEST(DynamicLibraries, UnloadSucceedsOnceAndMovingHandsTheLibraryOver)
{
    auto first = DynamicLibrary::Open("ZVProbe.dll");
    auto second = std::move(first);
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_EQ(CallProbe(second), 42);
    EXPECT_TRUE(second.Unload());
    EXPECT_FALSE(second.Unload());
    EXPECT_FALSE(second.IsLoaded());
}

TEST(ProgramFolderPaths, AreRefusedWhenLongerThanTheLimit)
{
    const auto folder = ZV::Platform::GetExecutableFolder();
    const std::string name = "Library.dll";
    const auto length = folder.size() + 1 + name.size(); // the test's folder is ASCII
    EXPECT_EQ(ZV::Platform::ProgramFolderPath(name, length), folder + "/" + name);
    EXPECT_FALSE(ZV::Platform::ProgramFolderPath(name, length - 1));
}

TEST(ProgramFolderPaths, CountUtf16CodeUnits)
{
    const auto base = ZV::Platform::GetExecutableFolder().size() + 1;
    // "é" is one unit in two bytes, the musical G clef two units in four bytes.
    EXPECT_TRUE(ZV::Platform::ProgramFolderPath("\xC3\xA9", base + 1));
    EXPECT_TRUE(ZV::Platform::ProgramFolderPath("\xF0\x9D\x84\x9E", base + 2));
    EXPECT_FALSE(ZV::Platform::ProgramFolderPath("\xF0\x9D\x84\x9E", base + 1));
}

} // namespace
