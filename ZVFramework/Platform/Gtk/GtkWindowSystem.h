#pragma once
// The window system over GTK 3 on X11: it makes CGtkNativeWindow objects and
// runs the nested loops of modal windows on GLib's default main context,
// outside the application loop, so no idle pass of that loop runs inside
// them. An exception raised in a toolkit callback during a nested loop is
// raised again once that loop's iteration returns. User-interface thread.

#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <exception>

namespace ZV::Platform
{

class CGtkWindowSystem final : public IWindowSystem
{
public:
    std::unique_ptr<INativeWindow> CreateWindow(INativeWindowEvents& events) override;
    bool IsMessagePending() override;
    void HandleOneMessage() override;

    // Keeps an exception raised inside a toolkit callback of a window: raised
    // again after the nested iteration, or by the application loop outside one.
    static void StoreCallbackException(std::exception_ptr exception);

private:
    static int sNestedDepth;
    static std::exception_ptr sPending;
};

} // namespace ZV::Platform
