#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"

#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Platform/Gtk/GdkKeyTable.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZV::Platform
{

namespace
{

constexpr gint kEventMask = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                            GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK |
                            GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK |
                            GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK;

std::int32_t ButtonMask(guint button)
{
    switch (button)
    {
    case 1:
        return MouseButtonLeft;
    case 2:
        return MouseButtonMiddle;
    case 3:
        return MouseButtonRight;
    default:
        return 0;
    }
}

std::int32_t ButtonsFromState(guint state)
{
    return ((state & GDK_BUTTON1_MASK) != 0 ? MouseButtonLeft : 0) |
           ((state & GDK_BUTTON2_MASK) != 0 ? MouseButtonMiddle : 0) |
           ((state & GDK_BUTTON3_MASK) != 0 ? MouseButtonRight : 0);
}

// Pointer messages carry Ctrl and Shift from the event and Alt as held now.
std::uint32_t PointerModifiers(guint state)
{
    std::uint32_t modifiers = 0;
    if ((state & GDK_CONTROL_MASK) != 0)
        modifiers |= ModifierCtrl;
    if ((state & GDK_SHIFT_MASK) != 0)
        modifiers |= ModifierShift;
    if ((state & GDK_MOD1_MASK) != 0)
        modifiers |= ModifierAlt;
    return modifiers;
}

PointT<std::int32_t> PointOf(double x, double y)
{
    return {static_cast<std::int32_t>(std::floor(x)), static_cast<std::int32_t>(std::floor(y))};
}

GdkSeat* DefaultSeat()
{
    GdkDisplay* display = gdk_display_get_default();
    return display ? gdk_display_get_default_seat(display) : nullptr;
}

std::uint32_t DoubleClickTime()
{
    gint time = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, nullptr);
    return static_cast<std::uint32_t>(time);
}

// The size that remains of an extent after borders, at least 1; computed wide so
// that no extent or border can overflow it.
gint Remainder(std::int32_t extent, std::int32_t borders)
{
    const std::int64_t rest = std::int64_t{extent} - borders;
    return static_cast<gint>(std::clamp<std::int64_t>(rest, 1, INT32_MAX));
}

std::int32_t NonNegative(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

std::int32_t DoubleClickDistance()
{
    gint distance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-distance", &distance, nullptr);
    return distance;
}

} // namespace

CGtkNativeWindow::CGtkNativeWindow(INativeWindowEvents& events)
    : mEvents(events), mClicks(DoubleClickTime(), DoubleClickDistance())
{
}

CGtkNativeWindow::~CGtkNativeWindow()
{
    Destroy();
}

template <class F>
int CGtkNativeWindow::Guarded(F&& handler)
{
    try
    {
        return handler();
    }
    catch (...)
    {
        CGtkWindowSystem::StoreCallbackException(std::current_exception());
        return TRUE;
    }
}

bool CGtkNativeWindow::Create(const NativeWindowStyle& style)
{
    if (mWindow || !gdk_display_get_default())
        return false;
    mWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(mWindow);
    mArea = gtk_drawing_area_new();
    gtk_widget_set_can_focus(mArea, TRUE);
    gtk_widget_add_events(mArea, kEventMask);
    gtk_widget_add_events(mWindow, kEventMask);
    gtk_container_add(GTK_CONTAINER(mWindow), mArea);
    gtk_window_set_title(GTK_WINDOW(mWindow), style.Title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(mWindow), style.Resizable);
    gtk_window_set_deletable(GTK_WINDOW(mWindow), style.SystemMenu);
    if (style.ModalFrame)
    {
        gtk_window_set_type_hint(GTK_WINDOW(mWindow), GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(mWindow), TRUE);
    }
    gtk_window_set_default_size(GTK_WINDOW(mWindow), style.ClientRect.width, style.ClientRect.height);
    RequestFixedSize(style.ClientRect.width, style.ClientRect.height);
    MoveTo(style.ClientRect.x, style.ClientRect.y);
    if (auto* parent = dynamic_cast<CGtkNativeWindow*>(style.Parent); parent && parent->mWindow)
        gtk_window_set_transient_for(GTK_WINDOW(mWindow), GTK_WINDOW(parent->mWindow));
    g_signal_connect(mArea, "draw", G_CALLBACK(&CGtkNativeWindow::OnDrawSignal), this);
    for (const char* signal : {"motion-notify-event", "button-press-event", "button-release-event", "scroll-event",
                               "enter-notify-event", "leave-notify-event", "configure-event"})
        g_signal_connect(signal == std::string_view("configure-event") ? mWindow : mArea, signal,
                         G_CALLBACK(&CGtkNativeWindow::OnEventSignal), this);
    for (const char* signal : {"key-press-event", "key-release-event", "focus-in-event", "focus-out-event",
                               "delete-event", "window-state-event", "grab-broken-event", "map-event"})
        g_signal_connect(mWindow, signal, G_CALLBACK(&CGtkNativeWindow::OnEventSignal), this);
    gtk_widget_realize(mWindow);
    gtk_widget_show(mArea);
    return true;
}

void CGtkNativeWindow::Destroy()
{
    if (!mWindow)
        return;
    GtkWidget* window = std::exchange(mWindow, nullptr);
    mArea = nullptr;
    g_signal_handlers_disconnect_by_data(window, this);
    gtk_widget_destroy(window);
    g_object_unref(window);
}

void CGtkNativeWindow::PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect)
{
    // Outside the draw handler there is nothing to copy to: GTK asks for a paint instead.
    if (!mPaintContext)
    {
        Invalidate(&rect);
        return;
    }
    cairo_save(mPaintContext);
    cairo_rectangle(mPaintContext, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(mPaintContext);
    cairo_set_operator(mPaintContext, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(mPaintContext, image.GetSurface(), 0, 0);
    cairo_paint(mPaintContext);
    cairo_restore(mPaintContext);
}

std::unique_ptr<CDrawingImage> CGtkNativeWindow::CreatePresentableImage(std::int32_t width,
                                                                        std::int32_t height)
{
    if (!mArea)
        return nullptr;
    gtk_widget_realize(mArea);
    GdkWindow* window = gtk_widget_get_window(mArea);
    if (!window)
        return nullptr;
    return CDrawingImage::FromSurface(gdk_window_create_similar_image_surface(
        window, CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1), 1));
}

std::uint64_t CGtkNativeWindow::GetX11Window() const
{
    if (!mArea)
        return 0;
    gtk_widget_realize(mArea);
    GdkWindow* window = gtk_widget_get_window(mArea);
    if (!window || !GDK_IS_X11_WINDOW(window) || !gdk_window_ensure_native(window))
        return 0;
    // GL draws the area: GTK's off-screen paint buffer would cover it at every expose.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(mArea, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    // GL talks to the display over a connection of its own: the window must exist there first.
    gdk_display_sync(gdk_window_get_display(window));
    return gdk_x11_window_get_xid(window);
}

SizeT<std::int32_t> CGtkNativeWindow::GetSurfaceSize() const
{
    const RectT<std::int32_t> client = GetClientRect();
    return {client.width, client.height};
}

int CGtkNativeWindow::OnDrawSignal(GtkWidget*, cairo_t* cr, void* data)
{
    auto* self = static_cast<CGtkNativeWindow*>(data);
    return self->Guarded(
        [&]
        {
            GdkRectangle clip{0, 0, 0, 0};
            gdk_cairo_get_clip_rectangle(cr, &clip);
            self->mPaintContext = cr;
            try
            {
                self->mEvents.OnPaint({clip.x, clip.y, clip.width, clip.height});
            }
            catch (...)
            {
                self->mPaintContext = nullptr;
                throw;
            }
            self->mPaintContext = nullptr;
            return TRUE;
        });
}

int CGtkNativeWindow::OnEventSignal(GtkWidget*, GdkEvent* event, void* data)
{
    auto* self = static_cast<CGtkNativeWindow*>(data);
    return self->Guarded([&] { return self->HandleEvent(event); });
}

int CGtkNativeWindow::HandleEvent(GdkEvent* event)
{
    switch (event->type)
    {
    case GDK_MOTION_NOTIFY:
        mEvents.OnPointerMove(PointOf(event->motion.x, event->motion.y), PointerModifiers(event->motion.state));
        return TRUE;
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
        mEvents.OnPointerMove(PointOf(event->crossing.x, event->crossing.y), PointerModifiers(event->crossing.state));
        return FALSE;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
        HandleButton(event);
        return TRUE;
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
        // Double clicks are counted by our own rule.
        return TRUE;
    case GDK_SCROLL:
        HandleScroll(event);
        return TRUE;
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
        HandleKey(event);
        return TRUE;
    case GDK_FOCUS_CHANGE:
        if (event->focus_change.in)
        {
            mEvents.OnFocusIn();
            return FALSE;
        }
        mKeys.Clear();
        mHeldSides = 0;
        mClicks.Reset();
        mEvents.OnFocusOut();
        return FALSE;
    case GDK_CONFIGURE:
        HandleConfigure(event);
        return FALSE;
    case GDK_WINDOW_STATE:
        HandleWindowState(event);
        return FALSE;
    case GDK_MAP:
        HandleMap();
        return FALSE;
    case GDK_DELETE:
        mEvents.OnCloseRequest();
        return TRUE;
    case GDK_GRAB_BROKEN:
        mEvents.OnCaptureLost();
        return FALSE;
    default:
        return FALSE;
    }
}

void CGtkNativeWindow::HandleButton(GdkEvent* event)
{
    const GdkEventButton& button = event->button;
    const std::int32_t mask = ButtonMask(button.button);
    if (mask == 0)
        return;
    const PointT<std::int32_t> point = PointOf(button.x, button.y);
    const std::uint32_t modifiers = PointerModifiers(button.state);
    if (event->type == GDK_BUTTON_RELEASE)
    {
        mEvents.OnButton(ButtonAction::Release, mask, point, modifiers);
        return;
    }
    if (mArea && !gtk_widget_has_focus(mArea))
        gtk_widget_grab_focus(mArea);
    mEvents.OnButton(mClicks.OnPress(mask, point, button.time), mask, point, modifiers);
}

void CGtkNativeWindow::HandleScroll(GdkEvent* event)
{
    const GdkEventScroll& scroll = event->scroll;
    if (gdk_event_get_pointer_emulated(event))
        return;
    const PointT<std::int32_t> screen = PointOf(scroll.x_root, scroll.y_root);
    const std::uint32_t modifiers = PointerModifiers(scroll.state);
    switch (scroll.direction)
    {
    case GDK_SCROLL_UP:
        mEvents.OnWheel(false, kWheelDelta, screen, modifiers);
        break;
    case GDK_SCROLL_DOWN:
        mEvents.OnWheel(false, -kWheelDelta, screen, modifiers);
        break;
    case GDK_SCROLL_LEFT:
        mEvents.OnWheel(true, -kWheelDelta, screen, modifiers);
        break;
    case GDK_SCROLL_RIGHT:
        mEvents.OnWheel(true, kWheelDelta, screen, modifiers);
        break;
    case GDK_SCROLL_SMOOTH:
        // One unit of smooth scrolling is one notch; down and left are negative.
        if (scroll.delta_y != 0)
            mEvents.OnWheel(false, static_cast<std::int32_t>(std::lround(-scroll.delta_y * kWheelDelta)), screen,
                            modifiers);
        if (scroll.delta_x != 0)
            mEvents.OnWheel(true, static_cast<std::int32_t>(std::lround(scroll.delta_x * kWheelDelta)), screen,
                            modifiers);
        break;
    }
}

void CGtkNativeWindow::HandleKey(GdkEvent* event)
{
    const GdkEventKey& key = event->key;
    const bool down = event->type == GDK_KEY_PRESS;
    // The key's own symbol without Shift names the key; the event's symbol is what it types.
    guint baseKeyval = key.keyval;
    gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()),
                                        key.hardware_keycode, GdkModifierType(0), key.group, &baseKeyval, nullptr,
                                        nullptr, nullptr);
    const std::uint32_t side = ModifierSideOf(key.keyval);
    mHeldSides = down ? mHeldSides | side : mHeldSides & ~side;
    const std::uint32_t modifiers = ModifiersFromSides(mHeldSides);
    const std::uint32_t virtualKey = VirtualKeyFromKeyval(baseKeyval);
    const bool system = IsSystemKey(key.keyval, mHeldSides);
    if (!down)
    {
        mKeys.OnRelease(key.hardware_keycode);
        mEvents.OnKey(false, virtualKey, true, system, modifiers);
        return;
    }
    const bool repeat = mKeys.OnPress(key.hardware_keycode);
    mEvents.OnKey(true, virtualKey, repeat, system, modifiers);
    if (const char16_t character = CharacterFromKeyval(key.keyval, mHeldSides))
        mEvents.OnCharacter(character, modifiers);
}

