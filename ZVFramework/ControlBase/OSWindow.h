#pragma once
// The system's operating-system window: one native window of the installed
// window system (GTK for the program, a fake for tests), its renderer, render
// context and root window. It turns the native window's messages into
// root-window calls (pointer, wheel, keys, characters, focus, capture, size,
// paint), keeps the idle pass going with a 33 ms timer that only wakes the
// loop, runs modal loops nested on the window system, turns the main window's
// close command into an exit request, saves the main window's placement as
// "WP" when it is destroyed and takes the single-instance hand-over.
//
// Lifetime: made with new; it deletes itself when it closes (Close, EndModal
// outside a modal loop: destroyed at once, deleted once the current message
// is handled) and at the end of its modal loop. Its destruction removes its
// root window from the application's list and tells the root window that the
// window is gone. User-interface thread only.

#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/WindowOSServices.h"
#include "ZVFramework/Platform/Shell/ShellWindow.h"
#include "ZVFramework/Platform/Window/NativeWindow.h"
#include "ZVFramework/Platform/Window/WheelNotches.h"
#include "ZVFramework/Renderer/RenderContextInfo.h"
#include "ZVFramework/Renderer/Renderer.h"

#include <cstdint>
#include <memory>

namespace ZV
{

class CIdleWakeTimer;

class OSWindow final : public IWindowOSServices,
                       public Platform::INativeWindowEvents,
                       public Platform::IShellWindow
{
public:
    // The main window's class name: the section of its "WP" placement value.
    static constexpr const char* kMainWindowClassName = "VeltraEditorMainWindowClass";
    // The copy-data identifier of a command line handed over by a second instance.
    static constexpr std::uint32_t kCopyDataCommandLine = 1125;
    static constexpr std::uint32_t kIdleTimerMilliseconds = 33;
    // The close command of the system menu.
    static constexpr std::int32_t kCloseCommand = 0xF060;

    // Raises "Runtime Error" when no window system is installed.
    OSWindow();
    ~OSWindow();
    OSWindow(const OSWindow&) = delete;
    OSWindow& operator=(const OSWindow&) = delete;

    // Makes the native window (hidden); false when the desktop refuses.
    bool Create(const Platform::NativeWindowStyle& style);
    // The main window: makes the renderer of that type for the window, starts
    // the idle timer and attaches the renderer.
    ZVRESULT CreateRenderer(std::int32_t rendererType);
    // Further windows share the main window's renderer: the render context,
    // the root window, and its place in the application's list.
    ZVRESULT AttachRenderer(const RCPtr<LRenderer>& renderer);
    // Saves the main window's placement, then removes the window from the
    // desktop; once only. In a modal loop, the loop ends with -1.
    void DestroyWindow();
    // Shows the window normally or hides it.
    bool ShowWindow(bool show);
    // Moves the right and bottom edges of a proposed frame so that its client
    // area obeys the root window's size limits.
    void ConstrainSizingRect(RectT<std::int32_t>& frame);
    // The system menu's commands: close asks the application to exit (main
    // window) or the root window to close; other commands do nothing.
    void OnSystemCommand(std::int32_t command);
    // One idle round of the modal loop: the application's idle pass; true to go on.
    bool OnKickIdle(std::int32_t idleCount);
    // The display changed or the system resumed: everything is repainted.
    void OnDisplayChange() override;
    std::int32_t OnPowerBroadcast(std::uint32_t event);

    // The placement record as the main window saves it, and applying one: only
    // a record of exactly 44 bytes whose length field says 44 is applied.
    Platform::WindowPlacement GetPlacement() const;
    bool ApplyPlacementRecord(std::span<const std::uint8_t> record);

    bool IsMainWindow() const;
    const RCPtr<LRootWindow>& GetRootWindow() const { return mRootWindow; }
    const RCPtr<LRenderer>& GetRenderer() const { return mRenderer; }
    const RCPtr<LRenderContextInfo>& GetRenderContext() const { return mRenderContext; }
    Platform::INativeWindow& GetNative() { return *mNative; }
    bool IsDestroyed() const { return mDestroyed; }
    std::int32_t GetPressCount() const { return mPressCount; }
    bool HasOwnCapture() const { return mOwnCapture; }
    PointT<std::int32_t> GetWheelRemainders() const
    {
        return {mWheelY.GetRemainder(), mWheelX.GetRemainder()};
    }

    // IWindowOSServices
    ZVRESULT SetTitle(const String& title) override;
    ZVRESULT InvalidateAll() override;
    ZVRESULT InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    ZVRESULT GetClientRect(std::int32_t& x, std::int32_t& y, std::int32_t& width, std::int32_t& height) override;
    ZVRESULT ScreenToClient(PointT<std::int32_t>& out, const PointT<std::int32_t>& point) override;
    ZVRESULT ClientToScreen(PointT<std::int32_t>& out, const PointT<std::int32_t>& point) override;
    ZVRESULT SetClientRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) override;
    bool Show(bool show) override;
    ZVRESULT RedrawNow() override;
    ZVRESULT BringToTop() override;
    ZVRESULT SetTopMost(bool topMost) override;
    ZVRESULT EndModal(std::int32_t result) override;
    std::int32_t RunModalLoop() override;
    bool IsModal() override { return mModal; }
    bool IsActive() override;
    bool HasFocus() override;
    ZVRESULT SetFocus() override;
    Platform::CursorHandle SetCursor(Platform::CursorHandle cursor) override;
    ZVRESULT GetCursorPos(PointT<std::int32_t>& point) override;
    std::int32_t GetMouseButtons() override;
    WindowHandle GetNativeWindow() override { return mNative.get(); }
    ZVRESULT UpdateCaret(bool, const RectT<std::int32_t>&) override { return S_OK; }
    void ResetInputMethod() override { mNative->ResetInputMethod(); }
    void SetTextInput(bool focusTakesText) override { mNative->SetTextInput(focusTakesText); }

