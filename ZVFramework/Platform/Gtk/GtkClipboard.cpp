#include "ZVFramework/Platform/Gtk/GtkClipboard.h"

#include <gtk/gtk.h>

#include <memory>

namespace ZV::Platform
{

namespace
{

// Only this program reads it back; nothing is ever rendered for it.
constexpr const char* kPrivateTarget = "application/x-veltra-editor-private";
constexpr guint kTextInfo = 1;
constexpr guint kPrivateInfo = 2;

struct GFreeRelease
{
    void operator()(void* memory) const { g_free(memory); }
};

} // namespace

CGtkClipboard::~CGtkClipboard()
{
    if (!mClipboard)
        return;
    g_signal_handler_disconnect(mClipboard, mOwnerChangeSignal);
    mLostHandler = nullptr;
    if (IsOwner())
        gtk_clipboard_clear(mClipboard);
    g_object_unref(mOwner);
}

GtkClipboard* CGtkClipboard::Clipboard()
{
    if (mClipboard || !gdk_display_get_default())
        return mClipboard;
    mClipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    mOwner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    // GTK hands its callbacks the owner object; this back end is reached through its data.
    g_object_set_data(mOwner, "zv-clipboard", this);
    mOwnerChangeSignal = g_signal_connect(mClipboard, "owner-change", G_CALLBACK(OnOwnerChange), this);
    return mClipboard;
}

bool CGtkClipboard::IsOwner()
{
    return mClipboard && gtk_clipboard_get_owner(mClipboard) == mOwner;
}

bool CGtkClipboard::HoldsOwnPrivateContent()
{
    return mContent == Content::Private && IsOwner();
}

bool CGtkClipboard::HasText()
{
    GtkClipboard* clipboard = Clipboard();
    return clipboard && gtk_clipboard_wait_is_text_available(clipboard);
}

bool CGtkClipboard::Open()
{
    if (mOpen || !Clipboard())
        return false;
    mOpen = true;
    return true;
}

bool CGtkClipboard::Empty()
{
    if (!mOpen)
        return false;
    if (IsOwner())
        gtk_clipboard_clear(mClipboard);
    return true;
}

std::optional<std::u16string> CGtkClipboard::ReadText()
{
    if (!mOpen)
        return std::nullopt;
    const std::unique_ptr<gchar, GFreeRelease> text(gtk_clipboard_wait_for_text(mClipboard));
    if (!text)
        return std::nullopt;
    glong length = 0;
    const std::unique_ptr<gunichar2, GFreeRelease> utf16(
        g_utf8_to_utf16(text.get(), -1, nullptr, &length, nullptr));
    if (!utf16)
        return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(utf16.get()), static_cast<std::size_t>(length));
}

bool CGtkClipboard::WriteText(std::u16string_view text)
{
    if (!mOpen)
        return false;
    glong length = 0;
    const std::unique_ptr<gchar, GFreeRelease> utf8(
        g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), static_cast<glong>(text.size()),
                        nullptr, &length, nullptr));
    if (!utf8)
        return false;
    if (!TakeOwnership(Content::Text))
        return false;
    mUtf8.assign(utf8.get(), static_cast<std::size_t>(length));
    return true;
}

bool CGtkClipboard::WritePrivate()
{
    return mOpen && TakeOwnership(Content::Private);
}

bool CGtkClipboard::TakeOwnership(Content content)
{
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    if (content == Content::Text)
        gtk_target_list_add_text_targets(list, kTextInfo);
    else
        gtk_target_list_add(list, gdk_atom_intern_static_string(kPrivateTarget), 0, kPrivateInfo);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    const bool taken =
        gtk_clipboard_set_with_owner(mClipboard, targets, static_cast<guint>(count), OnGet, OnClear, mOwner);
    gtk_target_table_free(targets, count);
    ++mSequence;
    if (!taken)
        return false;
    mContent = content;
    mUtf8.clear();
    return true;
}

void CGtkClipboard::OnOwnerChange(GtkClipboard* clipboard, GdkEvent*, void* self)
{
    auto* backend = static_cast<CGtkClipboard*>(self);
    if (gtk_clipboard_get_owner(clipboard) != backend->mOwner)
        ++backend->mSequence;
}

void CGtkClipboard::OnGet(GtkClipboard*, GtkSelectionData* data, unsigned info, void* owner)
{
    auto* backend = static_cast<CGtkClipboard*>(g_object_get_data(G_OBJECT(owner), "zv-clipboard"));
    if (backend && info == kTextInfo && backend->mContent == Content::Text)
        gtk_selection_data_set_text(data, backend->mUtf8.c_str(), static_cast<gint>(backend->mUtf8.size()));
}

void CGtkClipboard::OnClear(GtkClipboard*, void* owner)
{
    auto* backend = static_cast<CGtkClipboard*>(g_object_get_data(G_OBJECT(owner), "zv-clipboard"));
    if (!backend)
        return;
    backend->mContent = Content::None;
    backend->mUtf8.clear();
    ++backend->mSequence;
    // The handler promises not to raise: no exception crosses this callback.
    if (backend->mLostHandler)
        backend->mLostHandler();
}

} // namespace ZV::Platform
