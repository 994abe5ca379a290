#include "ZVFramework/Platform/Gtk/GtkInputMethod.h"

#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <gtk/gtk.h>

#include <utility>

namespace ZV::Platform
{

CGtkInputMethod::CGtkInputMethod(TextSink sink) : mSink(std::move(sink)) {}

CGtkInputMethod::~CGtkInputMethod()
{
    Release();
}

void CGtkInputMethod::ContextRelease::operator()(GtkIMContext* context) const
{
    gtk_im_context_set_client_window(context, nullptr);
    g_object_unref(context);
}

bool CGtkInputMethod::FilterKey(GdkEventKey& key)
{
    if (!mContext)
    {
        mContext.reset(gtk_im_context_simple_new());
        gtk_im_context_set_client_window(mContext.get(), key.window);
        g_signal_connect(mContext.get(), "commit", G_CALLBACK(&CGtkInputMethod::HandleCommit), this);
        if (mFocused)
            gtk_im_context_focus_in(mContext.get());
    }
    // A sink that closes the window releases the context while GTK still works in it.
    GtkIMContext* context = GTK_IM_CONTEXT(g_object_ref(mContext.get()));
    const bool taken = gtk_im_context_filter_keypress(context, &key) != FALSE;
    g_object_unref(context);
    return taken;
}

void CGtkInputMethod::SetFocused(bool focused)
{
    mFocused = focused;
    if (!mContext)
        return;
    if (focused)
    {
        gtk_im_context_focus_in(mContext.get());
        return;
    }
    gtk_im_context_focus_out(mContext.get());
    gtk_im_context_reset(mContext.get());
}

void CGtkInputMethod::Release()
{
    if (mContext)
        g_signal_handlers_disconnect_by_data(mContext.get(), this);
    mContext.reset();
    mFocused = false;
}

void CGtkInputMethod::HandleCommit(GtkIMContext*, const char* text, void* data)
{
    try
    {
        static_cast<const CGtkInputMethod*>(data)->Commit(text);
    }
    catch (...)
    {
        CGtkWindowSystem::StoreCallbackException(std::current_exception());
    }
}

void CGtkInputMethod::Commit(const char* text) const
{
    glong length = 0;
    const std::unique_ptr<gunichar2, decltype(&g_free)> utf16(
        g_utf8_to_utf16(text, -1, nullptr, &length, nullptr), &g_free);
    if (utf16)
        mSink({reinterpret_cast<const char16_t*>(utf16.get()), static_cast<std::size_t>(length)});
}

} // namespace ZV::Platform