void CGtkNativeWindow::RequestFixedSize(std::int32_t width, std::int32_t height)
{
    if (mArea && !gtk_window_get_resizable(GTK_WINDOW(mWindow)))
        gtk_widget_set_size_request(mArea, std::max(width, 1), std::max(height, 1));
}

void CGtkNativeWindow::EndStaticPlacement()
{
    if (mStaticPlacement && gtk_widget_get_mapped(mWindow))
    {
        mStaticPlacement = false;
        gtk_window_set_gravity(GTK_WINDOW(mWindow), GDK_GRAVITY_NORTH_WEST);
    }
}

void CGtkNativeWindow::HandleConfigure(GdkEvent* event)
{
    EndStaticPlacement();
    const RectT<std::int32_t> frame = GetFrameRect();
    const PointT<std::int32_t> position{frame.x, frame.y};
    if (position != mLastPosition)
    {
        mLastPosition = position;
        mEvents.OnMove();
    }
    // The area fills the window, whose new size GTK has not yet given the area.
    const RectT<std::int32_t> client{0, 0, event->configure.width, event->configure.height};
    // Before the window is mapped its frame is not on screen: the placement keeps what it was given.
    if ((mState & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_ICONIFIED)) == 0 &&
        gtk_widget_get_mapped(mWindow))
        mNormalFrame = frame;
    if (client == mLastSize)
        return;
    mLastSize = client;
    const SizeKind kind = (mState & GDK_WINDOW_STATE_ICONIFIED) != 0   ? SizeKind::Minimized
                          : (mState & GDK_WINDOW_STATE_MAXIMIZED) != 0 ? SizeKind::Maximized
                                                                       : SizeKind::Restored;
    mEvents.OnSize(kind, client.width, client.height);
}

