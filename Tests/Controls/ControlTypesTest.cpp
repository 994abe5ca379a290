#include "Controls/ControlsTestSupport.h"

namespace
{

using namespace ZV;
using namespace ZVTest;

TEST_F(ControlsTree, EveryPanelTypeMakesAPanel)
{
    Make(TreeSkin(Control("Framework.Panel", "top", At(0, 0, 200, 100),
                          Control("Framework.ScrollChannel", "channel", At(0, 0, 10, 10)) +
                              Control("Framework.ComboSlider.DropDownPanel", "dropDown", At(0, 0, 10, 10)))));
    for (const char* path : {"", "channel", "dropDown"})
        EXPECT_TRUE(Get<LPanel>(path)) << path;
}

} // namespace
