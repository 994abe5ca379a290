#pragma once
// Drives the whole editor program in this process, for the end-to-end tests and benchmarks: the
// program (CEditorProgram) runs its own start-up and loop, and a script of steps runs on that loop,
// each step acting once the state it waits for is there and the step before it has acted. Input
// enters through the main window's event sink, as the toolkit delivers it. A recording message-box
// service stands in for the toolkit's boxes. User-interface thread (the program's loop) only.

#include "Tests/Support/ProcessWatchdog.h"
#include "UI/Program/EditorProgram.h"
#include "ZVFramework/Application/FrameworkApp.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/OSWindow.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/Notification/Notification.h"
#include "ZVFramework/Platform/Shell/MessageBoxService.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ZV::Testing
{

// Records every box as "caption|text|type" and answers OK.
class CRecordingMessageBoxes final : public Platform::IMessageBoxService
{
public:
    std::int32_t Show(WindowHandle, std::string_view text, std::string_view caption,
                      std::uint32_t type) override
    {
        Boxes.push_back(std::string(caption) + "|" + std::string(text) + "|" + std::to_string(type));
        if (WhileShown)
            WhileShown();
        return Platform::MessageBoxResultOk;
    }

    std::vector<std::string> Boxes;
    // Runs while each box is up, before it answers: the test reads what the user sees beside the box.
    std::function<void()> WhileShown;
};

class CProgramDriver
{
public:
    struct SStep
    {
        std::string Name;
        std::function<bool()> Ready;
        std::function<void()> Act;
    };

    // Once the watchdog closed the main window, the time the program has to end.
    static constexpr std::chrono::seconds kEndingTime{30};

    // Runs the program with the whole command line "VeltraEditor" and the steps; the exit code. A step
    // is done once it was ready and its act returned. When a step is not done within the watchdog time,
    // its name is kept in `stuck` and the main window is closed. When the program has not ended `ending`
    // after the watchdog time (its loop blocked, as by a child process that never answers, or closing
    // did not end it), this process ends with the step named on standard error.
    static int Run(CEditorProgram& program, std::vector<SStep> steps, std::chrono::milliseconds watchdog,
                   std::string& stuck, std::chrono::milliseconds ending = kEndingTime)
    {
        // Read by the process watchdog's thread while the program runs.
        std::atomic<std::size_t> next = 0;
        bool acting = false;
        const auto deadline = std::chrono::steady_clock::now() + watchdog;
        const CProcessWatchdog unended(deadline + ending, [&] { return Unfinished(steps, next); });
        Platform::CGtkMessageLoop& loop = program.GetLoop();
        const std::uint32_t timer = loop.AddTimer(
            5,
            [&]
            {
                if (next == steps.size() || !stuck.empty())
                    return;
                if (!acting && steps[next].Ready())
                {
                    // Posted, so that a step which runs a nested loop (a modal window) leaves this timer
                    // free. The toolkit may deliver events (a focus change) before the posted act runs: the
                    // act checks the state again and, when it went, the step waits for it once more. Once
                    // the watchdog closed the window nothing acts any more.
                    acting = true;
                    loop.Post(
                        [&]
                        {
                            if (!stuck.empty() || !steps[next].Ready())
                            {
                                acting = false;
                                return;
                            }
                            steps[next].Act();
                            ++next;
                            acting = false;
                        });
                    return;
                }
                // A step still acting in a nested loop is not done either.
                if (std::chrono::steady_clock::now() > deadline)
                {
                    stuck = steps[next].Name;
                    CloseMainWindow();
                }
            });
        const int exitCode = program.Run(u"VeltraEditor");
        loop.Remove(timer);
        if (stuck.empty() && next != steps.size())
            stuck = steps[next].Name;
        return exitCode;
    }

    // The window of the application's root window at that index; null when there is none.
    static OSWindow* Window(std::uint32_t index)
    {
        LFrameworkApp* application = GetApplication();
        if (!application || application->GetRootWindows().GetCount() <= index)
            return nullptr;
        return dynamic_cast<OSWindow*>((*application->GetRootWindows().GetAtConst(index))->GetWindowServices());
    }

    static RCPtr<LControl> RootControl(std::uint32_t index)
    {
        LFrameworkApp* application = GetApplication();
        if (!application || application->GetRootWindows().GetCount() <= index)
            return nullptr;
        return (*application->GetRootWindows().GetAtConst(index))->GetRootControl();
    }

    // The control at a path of child names ("a/b/c") below the main control; null when one is missing.
    template <class T = LControl>
    static RCPtr<T> Find(const std::string& path)
    {
        RCPtr<LControl> control = RootControl(0);
        std::stringstream names(path);
        for (std::string name; control && std::getline(names, name, '/');)
            control = control->FindChild(String(name.c_str()));
        return RCPtr<T>(dynamic_cast<T*>(control.Get()));
    }

    // The main window shows its main control and is the active window (input reaches only an active
    // window); until then it is asked to the front, as a user's click on it would.
    static bool Started()
    {
        OSWindow* window = Window(0);
        if (!window || !RootControl(0) || !window->GetNative().IsVisible())
            return false;
        if (window->GetNative().IsActive())
            return true;
        window->GetNative().SetFocus();
        return false;
    }

    // A left click in the middle of the control (corners of pictures may let the click through). The
    // window takes pointer input only while it is active: a step that clicks waits for Started() too.
    static void Click(const std::string& path)
    {
        const RCPtr<LControl> control = Find(path);
        OSWindow* window = Window(0);
        if (!control || !window)
            return;
        const PointT<double> origin = control->GetWindowOrigin();
        const PointT<std::int32_t> point{
            static_cast<std::int32_t>(std::lround(origin.x + control->GetRect().width / 2)),
            static_cast<std::int32_t>(std::lround(origin.y + control->GetRect().height / 2))};
        window->OnPointerMove(point, 0);
        window->OnButton(Platform::ButtonAction::Press, Platform::MouseButtonLeft, point, 0);
        window->OnButton(Platform::ButtonAction::Release, Platform::MouseButtonLeft, point, 0);
    }

    // Ctrl and a letter key, pressed and released while the main window has the focus.
    static void PressCtrl(char letter)
    {
        OSWindow* window = Window(0);
        if (!window)
            return;
        window->OnFocusIn();
        const auto key = static_cast<std::uint32_t>(letter);
        window->OnKey(true, key, false, false, Platform::ModifierCtrl | Platform::ModifierLeftCtrl);
        window->OnKey(false, key, true, false, Platform::ModifierCtrl | Platform::ModifierLeftCtrl);
    }

    // A command posted to the main window's queue, as the menu bar posts its items.
    static void PostCommand(const char16_t* name)
    {
        LFrameworkApp* application = GetApplication();
        if (application && application->GetRootWindows().GetCount() != 0)
            (*application->GetRootWindows().GetAtConst(0))
                ->Post(LNotification::Create(name, LNotification::GetEmptyPayload()));
    }

    // What the window manager's close button does.
    static void CloseMainWindow()
    {
        if (OSWindow* window = Window(0))
            window->OnCloseRequest();
    }

private:
    static std::string Unfinished(const std::vector<SStep>& steps, std::size_t next)
    {
        if (next == steps.size())
            return "every step was done, but the program did not end";
        return "step \"" + steps[next].Name + "\" was not done in time, and the program did not end";
    }
};

} // namespace ZV::Testing
