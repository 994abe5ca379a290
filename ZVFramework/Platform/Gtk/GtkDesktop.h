#pragma once
// The desktop as GDK on X11 sees it: Cairo made ready to draw there, the interface font of GTK's
// settings, the primary monitor's work area, the pointer device, the keymap's modifier and lock state,
// named cursors and cursors from pictures. Cursors and icons are made once and kept for the process's
// life. Without a display every query answers its neutral value. User-interface thread.

#include "ZVFramework/Platform/Shell/Desktop.h"

#include <map>

namespace ZV::Platform
{

class CGtkDesktop final : public IDesktop
{
public:
    void PrepareDrawing() override;
    bool GetIconTitleFont(LogicalFont& font) override;
    WorkArea GetWorkArea() override;
    void GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled) override;
    bool GetPointerPosition(std::int32_t& x, std::int32_t& y) override;
    bool SetPointerPosition(std::int32_t x, std::int32_t y) override;
    std::int32_t ShowPointer(bool show) override { return mPointerCount += show ? 1 : -1; }
    CursorHandle LoadSystemCursor(SystemCursor cursor) override;
    CursorHandle LoadCursorPicture(std::span<const unsigned char> png) override;
    IconHandle LoadIconPicture(std::span<const unsigned char> png) override;

private:
    std::int32_t mPointerCount = 0;
    std::map<SystemCursor, CursorHandle> mSystemCursors;
    std::map<const unsigned char*, CursorHandle> mPictureCursors;
    std::map<const unsigned char*, IconHandle> mIcons;
};

} // namespace ZV::Platform
