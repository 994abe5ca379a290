#pragma once
// Implemented by a GTK back end's window object beside PlatformWindow, so that
// GTK dialogs can be made transient for the window that owns them.
// User-interface thread.

typedef struct _GtkWindow GtkWindow;

namespace ZV::Platform
{

class IGtkWindowSource
{
public:
    virtual GtkWindow* GetGtkWindow() const = 0;

protected:
    ~IGtkWindowSource() = default;
};

} // namespace ZV::Platform
