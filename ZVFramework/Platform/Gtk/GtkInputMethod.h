#pragma once
// A window's typed text as the desktop composes it: the window's key presses
// and releases go through GTK's simple input method (GtkIMContextSimple: dead
// keys, the Compose key, the user's ~/.config/gtk-3.0/Compose or ~/.XCompose,
// Ctrl+Shift+U and a code), whose committed text reaches the sink. Not GTK's
// multi-context, which reads GTK's settings object and so its theme; hence no
// input-method framework (IBus, Fcitx) either. The context is made at the
// window's first key, never at start; GTK's worker thread then reads the
// user's Compose file, and a key that comes while it reads waits for it. No
// exception leaves the commit callback (see
// CGtkWindowSystem::StoreCallbackException). User-interface thread.

#include <functional>
#include <memory>
#include <string_view>

typedef struct _GtkIMContext GtkIMContext;
typedef struct _GdkEventKey GdkEventKey;

namespace ZV::Platform
{

class CGtkInputMethod final
{
public:
    // Receives each committed text in UTF-16 (a character outside the BMP as its surrogate pair).
    using TextSink = std::function<void(std::u16string_view text)>;

    explicit CGtkInputMethod(TextSink sink);
    ~CGtkInputMethod();
    CGtkInputMethod(const CGtkInputMethod&) = delete;
    CGtkInputMethod& operator=(const CGtkInputMethod&) = delete;

    // Offers a key press or release of the window: true when the input method took it (it typed
    // through the sink, or waits for the next key), false for a key it leaves to the window.
    bool FilterKey(GdkEventKey& key);
    // Follows the window's focus; losing it forgets a sequence that waits for its next key.
    void SetFocused(bool focused);
    // Drops the context with the window it served.
    void Release();

private:
    struct ContextRelease
    {
        void operator()(GtkIMContext* context) const;
    };

    static void HandleCommit(GtkIMContext* context, const char* text, void* data);
    void Commit(const char* text) const;

    TextSink mSink;
    std::unique_ptr<GtkIMContext, ContextRelease> mContext;
    bool mFocused = false;
};

} // namespace ZV::Platform