void CGtkNativeWindow::HandleWindowState(GdkEvent* event)
{
    mState = event->window_state.new_window_state;
}

void CGtkNativeWindow::HandleMap()
{
    mEverMapped = true;
    if (const std::optional<SizeT<std::int32_t>> frame = std::exchange(mPendingFrameSize, std::nullopt))
        ResizeFrame(*frame);
}

CGtkNativeWindow::FrameBorders CGtkNativeWindow::GetFrameBorders() const
{
    GdkWindow* window = mWindow ? gtk_widget_get_window(mWindow) : nullptr;
    if (!window || !gtk_widget_get_mapped(mWindow))
        return {};
    GdkRectangle frame;
    gdk_window_get_frame_extents(window, &frame);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(window, &x, &y);
    const std::int64_t right = std::int64_t{x} + gdk_window_get_width(window);
    const std::int64_t bottom = std::int64_t{y} + gdk_window_get_height(window);
    return {NonNegative(std::int64_t{x} - frame.x), NonNegative(std::int64_t{y} - frame.y),
            NonNegative(std::int64_t{frame.x} + frame.width - right),
            NonNegative(std::int64_t{frame.y} + frame.height - bottom)};
}

void CGtkNativeWindow::ResizeFrame(const SizeT<std::int32_t>& frame)
{
    const FrameBorders borders = GetFrameBorders();
    gtk_window_resize(GTK_WINDOW(mWindow), Remainder(frame.width, borders.Left + borders.Right),
                      Remainder(frame.height, borders.Top + borders.Bottom));
}

