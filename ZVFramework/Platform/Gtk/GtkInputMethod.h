#pragma once
// A window's typed text as the desktop composes it: while a control that
// takes text has the focus, the window's key presses and releases go through
// GTK's simple input method (GtkIMContextSimple: dead keys, the Compose key,
// the user's ~/.config/gtk-3.0/Compose or ~/.XCompose, Ctrl+Shift+U and a
// code). A press is offered before the window's controls
// see it, as a GTK text field offers it: what the input method made of it
// says whether the controls see it at all. Its committed text is handed back
// after the filter returns, never from inside GTK's call, so that the key
// message of a plain letter can go before the letter. Not GTK's
// multi-context, which reads GTK's settings object and so its theme; hence no
// input-method framework (IBus, Fcitx) either. The context is made at the
// first key offered to it, never at start; GTK's worker thread then reads the
// user's Compose file, and a key that comes while it reads waits for it. No
// exception leaves the commit callback (see
// CGtkWindowSystem::StoreCallbackException). User-interface thread.

#include <memory>
#include <string>

typedef struct _GtkIMContext GtkIMContext;
typedef struct _GdkEventKey GdkEventKey;

namespace ZV::Platform
{

class CGtkInputMethod final
{
public:
    // What became of a key press.
    enum class KeyUse
    {
        // Left to the window: the controls see the key, and it types what the key table says.
        Window,
        // It typed its text at once with no sequence waiting before or after (a plain letter): the
        // controls see the key, then the text.
        Typed,
        // It began, continued, edited or ended a dead-key, Compose or code sequence: the input
        // method's alone; the controls see only the text that the sequence ended with.
        Sequence,
    };
    struct Filtered
    {
        KeyUse Use = KeyUse::Window;
        // What it committed meanwhile, in UTF-16 (a character outside the BMP as its surrogate pair).
        std::u16string Text;
    };

    CGtkInputMethod() = default;
    ~CGtkInputMethod();
    CGtkInputMethod(const CGtkInputMethod&) = delete;
    CGtkInputMethod& operator=(const CGtkInputMethod&) = delete;

    // Offers a key press or release of the window (Use concerns presses only).
    Filtered FilterKey(GdkEventKey& key);
    // Follows the window's focus; losing it forgets a sequence that waits for its next key.
    void SetFocused(bool focused);
    // Forgets a sequence that waits for its next key; the focus stays as it is.
    void Reset();
    // Drops the context with the window it served.
    void Release();

private:
    struct ContextRelease
    {
        void operator()(GtkIMContext* context) const;
    };

    static void HandleCommit(GtkIMContext* context, const char* text, void* data);
    // What is typed of a sequence that waits for its next key; empty while none waits.
    std::string Preedit() const;

    std::unique_ptr<GtkIMContext, ContextRelease> mContext;
    bool mFocused = false;
    // Committed during the current filter call, as GTK's UTF-8.
    std::string mCommitted;
};

} // namespace ZV::Platform
