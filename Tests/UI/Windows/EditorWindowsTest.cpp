// The editor's windows laid out on its own skin with the real fonts, without a display. Not
// labelled "threads": Pango's font matching hands its results over through GLib's locks, which the
// thread sanitizer cannot see.

#include "Tests/UI/EditorStartUpFixture.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Renderer/FontText.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace ZV;

// The editor's windows on its own skin, without operating-system windows: the root window's
// picture renderer lays text out with the real fonts, as on screen.
class EditorWindows : public ZVTest::EditorStartUp
{
protected:
    void SetUp() override
    {
        Application = MakeRC<LApplication>(Factory, nullptr, u"editor");
        ASSERT_EQ(Application->RunApplicationStartup(), S_OK);
    }
    void TearDown() override
    {
        for (const RCPtr<LRootWindow>& window : mWindows)
        {
            window->AttachRootControl(nullptr);
            Application->RemoveRootWindow(window);
        }
    }

    // The skin's top-level control of that name in a window of its own.
    RCPtr<LControl> Open(const char16_t* name)
    {
        RCPtr<LRenderer> renderer;
        LRenderer::Create(renderer, Application->GetRendererType(), {0, 0, 760, 464}, nullptr);
        const RCPtr<LRootWindow> window = LRootWindow::Create(renderer, nullptr);
        mWindows.push_back(window);
        Application->AddRootWindow(window);
        EXPECT_EQ(window->SetRootControl(name), S_OK);
        Application->ProcessIdle(true);
        return window->GetRootControl();
    }

    // Every control below the top-level one that is shown, with its path.
    static std::vector<std::pair<std::string, RCPtr<LControl>>> ShownControls(const RCPtr<LControl>& top)
    {
        std::vector<std::pair<std::string, RCPtr<LControl>>> shown;
        const std::function<void(const RCPtr<LControl>&, const std::string&)> walk =
            [&](const RCPtr<LControl>& control, const std::string& path)
        {
            const auto& children = control->GetChildren();
            for (std::uint32_t i = 0; i < children.GetCount(); ++i)
            {
                const RCPtr<LControl>& child = children.GetAt(i, LControl::ChildControlList::StorageOrder);
                const std::string childPath = path + "/" + child->GetName().ToNarrow().GetString();
                if (!child->IsVisible(false))
                    continue;
                shown.emplace_back(childPath, child);
                walk(child, childPath);
            }
        };
        walk(top, top->GetName().ToNarrow().GetString());
        return shown;
    }

    std::vector<RCPtr<LRootWindow>> mWindows;
};

// The pointer reaches every control a user clicks: the centre of each hits the control
// itself or one of its children, never a sibling drawn over it or nothing.
TEST_F(EditorWindows, AHitTestFindsEveryClickableControlOfTheMainWindowAtItsCentre)
{
    const RCPtr<LControl> main = Open(u"mainControl");
    ASSERT_TRUE(main);
    const std::set<std::string> clickable = {"Framework.Button", "Framework.ComboBox", "Framework.ComboMenu",
                                             "Framework.TextBox", "Framework.ListBoxItem", "Framework.MenuItem"};
    std::size_t checked = 0;
    for (const auto& [path, control] : ShownControls(main))
    {
        const std::string cls = control->GetControlDescriptor()->GetClass().ToNarrow().GetString();
        if (!clickable.contains(cls) || !control->IsEnabled(true))
            continue;
        ++checked;
        const PointT<double> origin = control->GetWindowOrigin();
        const PointT<std::int32_t> centre{static_cast<std::int32_t>(origin.x + control->GetRect().width / 2),
                                          static_cast<std::int32_t>(origin.y + control->GetRect().height / 2)};
        RCPtr<LControl> hit;
        main->GetRootWindow()->FindControlAt(hit, centre, false);
        ASSERT_TRUE(hit) << path << " at " << centre.x << ", " << centre.y;
        bool inside = false;
        for (LControl* up = hit.Get(); up && !inside; up = up->GetParent().Get())
            inside = up == control.Get();
        EXPECT_TRUE(inside) << path << " at " << centre.x << ", " << centre.y << " hits "
                            << hit->GetName().ToNarrow().GetString();
    }
    // Seven combo boxes, three up-downs (text box and two steps each), the on/off
    // button and the eight program buttons.
    EXPECT_GE(checked, 7u + 3u * 3u + 1u + 8u);
}

