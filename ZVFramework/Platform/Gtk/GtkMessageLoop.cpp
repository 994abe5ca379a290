#include "ZVFramework/Platform/Gtk/GtkMessageLoop.h"

#include "ZVFramework/Platform/Gtk/GtkOwnedDialog.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace ZV::Platform
{

// One GLib source and what it runs; owned by the loop, freed when GLib drops it.
struct CGtkMessageLoop::Source
{
    CGtkMessageLoop* Loop;
    Callback Handler;
    std::uint32_t Id = 0;
    // The signal of a signal watch; 0 for any other source.
    int Signal = 0;
};

CGtkMessageLoop::~CGtkMessageLoop()
{
    while (!mSources.empty())
        Remove(mSources.begin()->first);
}

bool CGtkMessageLoop::Initialize()
{
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();
    if (gtk_init_check(nullptr, nullptr))
        return true;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        std::fprintf(stderr, "Veltra Editor: cannot open the display \"%s\"\n", display);
    else
        std::fprintf(stderr, "Veltra Editor: cannot open a display: DISPLAY is not set\n");
    return false;
}

void CGtkMessageLoop::Run(IIdleHandler& idle)
{
    GMainContext* context = g_main_context_default();
    mQuit = false;
    bool idling = true;
    std::int32_t idleCount = 0;
    while (!mQuit)
    {
        while (idling && !g_main_context_pending(context))
            idling = idle.OnIdle(idleCount++);
        do
        {
            g_main_context_iteration(context, TRUE);
            RaisePending();
            idling = true;
            idleCount = 0;
        } while (!mQuit && g_main_context_pending(context));
    }
}

void CGtkMessageLoop::PostQuit()
{
    Post([this] { mQuit = true; });
}

void CGtkMessageLoop::Post(Callback callback)
{
    auto* source = new Source{this, std::move(callback)};
    g_idle_add_full(G_PRIORITY_DEFAULT, &CGtkMessageLoop::DispatchOnce, source,
                    [](gpointer data) { delete static_cast<Source*>(data); });
}

std::uint32_t CGtkMessageLoop::AddTimer(std::uint32_t periodMilliseconds, Callback callback)
{
    auto* source = new Source{this, std::move(callback)};
    source->Id = g_timeout_add_full(G_PRIORITY_DEFAULT, periodMilliseconds, &CGtkMessageLoop::Dispatch,
                                    source, [](gpointer data) { delete static_cast<Source*>(data); });
    mSources[source->Id] = source;
    return source->Id;
}

std::uint32_t CGtkMessageLoop::AddReadWatch(int descriptor, Callback callback)
{
    auto* source = new Source{this, std::move(callback)};
    source->Id = g_unix_fd_add_full(
        G_PRIORITY_DEFAULT, descriptor, G_IO_IN,
        [](gint, GIOCondition, gpointer data) -> gboolean { return CGtkMessageLoop::Dispatch(data); }, source,
        [](gpointer data) { delete static_cast<Source*>(data); });
    mSources[source->Id] = source;
    return source->Id;
}

std::uint32_t CGtkMessageLoop::AddSignalWatch(int signal, Callback callback)
{
    auto* source = new Source{this, std::move(callback)};
    source->Signal = signal;
    source->Id = g_unix_signal_add_full(G_PRIORITY_DEFAULT, signal, &CGtkMessageLoop::Dispatch, source,
                                        [](gpointer data) { delete static_cast<Source*>(data); });
    mSources[source->Id] = source;
    return source->Id;
}

void CGtkMessageLoop::IgnoreSignal(int signal)
{
    // Never unreferenced: GLib lists the source among its signal watches, and it is never attached.
    static std::set<int> held;
    if (held.insert(signal).second)
        g_unix_signal_source_new(signal);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signal, &ignore, nullptr);
    std::erase_if(mSources,
                  [signal](const auto& entry)
                  {
                      if (entry.second->Signal != signal)
                          return false;
                      g_source_remove(entry.first);
                      return true;
                  });
}

void CGtkMessageLoop::EndModalLoops()
{
    CGtkOwnedDialog::EndAll();
}

void CGtkMessageLoop::Remove(std::uint32_t id)
{
    if (mSources.erase(id) != 0)
        g_source_remove(id);
}

void CGtkMessageLoop::Wake()
{
    g_idle_add_full(
        G_PRIORITY_DEFAULT, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
}

void CGtkMessageLoop::StorePendingException(std::exception_ptr exception)
{
    if (!mPending)
        mPending = exception;
}

int CGtkMessageLoop::Dispatch(void* data)
{
    auto* source = static_cast<Source*>(data);
    try
    {
        source->Handler();
    }
    catch (...)
    {
        source->Loop->StorePendingException(std::current_exception());
    }
    return G_SOURCE_CONTINUE;
}

int CGtkMessageLoop::DispatchOnce(void* data)
{
    Dispatch(data);
    return G_SOURCE_REMOVE;
}

void CGtkMessageLoop::RaisePending()
{
    if (mPending)
        std::rethrow_exception(std::exchange(mPending, nullptr));
}

} // namespace ZV::Platform