    // INativeWindowEvents
    void OnPaint(const RectT<std::int32_t>& updateRect) override;
    void OnPointerMove(const PointT<std::int32_t>& point, std::uint32_t modifiers) override;
    void OnButton(Platform::ButtonAction action, std::int32_t button, const PointT<std::int32_t>& point,
                  std::uint32_t modifiers) override;
    void OnFrameButton() override;
    void OnWheel(bool horizontal, std::int32_t delta, const PointT<std::int32_t>& screenPoint,
                 std::uint32_t modifiers) override;
    void OnKey(bool down, std::uint32_t virtualKey, bool previousDown, bool system,
               std::uint32_t modifiers) override;
    void OnCharacter(char16_t character, std::uint32_t modifiers) override;
    void OnFocusIn() override;
    void OnFocusOut() override;
    void OnSize(Platform::SizeKind kind, std::int32_t width, std::int32_t height) override;
    void OnMove() override;
    void OnCloseRequest() override;
    void OnCaptureLost() override;

    // IShellWindow
    void BringToFront() override;
    // Identifier 1125 on an enabled window: the bytes up to the first zero
    // (at most the given count) go to the application as a command line; a
    // payload without a zero byte is ignored.
    std::intptr_t OnCopyData(std::uint32_t wParam, std::uint32_t dwData, std::span<const char> bytes) override;
    // The close message: destroy once, then delete.
    void Close() override;

private:
    void ReleaseOwnCapture();
    void ScheduleDelete();
    void SavePlacement();
    bool IsOverOtherWindow(const PointT<std::int32_t>& clientPoint) const;
    bool IsOutsideClient(const PointT<std::int32_t>& clientPoint) const;

    std::unique_ptr<Platform::INativeWindow> mNative;
    Platform::INativeWindow* mParent = nullptr;
    RCPtr<LRootWindow> mRootWindow;
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mRenderContext;
    PointT<std::int32_t> mPointer;
    std::int32_t mHeldButtons = 0;
    std::int32_t mPressCount = 0;
    Platform::CWheelNotches mWheelY;
    Platform::CWheelNotches mWheelX;
    bool mOwnCapture = false;
    bool mModal = false;
    bool mOutsideWorkArea = false;
    bool mDestroyed = false;
    bool mDeleteScheduled = false;
    bool mEndModalLoop = false;
    std::int32_t mModalResult = 0;
    // The main window's idle timer (CreateRenderer).
    std::unique_ptr<CIdleWakeTimer> mIdleTimer;
};

} // namespace ZV
