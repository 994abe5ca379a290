#pragma once
// A busy scope: while it lives, the active root window (the first one when
// none is active) shows the wait cursor and the status bar, where there is
// one, shows the scope's text; opening it runs one idle pass so that both are
// seen before the work starts. Closing it gives both back. Without a root
// window the scope does nothing. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

class LRootWindow;

class CAutoCursor final
{
public:
    explicit CAutoCursor(const String& text);
    ~CAutoCursor();
    CAutoCursor(const CAutoCursor&) = delete;
    CAutoCursor& operator=(const CAutoCursor&) = delete;

private:
    Platform::CursorHandle mPreviousCursor = nullptr;
    RCPtr<LRootWindow> mWindow;
};

} // namespace ZV
