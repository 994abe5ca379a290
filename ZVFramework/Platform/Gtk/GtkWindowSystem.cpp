#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"
#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

#include <gtk/gtk.h>

#include <utility>

namespace ZV::Platform
{

int CGtkWindowSystem::sNestedDepth = 0;
std::exception_ptr CGtkWindowSystem::sPending;

std::unique_ptr<INativeWindow> CGtkWindowSystem::CreateWindow(INativeWindowEvents& events)
{
    return std::make_unique<CGtkNativeWindow>(events);
}

bool CGtkWindowSystem::IsMessagePending()
{
    return g_main_context_pending(nullptr) != FALSE;
}

void CGtkWindowSystem::HandleOneMessage()
{
    ++sNestedDepth;
    g_main_context_iteration(nullptr, TRUE);
    --sNestedDepth;
    if (sPending)
        std::rethrow_exception(std::exchange(sPending, nullptr));
}

void CGtkWindowSystem::StoreCallbackException(std::exception_ptr exception)
{
    auto* loop = dynamic_cast<CGtkMessageLoop*>(GetShellServices().Loop);
    if (sNestedDepth == 0 && loop)
        loop->StorePendingException(exception);
    else if (!sPending)
        sPending = exception;
}

} // namespace ZV::Platform
