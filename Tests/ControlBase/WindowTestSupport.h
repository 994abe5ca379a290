#pragma once
// Helpers of the root-window and operating-system-window tests: window
// services that record what a root window asks of them, a control that writes
// every input call it receives into a log, and trees of such controls made
// from small skin documents.

#include "ControlBase/ControlTreeSupport.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/WindowOSServices.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZVTest
{

using namespace ZV;

// Records the calls a root window makes; the answers are settable.
class FakeWindowServices final : public IWindowOSServices
{
public:
    ZVRESULT SetTitle(const String& title) override { return Record("title " + Narrow(title)); }
    ZVRESULT InvalidateAll() override { return Record("invalidate all"); }
    ZVRESULT InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override
    {
        return Record("invalidate " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                      std::to_string(h));
    }
    ZVRESULT GetClientRect(std::int32_t& x, std::int32_t& y, std::int32_t& w, std::int32_t& h) override
    {
        x = 0;
        y = 0;
        w = Client.width;
        h = Client.height;
        return S_OK;
    }
    ZVRESULT ScreenToClient(PointT<std::int32_t>& out, const PointT<std::int32_t>& point) override
    {
        out = {point.x - Client.x, point.y - Client.y};
        return S_OK;
    }
    ZVRESULT ClientToScreen(PointT<std::int32_t>& out, const PointT<std::int32_t>& point) override
    {
        ++ClientToScreenCalls;
        out = {point.x + Client.x, point.y + Client.y};
        if (AfterClientToScreen)
            AfterClientToScreen();
        return S_OK;
    }
    ZVRESULT SetClientRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) override
    {
        Client = {x, y, w, h};
        return Record("client rect");
    }
    bool Show(bool) override { return false; }
    ZVRESULT RedrawNow() override { return Record("redraw"); }
    ZVRESULT BringToTop() override { return Record("top"); }
    ZVRESULT SetTopMost(bool) override { return S_OK; }
    ZVRESULT EndModal(std::int32_t result) override
    {
        Record("end " + std::to_string(result));
        if (OnEndModal)
            OnEndModal();
        return S_OK;
    }
    std::int32_t RunModalLoop() override { return 0; }
    bool IsModal() override { return Modal; }
    bool IsActive() override { return Active; }
    bool HasFocus() override { return Focus; }
    ZVRESULT SetFocus() override { return Record("focus"); }
    Platform::CursorHandle SetCursor(Platform::CursorHandle cursor) override { return std::exchange(Cursor, cursor); }
    ZVRESULT GetCursorPos(PointT<std::int32_t>& point) override
    {
        point = Pointer;
        return S_OK;
    }
    std::int32_t GetMouseButtons() override { return Buttons; }
    WindowHandle GetNativeWindow() override { return nullptr; }
    ZVRESULT UpdateCaret(bool show, const RectT<std::int32_t>& rect) override
    {
        return Record(std::string(show ? "caret " : "hide caret ") + std::to_string(rect.x) + "," +
                      std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
                      std::to_string(rect.height));
    }

    void ResetInputMethod() override { ++InputMethodResets; }
    void SetTextInput(bool focusTakesText) override { TextInput = focusTakesText; }

    ZVRESULT Record(const std::string& call)
    {
        Calls.push_back(call);
        return S_OK;
    }

    std::vector<std::string> Calls;
    RectT<std::int32_t> Client{100, 50, 200, 100};
    // Where the window lies costs the display server a round trip: counted.
    int ClientToScreenCalls = 0;
    int InputMethodResets = 0;
    // What the root window last said of the focused control; unset until it says something.
    std::optional<bool> TextInput;
    // Runs after each reading of where the window lies (a window manager moving it meanwhile).
    std::function<void()> AfterClientToScreen;
    PointT<std::int32_t> Pointer;
    std::int32_t Buttons = 0;
    bool Active = true;
    bool Focus = true;
    bool Modal = false;
    Platform::CursorHandle Cursor = nullptr;
    std::function<void()> OnEndModal;
};

// Writes the input calls it receives as "name call details" into the shared
// log; answers 1 (not used) to wheel steps unless it takes them.
class InputControl : public TraceControl
{
public:
    using TraceControl::TraceControl;

