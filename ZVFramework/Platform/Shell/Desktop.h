#pragma once
// What the application asks of the desktop: its fonts and work area, the
// pointer, the state of keys and buttons, cursors and the application icon.
// User-interface thread.

#include "ZVFramework/Platform/Shell/ShellTypes.h"

#include <cstdint>
#include <span>
#include <string>

namespace ZV::Platform
{

// The virtual keys whose state the desktop reports; other keys read as up.
enum VirtualKey : std::int32_t
{
    VirtualKeyLeftButton = 0x01,
    VirtualKeyRightButton = 0x02,
    VirtualKeyMiddleButton = 0x04,
    VirtualKeyShift = 0x10,
    VirtualKeyControl = 0x11,
    VirtualKeyAlt = 0x12,
    VirtualKeyCapsLock = 0x14,
    VirtualKeyNumLock = 0x90,
    VirtualKeyScrollLock = 0x91,
};

enum class SystemCursor
{
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeAll,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    No,
    Hand,
    AppStarting,
    Help,
};

// A font as the desktop describes it: the height in pixels (negative: the
// character height), the weight (400 normal, 700 bold) and the decorations.
struct LogicalFont
{
    std::string Face;
    std::int32_t Height = 0;
    std::int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

struct WorkArea
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

class IDesktop
{
public:
    // Readies drawing on the display (what the toolkit learns of the display server when it first
    // draws there) before the first window draws.
    virtual void PrepareDrawing() = 0;
    // The icon-title font; false when it cannot be read.
    virtual bool GetIconTitleFont(LogicalFont& font) = 0;
    virtual WorkArea GetWorkArea() = 0;
    virtual void GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled) = 0;
    // Screen coordinates; false when the pointer cannot be found or moved.
    virtual bool GetPointerPosition(std::int32_t& x, std::int32_t& y) = 0;
    virtual bool SetPointerPosition(std::int32_t x, std::int32_t y) = 0;
    // Adds 1 (show) or -1 to the pointer's display count, which hides the
    // pointer while negative; the new count.
    virtual std::int32_t ShowPointer(bool show) = 0;
    // Null when the desktop has no such cursor.
    virtual CursorHandle LoadSystemCursor(SystemCursor cursor) = 0;
    // A cursor made from a PNG picture with its hot spot at the top left.
    virtual CursorHandle LoadCursorPicture(std::span<const unsigned char> png) = 0;
    virtual IconHandle LoadIconPicture(std::span<const unsigned char> png) = 0;

protected:
    ~IDesktop() = default;
};

} // namespace ZV::Platform
