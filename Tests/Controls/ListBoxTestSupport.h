#pragma once
// Trees with a list box made from small skin documents: a 100 x 50 list
// (a 16-pixel vertical bar on the right) whose template row is 10 pixels high
// and as wide as the client, so that five rows fill the view; the rows use a
// look list of the 14 state looks ("Rows"). The window has fake services, so
// presses take the capture and the held buttons are the test's.

#include "ControlBase/WindowTestSupport.h"
#include "Controls/ControlsTestSupport.h"
#include "ZVFramework/Controls/ListBox.h"

#include <string>
#include <vector>

namespace ZVTest
{

// An active window with services that hit-tests its top-level control.
class ServicedRootWindow final : public LRootWindow
{
public:
    explicit ServicedRootWindow(IWindowOSServices* services) : LRootWindow(nullptr, services) {}

    bool IsActive() const override { return true; }
    SizeT<double> GetClientSize() const override { return {200, 100}; }
    RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point, bool) override
    {
        found = nullptr;
        PointT<std::int32_t> hit;
        std::int32_t z = std::numeric_limits<std::int32_t>::min();
        return mTop ? mTop->FindControlAt(found, point, true, hit, z) : found;
    }

    RCPtr<LControl> mTop;
};

// The skin material with a "Rows" look list of 14 looks.
inline std::string ListSkin(const std::string& subControls)
{
    std::string rows = "<LookList Name=\"Rows\" NumLooks=\"14\">";
    for (int i = 0; i < 14; ++i)
        rows += "<Look Name=\"Plain\" Index=\"" + std::to_string(i) + "\"/>";
    rows += "</LookList></LookLists>";
    std::string document = TreeSkin(subControls);
    document.replace(document.find("</LookLists>"), 12, rows);
    return document;
}

inline std::string VerticalBar()
{
    return Control("Framework.ScrollBar", "vBar",
                   "XPositionRel=\"1\" XPlacementAnchor=\"1\" XIsDocked=\"True\" YIsDocked=\"True\" XSizeAbs=\"16\" "
                   "YSizeToControl=\"Parent\" YSizeRel=\"1\" YSizeAbs=\"0\"");
}

inline std::string TemplateRow(int height = 10, const std::string& lookList = "Rows")
{
    return Control("Framework.ListBoxItem", "templateItem",
                   "XSizeToControl=\"Client\" XSizeRel=\"1\" XSizeAbs=\"0\" YSizeAbs=\"" + std::to_string(height) + "\"",
                   "", "", lookList);
}

// "top" holding the list "list" of that type at 0,0 (100 x 50).
inline std::string ListDocument(const std::string& listChildren, const std::string& type = "Framework.ListBox",
                                const std::string& top = "")
{
    return ListSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                        Control(type, "list", At(0, 0, 100, 50), listChildren) + top));
}

class ListBoxTree : public ControlsTree
{
protected:
    ListBoxTree() { mApplication->AddRootWindow(mWindow); }
    ~ListBoxTree() override
    {
        mWindow->ReleaseCaptureControl();
        if (mListTop)
            mListTop->SetRootWindow(nullptr);
        mWindow->mTop = nullptr;
        mApplication->RemoveRootWindow(mWindow);
        mWindow->ForgetWindowServices();
    }

    // Makes "top" from the document in the serviced window; the list "list".
    RCPtr<LListBox> MakeList(const std::string& document)
    {
        EXPECT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", document)), S_OK)
            << Narrow(mFactory->GetLastErrorText());
        mFactory->CreateControlByName(mListTop, String(u"top"), mWindow);
        mWindow->mTop = mListTop;
        return RCPtr<LListBox>(dynamic_cast<LListBox*>(mListTop ? mListTop->FindChild(String(u"list")).Get() : nullptr));
    }
    // The default list with n items "item 0", "item 1", ...
    RCPtr<LListBox> MakeListOf(int n)
    {
        const RCPtr<LListBox> list = MakeList(ListDocument(VerticalBar() + TemplateRow()));
        for (int i = 0; i < n; ++i)
            list->InsertItem(i, LListBox::MakeTextObject(String(("item " + std::to_string(i)).c_str())));
        return list;
    }

    // The texts the rows show, in row order.
    static std::vector<std::string> RowTexts(LListBox& list)
    {
        std::vector<std::string> texts;
        for (std::int32_t r = 0; r < list.GetRowCount(); ++r)
            texts.push_back(Narrow(list.GetRowControl(r)->GetText()));
        return texts;
    }
    static std::vector<std::uint32_t> Selected(LListBox& list) { return list.GetSelectedIndices(); }

    void Press(LControl& control, std::int32_t button, PointT<std::int32_t> point, bool doubleClick = false)
    {
        mServices.Buttons |= button;
        static_cast<UITarget&>(control).OnMouseDown(
            LMouseButtonParam::Create(button, point, 0, doubleClick ? 1 : 0, mServices.Buttons, 0));
    }
    void Release(LControl& control, std::int32_t button, PointT<std::int32_t> point)
    {
        mServices.Buttons &= ~button;
        static_cast<UITarget&>(control).OnMouseUp(LMouseButtonParam::Create(button, point, 0, 0, mServices.Buttons, 0));
    }
    void Move(LControl& control, PointT<std::int32_t> point)
    {
        static_cast<UITarget&>(control).OnMouseMove(LPointWithModifiersParam::Create(point, 0, 0));
    }
    static std::int32_t Key(LControl& control, std::uint32_t code)
    {
        KeyCode key((code >> 16) & 0xFF, (code & KeyCode::KeyDown) != 0, false,
                    ((code & KeyCode::Shift) ? KeyCode::ModShift : 0) | ((code & KeyCode::Ctrl) ? KeyCode::ModCtrl : 0));
        return control.OnKeyHook(LKeyParam::Create(key, true));
    }

    FakeWindowServices mServices;
    RCPtr<ServicedRootWindow> mWindow = MakeRC<ServicedRootWindow>(&mServices);
    RCPtr<LControl> mListTop;
};

} // namespace ZVTest
