#include "ZVFramework/Platform/Shell/MessageBoxLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ZV::Platform;

struct LayoutCase
{
    std::uint32_t Type;
    MessageBoxIcon Icon;
    // The buttons as "label=result" joined by blanks, mnemonics kept.
    const char* Buttons;
    std::size_t DefaultButton;
    std::int32_t CloseResult;
};

std::string ButtonsOf(const MessageBoxLayout& layout)
{
    std::string out;
    for (const MessageBoxButton& button : layout.Buttons)
        out += (out.empty() ? "" : " ") + std::string(button.Label) + "=" + std::to_string(button.Result);
    return out;
}

class MessageBoxTypes : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(MessageBoxTypes, MapToIconButtonsDefaultAndCloseAnswer)
{
    const std::optional<MessageBoxLayout> layout = DescribeMessageBox(GetParam().Type);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->Icon, GetParam().Icon);
    EXPECT_EQ(ButtonsOf(*layout), GetParam().Buttons);
    EXPECT_EQ(layout->DefaultButton, GetParam().DefaultButton);
    EXPECT_EQ(layout->CloseResult, GetParam().CloseResult);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxTypes,
    testing::Values(LayoutCase{0x00, MessageBoxIcon::None, "_OK=1", 0, 1},
                    LayoutCase{0x10, MessageBoxIcon::Error, "_OK=1", 0, 1},
                    LayoutCase{0x21, MessageBoxIcon::Question, "_OK=1 _Cancel=2", 0, 2},
                    LayoutCase{0x32, MessageBoxIcon::Warning, "_Abort=3 _Retry=4 _Ignore=5", 0, 0},
                    LayoutCase{0x243, MessageBoxIcon::Information, "_Yes=6 _No=7 _Cancel=2", 2, 2},
                    LayoutCase{0x124, MessageBoxIcon::Question, "_Yes=6 _No=7", 1, 0},
                    LayoutCase{0x105, MessageBoxIcon::None, "_Retry=4 _Cancel=2", 1, 2},
                    LayoutCase{0x06, MessageBoxIcon::None, "_Cancel=2 _Try Again=10 C_ontinue=11", 0, 2},
                    // A default past the last button, and an icon value that names none.
                    LayoutCase{0x304, MessageBoxIcon::None, "_Yes=6 _No=7", 0, 0},
                    LayoutCase{0x50, MessageBoxIcon::None, "_OK=1", 0, 1}));

TEST(MessageBoxLayout, AButtonSetThatDoesNotExistShowsNoBox)
{
    for (std::uint32_t buttons = 7; buttons <= 0xF; ++buttons)
        EXPECT_FALSE(DescribeMessageBox(buttons | MessageBoxIconError).has_value()) << buttons;
}

} // namespace
