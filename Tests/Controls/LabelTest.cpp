#include "Controls/ControlsTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

class Label : public ControlsTree
{
};

// The test renderer measures 7 pixels a character; the text area is 56 wide.
// The string tables are named after the parent's class.
TEST_F(Label, ShowsItsOwnTextAsTheTooltipOnlyWhenTheTextIsClipped)
{
    LoadStrings({{"Test.Trace|long", "LABEL", "Much too long a text"},
                 {"Test.Trace|long", "TOOLTIP", "Tip"},
                 {"Test.Trace|short", "LABEL", "Short"},
                 {"Test.Trace|short", "TOOLTIP", "Tip"}});
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Control("Framework.Label", "long", At(0, 0, 60, 20), "", "", "Text") +
                          Control("Framework.Label", "short", At(0, 30, 60, 20), "", "", "Text"))));
    EXPECT_EQ(Narrow(Find("long")->GetToolTipText()), "Much too long a text");
    EXPECT_EQ(Narrow(Find("short")->GetToolTipText()), "Tip");
}

TEST_F(Label, NeverTakesTheFocusWhateverItsTabStop)
{
    Make(TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                      Control("Framework.Label", "label", At(0, 0, 60, 20) + " TabStop=\"3\"",
                              "", Param("NOT_FOCUSABLE", "false")))));
    const RCPtr<LControl> label = Find("label");
    EXPECT_TRUE(label->IsNotFocusable());
    EXPECT_FALSE(label->CanTakeFocus());
    EXPECT_EQ(label->SetFocus(true), S_FALSE);
}

} // namespace