void CGtkNativeWindow::MoveTo(std::int32_t x, std::int32_t y)
{
    gtk_window_move(GTK_WINDOW(mWindow), x, y);
    mRequestedPosition = {x, y};
}

void CGtkNativeWindow::SetTitle(const std::string& title)
{
    if (mWindow)
        gtk_window_set_title(GTK_WINDOW(mWindow), title.c_str());
}

void CGtkNativeWindow::Invalidate(const RectT<std::int32_t>* rect)
{
    if (!mArea)
        return;
    if (rect)
        gtk_widget_queue_draw_area(mArea, rect->x, rect->y, rect->width, rect->height);
    else
        gtk_widget_queue_draw(mArea);
}

bool CGtkNativeWindow::RedrawNow()
{
    GdkWindow* window = mArea ? gtk_widget_get_window(mArea) : nullptr;
    if (!window || !gtk_widget_get_mapped(mArea))
        return false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return true;
}

RectT<std::int32_t> CGtkNativeWindow::GetClientRect() const
{
    if (!mArea)
        return {};
    // The size of the last configure event, which GTK gives the area only later.
    if (mLastSize.width >= 0)
        return mLastSize;
    GtkAllocation allocation;
    gtk_widget_get_allocation(mArea, &allocation);
    // Before the first allocation GTK reports 1 by 1: the requested size holds until then.
    if (!gtk_widget_get_realized(mArea) || allocation.width <= 1)
    {
        gint width = 0;
        gint height = 0;
        gtk_window_get_default_size(GTK_WINDOW(mWindow), &width, &height);
        return {0, 0, width, height};
    }
    return {0, 0, allocation.width, allocation.height};
}

