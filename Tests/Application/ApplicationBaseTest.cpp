#include "ZVFramework/Application/ApplicationBase.h"
#include "Tests/Support/HeadlessShell.h"
#include "ZVFramework/Application/LIniFileManager.h"
#include "ZVFramework/ControlBase/ControlFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace ZV;

class LPlatformApplication final : public LApplicationBase
{
public:
    LPlatformApplication() : LApplicationBase(nullptr, nullptr, u"editor") {}

    String GetSettingsVersion() override { return u"1_0_0"; }
    String GetMainControlName() override { return u"mainControl"; }
    std::int32_t GetIniFile(std::int32_t) override { return 0; }
    std::int32_t GetRendererType() override { return 1; }
    bool CanExit() override { return true; }
};

class ApplicationBase : public testing::Test
{
protected:
    Testing::CHeadlessShell Shell;
    RCPtr<LPlatformApplication> Application = MakeRC<LPlatformApplication>();
};

TEST_F(ApplicationBase, NamesComeFromTheVersionRecord)
{
    EXPECT_TRUE(Application->GetCompanyName() == "Havrel");
    EXPECT_TRUE(Application->GetProductName() == "Veltra Editor");
    EXPECT_TRUE(Application->GetApplicationName() == "Veltra Editor");
    EXPECT_TRUE(Application->GetProductVersion() == "1.0.0.0");
}

TEST_F(ApplicationBase, TheDefaultFontIsTheDesktopsInPoints)
{
    struct Case
    {
        Platform::LogicalFont font;
        float size;
        std::int32_t style;
    };
    const Case cases[] = {
        {{"Liberation Sans", -12, 400, false, false, false}, 9.0f, 0},
        {{"Liberation Serif", 16, 700, true, false, false}, 12.0f, 3},
        {{"Liberation Mono", -13, 400, false, true, true}, 9.75f, 12},
    };
    for (const Case& c : cases)
    {
        Shell.Desktop.Font = c.font;
        String face;
        float size = 0;
        std::int32_t style = -1;
        EXPECT_EQ(Application->GetDefaultFont(face, size, style), S_OK);
        EXPECT_EQ(std::string(face.ToNarrow().GetString()), c.font.Face);
        EXPECT_FLOAT_EQ(size, c.size);
        EXPECT_EQ(style, c.style);
    }
}

TEST_F(ApplicationBase, AnUnreadableDesktopFontFailsWithEmptyOutputs)
{
    Shell.Desktop.HasFont = false;
    String face(u"old");
    float size = 5;
    std::int32_t style = 5;
    EXPECT_EQ(Application->GetDefaultFont(face, size, style), E_FAIL);
    EXPECT_TRUE(face.IsEmpty());
    EXPECT_EQ(size, 0.0f);
    EXPECT_EQ(style, 0);
}

TEST_F(ApplicationBase, CursorsAreFoundByTheirText)
{
    const auto handleOf = [](Platform::SystemCursor cursor)
    { return reinterpret_cast<CursorHandle>(static_cast<std::uintptr_t>(cursor) + 1); };
    EXPECT_EQ(Application->GetCursor(UI_CURSOR_IBEAM), handleOf(Platform::SystemCursor::IBeam));
    EXPECT_EQ(Application->GetCursor(String(u"UI_CURSOR_SIZE_NESW")),
              handleOf(Platform::SystemCursor::SizeNESW));
    EXPECT_EQ(Application->GetCursor(UI_CURSOR_DEFAULT), handleOf(Platform::SystemCursor::Arrow));
    EXPECT_EQ(Application->GetCursor(UI_CURSOR_MAG), handleOf(Platform::SystemCursor::Arrow));
    EXPECT_EQ(Application->GetCursor(String(u"NO_SUCH_CURSOR")), handleOf(Platform::SystemCursor::Arrow));
}