    void OnMouseEnter() override { Input("enter"); }
    void OnMouseLeave() override { Input("leave"); }
    void OnMouseMove(const RCPtr<LPointWithModifiersParam>& p) override
    {
        Input("move " + Point(p->GetPoint()) + " m" + std::to_string(p->GetModifiers()));
    }
    void OnMouseDown(const RCPtr<LMouseButtonParam>& p) override { Input("down" + Button(*p)); }
    void OnMouseUp(const RCPtr<LMouseButtonParam>& p) override { Input("up" + Button(*p)); }
    void OnCaptureLost() override { Input("capture lost"); }
    void OnKey(const RCPtr<LKeyParam>& p) override { Input("key " + Narrow(p->GetKey().ToString())); }
    std::int32_t OnMouseWheel(const RCPtr<LMouseWheelParam>& p) override
    {
        Input("wheel " + std::to_string(p->GetDirection()));
        return mTakesWheel ? 0 : 1;
    }
    std::int32_t KillFocus() override
    {
        Input("kill focus");
        return S_OK;
    }
    std::int32_t SetFocus(bool forward) override
    {
        Input(forward ? "set focus" : "set focus back");
        if (const RCPtr<LRootWindow>& window = GetRootWindow())
            window->SetFocusedControl(RCPtr<LControl>(this));
        return S_OK;
    }
    ZVRESULT ShowToolTip(bool show) override
    {
        Input(show ? "show tip" : "hide tip");
        return S_OK;
    }
    String GetToolTipText() override { return mTip; }
    std::int32_t OnLayoutRequest() override
    {
        Input("layout");
        return S_OK;
    }

    static std::vector<std::string>& Inputs()
    {
        static std::vector<std::string> log;
        return log;
    }

    String mTip;
    bool mTakesWheel = false;

private:
    static std::string Point(const PointT<std::int32_t>& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string Button(const LMouseButtonParam& p)
    {
        return " b" + std::to_string(p.GetButton()) + " " + Point(p.GetPoint()) + " d" +
               std::to_string(p.GetDoubleClick());
    }
    void Input(const std::string& call) { Inputs().push_back(Narrow(GetName()) + " " + call); }
};

// Counts the notifications it receives; with Repost, answers each with "NID_TEST_AGAIN" to the sender.
class CountingClient final : public LNotificationClient
{
public:
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>&) override
    {
        ++Count;
        if (Repost)
            PostNotification(RCPtr<LNotificationQueue>(sender), u"NID_TEST_AGAIN",
                             LNotification::GetEmptyPayload());
        return 0;
    }
    int Count = 0;
    bool Repost = false;
};

// An application with a factory whose "Test.Trace" controls are input
// controls, the recording renderer, and a real root window over fake services.
class WindowTree : public testing::Test
{
protected:
    WindowTree()
    {
        mFactory->RegisterControlCreateFunction(String(u"Test.Trace"), &CreateControlInstance<InputControl>);
        mApplication->SetRenderer(mRenderer);
        mApplication->AddRootWindow(mWindow);
        InputControl::Inputs().clear();
    }
    ~WindowTree() override
    {
        if (!mWindow)
            return;
        mWindow->AttachRootControl(nullptr);
        mApplication->RemoveRootWindow(mWindow);
    }

    // Loads the document and makes "top" the window's root control.
    void Make(const std::string& document)
    {
        ASSERT_EQ(mFactory->LoadSkins(mFolder.Write("Skins.xml", document)), S_OK)
            << Narrow(mFactory->GetLastErrorText());
        ASSERT_EQ(mWindow->SetRootControl(u"top"), S_OK);
        ASSERT_TRUE(mWindow->GetRootControl());
        InputControl::Inputs().clear();
    }

    InputControl& Control(const std::string& path) const
    {
        RCPtr<LControl> control = mWindow->GetRootControl();
        std::istringstream names(path);
        for (std::string name; control && std::getline(names, name, '/');)
            control = control->FindChild(String(name.c_str()));
        return dynamic_cast<InputControl&>(*control);
    }

    std::vector<std::string> TakeInputs() { return std::exchange(InputControl::Inputs(), {}); }

    TempFolder mFolder;
    RCPtr<LControlFactory> mFactory = MakeFactory();
    RCPtr<LRecordingRenderer> mRenderer = MakeRC<LRecordingRenderer>();
    RCPtr<LTestApplication> mApplication = MakeRC<LTestApplication>(mFactory);
    FakeWindowServices mServices;
    RCPtr<LRootWindow> mWindow = LRootWindow::Create(mRenderer, &mServices);
};

// A window of 200 x 100 with "top" filling it, "a" at 10,10 (40 x 20) and "b"
// at 100,10 (40 x 20), each with a child "c" at 5,5 (10 x 10).
inline std::string TwoButtons()
{
    const std::string child = Sub("c", At(5, 5, 10, 10), "Plain");
    return TreeSkin(Sub("top", At(0, 0, 200, 100), "Plain",
                        Sub("a", At(10, 10, 40, 20), "Plain", child) + Sub("b", At(100, 10, 40, 20), "Plain", child)));
}

} // namespace ZVTest