RectT<std::int32_t> CGtkNativeWindow::GetFrameRect() const
{
    GdkWindow* window = mWindow ? gtk_widget_get_window(mWindow) : nullptr;
    if (!window)
        return {};
    // Until it is mapped the window is where and as large as it was asked to be, without a frame.
    if (!gtk_widget_get_mapped(mWindow))
    {
        PointT<std::int32_t> position = mRequestedPosition;
        if (mEverMapped)
            gtk_window_get_position(GTK_WINDOW(mWindow), &position.x, &position.y);
        const RectT<std::int32_t> client = GetClientRect();
        return {position.x, position.y, client.width, client.height};
    }
    GdkRectangle frame;
    gdk_window_get_frame_extents(window, &frame);
    return {frame.x, frame.y, frame.width, frame.height};
}

PointT<std::int32_t> CGtkNativeWindow::GetClientOrigin() const
{
    GdkWindow* window = mArea ? gtk_widget_get_window(mArea) : nullptr;
    if (!window)
        return {};
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(window, &x, &y);
    return {x, y};
}

void CGtkNativeWindow::SetClientRect(const RectT<std::int32_t>& rect)
{
    if (!mWindow)
        return;
    // Before the window manager frames the window its borders are unknown: the
    // client area itself is placed, and the frame goes around it.
    mStaticPlacement = !gtk_widget_get_mapped(mWindow);
    if (mStaticPlacement)
    {
        gtk_window_set_gravity(GTK_WINDOW(mWindow), GDK_GRAVITY_STATIC);
        MoveTo(rect.x, rect.y);
    }
    else
    {
        const RectT<std::int32_t> frame = GetFrameRect();
        const PointT<std::int32_t> origin = GetClientOrigin();
        MoveTo(rect.x - (origin.x - frame.x), rect.y - (origin.y - frame.y));
    }
    gtk_window_resize(GTK_WINDOW(mWindow), std::max(rect.width, 1), std::max(rect.height, 1));
    RequestFixedSize(rect.width, rect.height);
}

bool CGtkNativeWindow::Show(bool show)
{
    const bool wasVisible = IsVisible();
    if (!mWindow)
        return false;
    if (show)
        gtk_widget_show(mWindow);
    else
        gtk_widget_hide(mWindow);
    return wasVisible;
}

bool CGtkNativeWindow::IsVisible() const
{
    return mWindow && gtk_widget_get_visible(mWindow);
}

void CGtkNativeWindow::BringToTop()
{
    if (mWindow)
        gtk_window_present(GTK_WINDOW(mWindow));
}

void CGtkNativeWindow::SetTopMost(bool topMost)
{
    if (mWindow)
        gtk_window_set_keep_above(GTK_WINDOW(mWindow), topMost);
}

void CGtkNativeWindow::SetEnabled(bool enabled)
{
    if (mWindow)
        gtk_widget_set_sensitive(mWindow, enabled);
}