// Tab walks the main window as a person reads it: each control that takes the focus once, row by row
// from the top left to the bottom right, and then round again.
TEST_F(EditorWindows, TabWalksTheMainWindowFromTopLeftToBottomRight)
{
    const RCPtr<LControl> main = Open(u"mainControl");
    ASSERT_TRUE(main);
    const RCPtr<LRootWindow> window = main->GetRootWindow();
    ASSERT_GE(main->SetFocus(true), 0);
    const RCPtr<LControl> first = window->GetFocusControl();
    ASSERT_TRUE(first);
    std::vector<std::pair<std::string, PointT<double>>> walk;
    for (RCPtr<LControl> focus = first; focus && walk.size() < 100;)
    {
        walk.emplace_back(std::string(focus->GetParent()->GetName().ToNarrow().GetString()) + "/" +
                              focus->GetName().ToNarrow().GetString(),
                          focus->GetWindowOrigin());
        window->RouteKey(LKeyParam::Create(KeyCode(0x09u, true, false, 0), true));
        focus = window->GetFocusControl();
        if (focus == first)
            break;
    }
    ASSERT_EQ(window->GetFocusControl(), first) << "the walk comes round to where it began";
    // Seven combo boxes, three up-downs' text boxes, the on/off button and the eight program buttons.
    EXPECT_EQ(walk.size(), 7u + 3u + 1u + 8u);
    for (std::size_t i = 1; i < walk.size(); ++i)
    {
        const PointT<double>& before = walk[i - 1].second;
        const PointT<double>& after = walk[i].second;
        EXPECT_TRUE(after.y > before.y || (after.y == before.y && after.x > before.x))
            << walk[i - 1].first << " (" << before.x << ", " << before.y << ") then " << walk[i].first << " ("
            << after.x << ", " << after.y << ")";
    }
}

// Laid out and readable: a window has the skin's fixed size, every control shown lies
// inside it, and every text fits the look that shows it, across and up and down.
struct WindowLayout
{
    const char* Name;
    const char16_t* Control;
    double Width;
    double Height;
    std::size_t Texts;
};

void PrintTo(const WindowLayout& layout, std::ostream* out)
{
    *out << layout.Name;
}

class EditorWindowLayout : public EditorWindows, public testing::WithParamInterface<WindowLayout>
{
};

TEST_P(EditorWindowLayout, EveryShownControlLiesInsideTheWindowAndItsTextFits)
{
    const RCPtr<LControl> top = Open(GetParam().Control);
    ASSERT_TRUE(top);
    const RectT<double>& window = top->GetRect();
    EXPECT_EQ(window.width, GetParam().Width);
    EXPECT_EQ(window.height, GetParam().Height);
    std::size_t texts = 0;
    for (const auto& [path, control] : ShownControls(top))
    {
        const PointT<double> origin = control->GetWindowOrigin();
        const RectT<double>& rect = control->GetRect();
        EXPECT_GE(origin.x, window.x) << path;
        EXPECT_GE(origin.y, window.y) << path;
        EXPECT_LE(origin.x + rect.width, window.x + window.width) << path;
        EXPECT_LE(origin.y + rect.height, window.y + window.height) << path;
        if (control->GetText().IsEmpty())
            continue;
        ++texts;
        EXPECT_FALSE(control->IsTextClipped()) << path << " \"" << control->GetText().ToNarrow().GetString() << "\"";
        const RCPtr<LLook>& look = control->GetLook(-1);
        ASSERT_TRUE(look && look->GetText() && look->GetDescriptor()->HasTextProperties()) << path;
        const LLookDescriptor::TextProperties& edges = look->GetDescriptor()->GetTextProperties();
        // The line sits in the text area by its vertical alignment and must not be cut by the control's edges.
        const double textTop = edges.TopRel * rect.height + edges.TopAbs;
        const double area = edges.BottomRel * rect.height + edges.BottomAbs - textTop;
        const double line = look->GetText()->GetLineRect(0).height;
        const double lineTop = textTop + (area - line) * edges.VAlign;
        EXPECT_GE(lineTop, 0.0) << path;
        EXPECT_LE(lineTop + line, rect.height) << path;
    }
    EXPECT_GE(texts, GetParam().Texts);
}

// The main window's section and program labels, combo boxes, up-downs and switch; the
// About box's product and copyright lines and its OK button.
INSTANTIATE_TEST_SUITE_P(Editor, EditorWindowLayout,
                         testing::Values(WindowLayout{"MainWindow", u"mainControl", 760, 464, 20},
                                         WindowLayout{"AboutBox", u"dialogAbout", 380, 176, 3}),
                         [](const testing::TestParamInfo<WindowLayout>& info) { return std::string(info.param.Name); });

} // namespace
