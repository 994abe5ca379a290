#pragma once
// Shell services for tests, installed for the life of a CHeadlessShell: the
// headless loop, message boxes that record their text, caption and flags and
// answer a set button, a desktop with set answers, a clock the test moves and a fake clipboard.
// Test thread only, except the clock, which any thread may read.

#include "Tests/Support/FakeClipboard.h"
#include "ZVFramework/Platform/Shell/HeadlessMessageLoop.h"
#include "ZVFramework/Platform/Shell/ShellServices.h"

#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ZV::Testing
{

class CRecordingMessageBoxes final : public Platform::IMessageBoxService
{
public:
    struct Record
    {
        std::string Text;
        std::string Caption;
        std::uint32_t Type = 0;
        WindowHandle Owner = nullptr;
    };

    std::int32_t Show(WindowHandle owner, std::string_view text, std::string_view caption,
                      std::uint32_t type) override
    {
        Boxes.push_back({std::string(text), std::string(caption), type, owner});
        return Answer;
    }

    std::vector<Record> Boxes;
    std::int32_t Answer = Platform::MessageBoxResultOk;
};

class CFakeDesktop final : public Platform::IDesktop
{
public:
    void PrepareDrawing() override { ++DrawingPreparations; }
    bool GetIconTitleFont(Platform::LogicalFont& font) override
    {
        font = Font;
        return HasFont;
    }
    Platform::WorkArea GetWorkArea() override { return Area; }
    void GetKeyState(std::int32_t virtualKey, bool& down, bool& toggled) override
    {
        down = Keys[virtualKey].first;
        toggled = Keys[virtualKey].second;
    }
    bool GetPointerPosition(std::int32_t& x, std::int32_t& y) override
    {
        x = PointerX;
        y = PointerY;
        return true;
    }
    bool SetPointerPosition(std::int32_t x, std::int32_t y) override
    {
        PointerX = x;
        PointerY = y;
        return true;
    }
    std::int32_t ShowPointer(bool show) override { return PointerCount += show ? 1 : -1; }
    // Handles that name what was asked for: system cursor n is n + 1, pictures count from 100.
    Platform::CursorHandle LoadSystemCursor(Platform::SystemCursor cursor) override
    {
        return reinterpret_cast<Platform::CursorHandle>(static_cast<std::uintptr_t>(cursor) + 1);
    }
    Platform::CursorHandle LoadCursorPicture(std::span<const unsigned char> png) override
    {
        Pictures.push_back(png.size());
        return reinterpret_cast<Platform::CursorHandle>(static_cast<std::uintptr_t>(99 + Pictures.size()));
    }
    Platform::IconHandle LoadIconPicture(std::span<const unsigned char> png) override
    {
        Pictures.push_back(png.size());
        return reinterpret_cast<Platform::IconHandle>(static_cast<std::uintptr_t>(99 + Pictures.size()));
    }

    Platform::LogicalFont Font{"Liberation Sans", -12, 400, false, false, false};
    bool HasFont = true;
    Platform::WorkArea Area{0, 0, 1280, 1024};
    std::map<std::int32_t, std::pair<bool, bool>> Keys;
    std::int32_t PointerX = 0;
    std::int32_t PointerY = 0;
    std::int32_t PointerCount = 0;
    std::int32_t DrawingPreparations = 0;
    // The byte counts of the pictures asked for, in order.
    std::vector<std::size_t> Pictures;
};

class CManualClock final : public Platform::IClock
{
public:
    std::uint32_t GetMilliseconds() override { return Milliseconds.load(); }
    Platform::SystemTimeFields GetSystemTime() override { return {2024, 1, 1, 1, 0, 0, 0, 0}; }

    std::atomic<std::uint32_t> Milliseconds{0};
};

class CHeadlessShell final
{
public:
    CHeadlessShell() : mScope({&Loop, &MessageBoxes, &Desktop, &Clock, &Clipboard}) {}

    Platform::CHeadlessMessageLoop Loop;
    CRecordingMessageBoxes MessageBoxes;
    CFakeDesktop Desktop;
    CManualClock Clock;
    CFakeClipboard Clipboard;

private:
    Platform::CShellServicesScope mScope;
};

} // namespace ZV::Testing