bool CGtkNativeWindow::IsEnabled() const
{
    return mWindow && gtk_widget_get_sensitive(mWindow);
}

bool CGtkNativeWindow::IsActive() const
{
    return mWindow && gtk_window_is_active(GTK_WINDOW(mWindow));
}

bool CGtkNativeWindow::HasFocus() const
{
    return mWindow && gtk_window_has_toplevel_focus(GTK_WINDOW(mWindow));
}

void CGtkNativeWindow::SetFocus()
{
    if (!mWindow)
        return;
    gtk_window_present(GTK_WINDOW(mWindow));
    gtk_widget_grab_focus(mArea);
}

void CGtkNativeWindow::SetCursor(CursorHandle cursor)
{
    if (GdkWindow* window = mArea ? gtk_widget_get_window(mArea) : nullptr)
        gdk_window_set_cursor(window, reinterpret_cast<GdkCursor*>(cursor));
}

void CGtkNativeWindow::SetIcon(IconHandle icon)
{
    if (mWindow && icon)
        gtk_window_set_icon(GTK_WINDOW(mWindow), reinterpret_cast<GdkPixbuf*>(icon));
}

PointT<std::int32_t> CGtkNativeWindow::GetPointerPosition() const
{
    GdkSeat* seat = DefaultSeat();
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return {};
    gint x = 0;
    gint y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    return {x, y};
}

std::int32_t CGtkNativeWindow::GetPointerButtons() const
{
    GdkSeat* seat = DefaultSeat();
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* window = mArea ? gtk_widget_get_window(mArea) : nullptr;
    if (!pointer || !window)
        return 0;
    GdkModifierType state = GdkModifierType(0);
    gdk_device_get_state(pointer, window, nullptr, &state);
    return ButtonsFromState(state);
}

bool CGtkNativeWindow::IsPointOverWindow(const PointT<std::int32_t>& screenPoint) const
{
    const RectT<std::int32_t> frame = GetFrameRect();
    return screenPoint.x >= frame.x && screenPoint.y >= frame.y && screenPoint.x < frame.x + frame.width &&
           screenPoint.y < frame.y + frame.height;
}

void CGtkNativeWindow::ReleaseCapture()
{
    // Our capture is GTK's implicit grab of a held button; ending it ends the grab.
    if (GdkSeat* seat = DefaultSeat())
        gdk_seat_ungrab(seat);
}

WindowPlacement CGtkNativeWindow::GetPlacement() const
{
    WindowPlacement placement;
    placement.NormalRect = mNormalFrame.width > 0 ? mNormalFrame : GetFrameRect();
    if ((mState & GDK_WINDOW_STATE_ICONIFIED) != 0)
        placement.ShowCommand = WindowPlacement::kShowMinimized;
    else if ((mState & GDK_WINDOW_STATE_MAXIMIZED) != 0)
        placement.ShowCommand = WindowPlacement::kShowMaximized;
    return placement;
}

void CGtkNativeWindow::SetPlacement(const WindowPlacement& placement)
{
    if (!mWindow)
        return;
    const RectT<std::int32_t>& normal = placement.NormalRect;
    // With north-west gravity a move places the frame's top left corner, framed or not yet.
    if (std::exchange(mStaticPlacement, false))
        gtk_window_set_gravity(GTK_WINDOW(mWindow), GDK_GRAVITY_NORTH_WEST);
    MoveTo(normal.x, normal.y);
    // A fixed-size window keeps the size of its client area whatever frame a placement names.
    if (gtk_window_get_resizable(GTK_WINDOW(mWindow)))
    {
        ResizeFrame({normal.width, normal.height});
        // The frame's borders are known only once the window manager framed the window.
        if (gtk_widget_get_mapped(mWindow))
            mPendingFrameSize.reset();
        else
            mPendingFrameSize = SizeT<std::int32_t>{normal.width, normal.height};
    }
    mNormalFrame = normal;
    if (placement.ShowCommand == WindowPlacement::kShowMaximized)
        gtk_window_maximize(GTK_WINDOW(mWindow));
    else if (placement.ShowCommand == WindowPlacement::kShowMinimized)
        gtk_window_iconify(GTK_WINDOW(mWindow));
}

} // namespace ZV::Platform