TEST_F(ApplicationBase, ElapsedTimeFollowsTheClockAcrossItsWrap)
{
    Shell.Clock.Milliseconds = 0xFFFFFC18u; // 1000 ms before the wrap
    auto application = MakeRC<LPlatformApplication>();
    Shell.Clock.Milliseconds = 500;
    EXPECT_DOUBLE_EQ(application->GetElapsedTime(), 1.5);
    EXPECT_DOUBLE_EQ(application->GetElapsedTime(), 1.5);
    EXPECT_EQ(application->GetMilliseconds(), 500u);
}

TEST_F(ApplicationBase, TheMouseButtonsComeFromTheKeyState)
{
    Shell.Desktop.Keys[Platform::VirtualKeyLeftButton] = {true, false};
    Shell.Desktop.Keys[Platform::VirtualKeyRightButton] = {true, false};
    EXPECT_EQ(Application->GetMouseButtonState(), 5);
    bool down = false;
    bool toggled = true;
    EXPECT_EQ(Application->GetKeyState(Platform::VirtualKeyShift, down, toggled), 0);
    EXPECT_FALSE(down);
    EXPECT_FALSE(toggled);
}

TEST_F(ApplicationBase, ThePointerAndTheWorkAreaAreTheDesktops)
{
    EXPECT_EQ(Application->SetCursorPos(30, 40), S_OK);
    EXPECT_EQ(Application->GetCursorPos(), (PointT<std::int32_t>{30, 40}));
    EXPECT_EQ(Application->ShowCursor(false), -1);
    EXPECT_EQ(Application->ShowCursor(true), 0);
    Shell.Desktop.Area = {0, 24, 1920, 1056};
    EXPECT_EQ(Application->GetWorkArea(), (RectT<std::int32_t>{0, 24, 1920, 1056}));
}

TEST_F(ApplicationBase, MessageBoxesGoToTheShellInUtf8)
{
    Shell.MessageBoxes.Answer = Platform::MessageBoxResultNo;
    EXPECT_EQ(Application->ShowMessageBox(u"Überschreiben?", u"Veltra",
                                          Platform::MessageBoxYesNo | Platform::MessageBoxIconQuestion),
              Platform::MessageBoxResultNo);
    ASSERT_EQ(Shell.MessageBoxes.Boxes.size(), 1u);
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Text, "\xC3\x9C"
                                                "berschreiben?");
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Caption, "Veltra");
    EXPECT_EQ(Shell.MessageBoxes.Boxes[0].Type, 0x24u);
}

TEST_F(ApplicationBase, TheSystemTimeAndTheIconComeFromTheShell)
{
    SystemTimeFields fields{};
    EXPECT_EQ(Application->GetSystemTime(fields), 0);
    EXPECT_EQ(fields, (SystemTimeFields{2024, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_NE(Application->GetApplicationIcon(), nullptr);
    ASSERT_EQ(Shell.Desktop.Pictures.size(), 1u);
    EXPECT_GT(Shell.Desktop.Pictures[0], 0u);
}

TEST_F(ApplicationBase, TheSettingsManagerIsTheSettingsInterface)
{
    EXPECT_EQ(Application->GetSettingsManager(),
              static_cast<IIniFileManager*>(Application->GetIniFileManager().Get()));
    EXPECT_EQ(Application->GetCurrentSkinIndex(), 0);
}

} // namespace

namespace
{

TEST_F(ApplicationBase, WithoutAMainControlInTheSkinNoMainWindowIsMade)
{
    std::string error;
    try
    {
        Application->CreateMainWindow(1);
    }
    catch (const std::exception& raised)
    {
        error = raised.what();
    }
    EXPECT_EQ(error, "Runtime Error : Null Pointer : Invalid Control Name : "
                     "ZV::LApplicationBase<class LApplication>::CreateMainWindow : "
                     "Application\\ApplicationBaseWin : Line 1234");
    EXPECT_EQ(Application->GetRootWindows().GetCount(), 0u);
}

} // namespace
