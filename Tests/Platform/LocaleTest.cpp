#include "ZVFramework/Platform/Locale.h"

#include "Platform/ScopedVariable.h"

#include <gtest/gtest.h>

namespace
{

using ZV::Platform::LanguageId;

class LocaleNames : public testing::TestWithParam<std::pair<const char*, LanguageId>>
{
};

TEST_P(LocaleNames, GiveWindowsLanguageIds)
{
    EXPECT_EQ(ZV::Platform::LanguageIdFromLocaleName(GetParam().first), GetParam().second)
        << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Table, LocaleNames,
                         testing::Values(std::pair{"de_DE.UTF-8", LanguageId(0x0407)},
                                         std::pair{"en_US", 0x0409}, std::pair{"en_GB.UTF-8", 0x0809},
                                         std::pair{"fr", 0x040C}, std::pair{"zh_TW.UTF-8", 0x0404},
                                         std::pair{"zh_HK", 0x0C04}, std::pair{"zh_MO", 0x1404},
                                         std::pair{"ja_JP.eucJP", 0x0411}, std::pair{"sr_RS@latin", 0x041A},
                                         std::pair{"C", 0x0409}, std::pair{"POSIX", 0x0409},
                                         std::pair{"C.UTF-8", 0x0409}, std::pair{"", 0x0409},
                                         std::pair{"eo", 0x0400}));

TEST(UserLanguage, FollowsTheMessageLocaleOfTheEnvironment)
{
    const ScopedVariable all("LC_ALL", nullptr);
    const ScopedVariable messages("LC_MESSAGES", "fr_FR.UTF-8");
    const ScopedVariable lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(ZV::Platform::GetUserDefaultLangID(), 0x040C);
    {
        const ScopedVariable override("LC_ALL", "it_IT.UTF-8");
        EXPECT_EQ(ZV::Platform::GetUserDefaultLangID(), 0x0410);
    }
    const ScopedVariable noMessages("LC_MESSAGES", nullptr);
    EXPECT_EQ(ZV::Platform::GetUserDefaultLangID(), 0x0407);
}

} // namespace
