#include "ZVFramework/Platform/Gtk/GtkInputMethod.h"

#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <gtk/gtk.h>

namespace ZV::Platform
{

namespace
{

std::u16string Utf16(const std::string& text)
{
    glong length = 0;
    const std::unique_ptr<gunichar2, decltype(&g_free)> utf16(
        g_utf8_to_utf16(text.c_str(), -1, nullptr, &length, nullptr), &g_free);
    if (!utf16)
        return {};
    return {reinterpret_cast<const char16_t*>(utf16.get()), static_cast<std::size_t>(length)};
}

} // namespace

CGtkInputMethod::~CGtkInputMethod()
{
    Release();
}

void CGtkInputMethod::ContextRelease::operator()(GtkIMContext* context) const
{
    gtk_im_context_set_client_window(context, nullptr);
    g_object_unref(context);
}

CGtkInputMethod::Filtered CGtkInputMethod::FilterKey(GdkEventKey& key)
{
    if (!mContext)
    {
        mContext.reset(gtk_im_context_simple_new());
        gtk_im_context_set_client_window(mContext.get(), key.window);
        g_signal_connect(mContext.get(), "commit", G_CALLBACK(&CGtkInputMethod::HandleCommit), this);
        if (mFocused)
            gtk_im_context_focus_in(mContext.get());
    }
    const std::string before = Preedit();
    mCommitted.clear();
    const bool taken = gtk_im_context_filter_keypress(mContext.get(), &key) != FALSE;
    const std::string after = Preedit();
    Filtered filtered{KeyUse::Sequence, Utf16(mCommitted)};
    mCommitted.clear();
    // The simple context takes a modifier, and Ctrl or Alt with a key, while a dead key or Compose
    // waits, and keeps the sequence as it was: a GTK window's accelerators see such keys before the
    // text field does, so that Ctrl+S after a dead key saves.
    const bool leftAsItWas = !before.empty() && before == after && filtered.Text.empty() &&
                             (key.state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
    if (!taken || key.is_modifier || leftAsItWas)
        filtered.Use = KeyUse::Window;
    else if (before.empty() && after.empty() && !filtered.Text.empty())
        filtered.Use = KeyUse::Typed;
    return filtered;
}

std::string CGtkInputMethod::Preedit() const
{
    gchar* text = nullptr;
    gtk_im_context_get_preedit_string(mContext.get(), &text, nullptr, nullptr);
    std::string preedit = text ? text : "";
    g_free(text);
    return preedit;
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

void CGtkInputMethod::Reset()
{
    if (mContext)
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
        static_cast<CGtkInputMethod*>(data)->mCommitted += text;
    }
    catch (...)
    {
        CGtkWindowSystem::StoreCallbackException(std::current_exception());
    }
}

} // namespace ZV::Platform
