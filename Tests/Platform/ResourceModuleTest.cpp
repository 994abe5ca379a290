#include "ZVFramework/Platform/ResourceModule.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using ZV::Platform::ResourceEntry;
using ZV::Platform::ResourceModule;

std::string Text(std::span<const std::byte> bytes, std::size_t count)
{
    return {reinterpret_cast<const char*>(bytes.data()), std::min(count, bytes.size())};
}

struct Lookup
{
    const char* type;
    const char* name;
    std::string signature; // the first bytes of the resource
};

class EditorResources : public testing::TestWithParam<Lookup>
{
};

TEST_P(EditorResources, AreFoundByTypeAndNameInAnyLetterCase)
{
    const auto& lookup = GetParam();
    const auto resource = ResourceModule::Executable().Find(lookup.type, lookup.name);
    ASSERT_TRUE(resource);
    EXPECT_EQ(Text(*resource, lookup.signature.size()), lookup.signature);
}

const std::string Png = "\x89PNG";
const std::string Utf16Bom = "\xFF\xFE";

INSTANTIATE_TEST_SUITE_P(
    Table, EditorResources,
    testing::Values(Lookup{"ZVXML", "APP_SKINS", "<?xml"}, Lookup{"zvxml", "app_skins", "<?xml"},
                    Lookup{"ZVXML", "APP_STRINGS", Utf16Bom}, Lookup{"ZVXML", "Framework_Strings", Utf16Bom},
                    Lookup{"GDIPLUS", "ASSETS_PNG", Png}, Lookup{"GdiPlus", "ce_png", Png},
                    Lookup{"GDIPLUS", "COMBO_BTN_NORMALDPI_PNG", Png},
                    Lookup{"GDIPLUS", "ONOFFBUTTON_NORMALDPI_PNG", Png},
                    Lookup{"GDIPLUS", "SESSION_SKIN_2B_PNG", Png}, Lookup{"#14", "#2002", Png},
                    Lookup{"#12", "#102", Png}, Lookup{"#12", "#0103", Png}, Lookup{"#16", "#1", "#"}));

class MissingResources : public testing::TestWithParam<std::pair<const char*, const char*>>
{
};

TEST_P(MissingResources, AreAbsent)
{
    const auto& [type, name] = GetParam();
    EXPECT_FALSE(ResourceModule::Executable().Find(type, name));
}

INSTANTIATE_TEST_SUITE_P(Table, MissingResources,
                         testing::Values(std::pair{"ZVXML", "NO_SUCH_DOCUMENT"},
                                         std::pair{"GDIPLUS", "APP_SKINS"}, std::pair{"ZVXML", "::APP_SKINS"},
                                         std::pair{"ZVXML", "APP_SKINS "}, std::pair{"#14", "#2003"},
                                         std::pair{"#14", "2002"}, std::pair{"14", "#2002"},
                                         std::pair{"", ""}));

TEST(ResourceIds, CompareNumbersByValueAndNamesWithoutAsciiCase)
{
    EXPECT_TRUE(ZV::Platform::IsSameResourceId("#0102", "#102"));
    EXPECT_TRUE(ZV::Platform::IsSameResourceId("Ce_Png", "CE_PNG"));
    EXPECT_FALSE(ZV::Platform::IsSameResourceId("#102", "102"));
    EXPECT_FALSE(ZV::Platform::IsSameResourceId("#1x", "#1"));
    // Only ASCII letters fold: "é" and "É" are different names.
    EXPECT_FALSE(ZV::Platform::IsSameResourceId("\xC3\xA9", "\xC3\x89"));
}

const unsigned char ProbeBytes[] = "probe";
const std::array<ResourceEntry, 1> ProbeEntries{{{"ZVXML", "PROBE", ProbeBytes, 5}}};

TEST(ResourceModules, AreFoundByFileNameOnlyWhileTheyLive)
{
    {
        const ResourceModule module("/opt/probe/ProbeModule.bin", ProbeEntries);
        EXPECT_EQ(ResourceModule::FindByFileName("ProbeModule.bin"), &module);
        EXPECT_EQ(module.Find("zvxml", "probe")->size(), 5u);
        EXPECT_EQ(ResourceModule::FindByFileName("/opt/probe/ProbeModule.bin"), nullptr);
    }
    EXPECT_EQ(ResourceModule::FindByFileName("ProbeModule.bin"), nullptr);
}

TEST(ResourceModules, TheLatestOfTwoWithOneFileNameIsFound)
{
    const ResourceModule first("/a/Same.bin", ProbeEntries);
    const ResourceModule second("/b/Same.bin", {});
    EXPECT_EQ(ResourceModule::FindByFileName("Same.bin"), &second);
}

TEST(ResourceModules, AModuleWithoutFileIsNeverFoundByName)
{
    const ResourceModule module("", ProbeEntries);
    EXPECT_EQ(ResourceModule::FindByFileName(""), nullptr);
}

} // namespace
