#include "ZVFramework/Controls/StatusBar.h"
#include "Support/Controls/ControlTestKit.h"

#include <algorithm>

namespace ZVTest
{
namespace
{

std::string StatusBar(const std::string& name, int y, bool withLabel = true)
{
    const std::string label =
        withLabel ? ZVTest::Control("Framework.Label", "label1", At(0, 0, 200, 20), "", "", "States7") : "";
    return ZVTest::Control("Framework.StatusBar", name, At(0, y, 200, 20), label,
                           Param("NOT_FOCUSABLE", "false"), "States7");
}

class StatusBarTest : public ControlKit
{
protected:
    // "s" at the bottom of the window, "bare" without its label above it.
    void MakeBars(bool withStrings = true)
    {
        if (withStrings)
        {
            const std::array<const char*, 3> rows[] = {{"Framework.StatusBar|label1", "LABEL", "Ready"}};
            const String application = mFolder.WriteUtf16("StringTables.xml", StringTableDocument(rows));
            const String framework = String(ZV_CONTROLBASE_FIXTURES) + String(u"/FrameworkStrings.xml");
            ASSERT_EQ(mFactory->LoadStringTables(application, framework, 0x0409), S_OK);
        }
        Make(KitSkin(StatusBar("s", 80) + StatusBar("bare", 50, false)));
        mBar = Get<LStatusBar>("s");
    }
    std::string Shown() const { return Narrow(Find("s/label1")->GetText()); }
    long Redraws() const { return std::count(mServices.Calls.begin(), mServices.Calls.end(), "redraw"); }

    RCPtr<LStatusBar> mBar;
};

TEST_F(StatusBarTest, CreationShowsTheDefaultTextAndKeepsAnIdleRequest)
{
    MakeBars();
    ASSERT_TRUE(mBar);
    EXPECT_EQ(Narrow(mBar->GetDefaultText()), "Ready");
    EXPECT_EQ(Shown(), "Ready");
    EXPECT_TRUE(mBar->IsNotFocusable());
    EXPECT_EQ(mBar->GetIdleRequests(), 1);
}

TEST_F(StatusBarTest, ALabelWithoutItsStringGivesAnEmptyDefaultText)
{
    MakeBars(false);
    EXPECT_EQ(Narrow(mBar->GetDefaultText()), "");
}

TEST_F(StatusBarTest, OfTextsPostedBeforeAnIdlePassOnlyTheLastShows)
{
    MakeBars();
    Record(mBar, {u"NID_SET_STATUS_TEXT"});
    for (const char16_t* text : {u"one", u"two", u"three"})
        EXPECT_EQ(mBar->PostText(String(text)), S_OK);
    EXPECT_EQ(Shown(), "Ready");
    Idle();
    EXPECT_EQ(Shown(), "three");
    // Every posted text still goes out through the bar to its other listeners.
    EXPECT_EQ(Take(), Strings(3, "s:NID_SET_STATUS_TEXT"));
    Idle();
    EXPECT_EQ(Shown(), "three");
    mBar->PostText(String(u"four"));
    Idle();
    EXPECT_EQ(Shown(), "four");
    EXPECT_EQ(Redraws(), 0);
}

TEST_F(StatusBarTest, ATextSetAtOnceOverwritesThePostedOneAndRepaintsTheWindow)
{
    MakeBars();
    mBar->PostText(String(u"posted"));
    EXPECT_EQ(mBar->SetTextNow(String(u"now")), S_OK);
    EXPECT_EQ(Shown(), "now");
    EXPECT_EQ(Redraws(), 1);
    Idle();
    EXPECT_EQ(Shown(), "now");
}

TEST_F(StatusBarTest, ABarWithoutItsLabelFailsAndDoesNothing)
{
    MakeBars();
    const RCPtr<LStatusBar> bare = Get<LStatusBar>("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->PostText(String(u"x")), E_FAIL);
    EXPECT_EQ(bare->SetTextNow(String(u"x")), E_FAIL);
    EXPECT_EQ(Redraws(), 0);
    EXPECT_EQ(Narrow(bare->GetDefaultText()), "");
    Idle();
    const RCPtr<LStatusBar> fresh = MakeRC<LStatusBar>(bare, String(u"fresh"));
    EXPECT_EQ(fresh->Initialize(), E_FAIL);
    fresh->SetParent(nullptr);
}

TEST_F(StatusBarTest, AClosedBarWithAPostedTextIsReleased)
{
    MakeBars();
    mBar->PostText(String(u"pending"));
    LStatusBar* const bar = mBar.Get();
    bar->AddRef(); // the test's own reference, to read the counts
    EXPECT_EQ(mBar->Close(), S_OK);
    mBar = nullptr;
    // Only back references (the queue's among them) besides the test's: releasing it frees the bar.
    EXPECT_EQ(bar->GetReferenceCount(), bar->GetBackReferenceCount() + 1);
    bar->Release();
}

} // namespace
} // namespace ZVTest
