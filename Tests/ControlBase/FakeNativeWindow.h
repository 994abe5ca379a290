#pragma once
// A native window and window system without a desktop: the window keeps the
// state a test sets and records what the operating-system window asks of
// it; the window system runs scripted messages in its nested loops.

#include "ZVFramework/Platform/Window/NativeWindow.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ZVTest
{

using namespace ZV;

class FakeNativeWindow final : public Platform::INativeWindow
{
public:
    FakeNativeWindow(Platform::INativeWindowEvents& events, int& destroyed)
        : Events(events), Destroyed(destroyed)
    {
    }

    void PresentImageRect(const CDrawingImage&, const RectT<std::int32_t>&) override { Record("present"); }
    bool Create(const Platform::NativeWindowStyle& style) override
    {
        Created = true;
        Title = style.Title;
        Style = style;
        return true;
    }
    void Destroy() override
    {
        if (Created)
            ++Destroyed;
        Created = false;
    }
    bool IsCreated() const override { return Created; }
    void SetTitle(const std::string& title) override { Title = title; }
    void Invalidate(const RectT<std::int32_t>* rect) override
    {
        Record(rect ? "invalidate" : "invalidate all");
    }
    bool RedrawNow() override { return Record("redraw"), true; }
    RectT<std::int32_t> GetClientRect() const override { return {0, 0, Client.width, Client.height}; }
    RectT<std::int32_t> GetFrameRect() const override
    {
        return {Client.x - 4, Client.y - 24, Client.width + 8, Client.height + 28};
    }
    PointT<std::int32_t> GetClientOrigin() const override { return {Client.x, Client.y}; }
    void SetClientRect(const RectT<std::int32_t>& rect) override { Client = rect; }
    bool Show(bool show) override { return std::exchange(Visible, show); }
    bool IsVisible() const override { return Visible; }
    void BringToTop() override { Record("top"); }
    void BringLastActivePopupToTop() override { Record("popup top"); }
    void SetTopMost(bool) override {}
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    bool IsEnabled() const override { return Enabled; }
    bool IsActive() const override { return Active; }
    bool HasFocus() const override { return Active; }
    void SetFocus() override { Record("focus"); }
    void ResetInputMethod() override {}
    void SetTextInput(bool) override {}
    void SetCursor(Platform::CursorHandle) override { Record("cursor"); }
    void SetIcon(Platform::IconHandle) override {}
    PointT<std::int32_t> GetPointerPosition() const override { return Pointer; }
    std::int32_t GetPointerButtons() const override { return 0; }
    bool IsPointOverWindow(const PointT<std::int32_t>& point) const override
    {
        const RectT<std::int32_t> frame = GetFrameRect();
        return point.x >= frame.x && point.y >= frame.y && point.x < frame.x + frame.width &&
               point.y < frame.y + frame.height;
    }
    void SetCapture() override { Record("capture"); }
    void ReleaseCapture() override { Record("release capture"); }
    Platform::WindowPlacement GetPlacement() const override { return Placement; }
    void SetPlacement(const Platform::WindowPlacement& placement) override { Placement = placement; }

    // What a test reads of a window that may be gone by the time it checks.
    struct State
    {
        std::string Title;
        Platform::NativeWindowStyle Style;
        RectT<std::int32_t> Client;
    };
    State Copy() const { return {Title, Style, Client}; }

    bool Record(const std::string& call)
    {
        Calls.push_back(call);
        return true;
    }

    Platform::INativeWindowEvents& Events;
    std::vector<std::string> Calls;
    std::string Title;
    Platform::NativeWindowStyle Style;
    RectT<std::int32_t> Client{100, 50, 200, 100};
    PointT<std::int32_t> Pointer{100, 50};
    Platform::WindowPlacement Placement;
    int& Destroyed;
    bool Created = false;
    bool Visible = false;
    bool Enabled = true;
    bool Active = true;
};

// Makes fake windows (the last one made is Last) and runs one scripted
// message per HandleOneMessage; with none left it fails the test.
class FakeWindowSystem final : public Platform::IWindowSystem
{
public:
    std::unique_ptr<Platform::INativeWindow> CreateWindow(Platform::INativeWindowEvents& events) override
    {
        auto window = std::make_unique<FakeNativeWindow>(events, Destroyed);
        Last = window.get();
        return window;
    }
    bool IsMessagePending() override { return false; }
    void HandleOneMessage() override
    {
        if (Messages.empty())
        {
            ADD_FAILURE() << "a nested loop waits for a message that never comes";
            throw std::runtime_error("no message");
        }
        const std::function<void()> message = std::move(Messages.front());
        Messages.pop_front();
        message();
    }

    FakeNativeWindow* Last = nullptr;
    // Windows removed from the desktop, counted once each.
    int Destroyed = 0;
    std::deque<std::function<void()>> Messages;
};

} // namespace ZVTest
