#include "ZVFramework/Platform/Gtk/GtkNativeWindow.h"

#include "ZVFramework/Platform/Drawing/DrawingImage.h"
#include "ZVFramework/Platform/Gtk/GdkKeyTable.h"
#include "ZVFramework/Platform/Gtk/GtkDesktopSettings.h"
#include "ZVFramework/Platform/Gtk/GtkWindowSystem.h"
#include "ZVFramework/Platform/Window/WheelNotches.h"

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

// The window's own object on its GDK window, which routes the window's events to it.
constexpr const char* kOwnerKey = "zv-native-window";
// On a window that another one owns (a dialog kept above it), that owner's GDK window.
constexpr const char* kPopupOwnerKey = "zv-popup-owner";

GdkSeat* DefaultSeat()
{
    GdkDisplay* display = gdk_display_get_default();
    return display ? gdk_display_get_default_seat(display) : nullptr;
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

// The desktop's double-click time and distance; GTK's own where the desktop names none.
CClickCounter DesktopClickRule()
{
    const std::int32_t time = ReadDesktopNumber("gtk-double-click-time").value_or(kDefaultDoubleClickTime);
    return CClickCounter(static_cast<std::uint32_t>(std::max(time, 0)),
                         ReadDesktopNumber("gtk-double-click-distance").value_or(kDefaultDoubleClickDistance));
}

} // namespace

CGtkNativeWindow::CGtkNativeWindow(INativeWindowEvents& events) : mEvents(events), mClicks(DesktopClickRule())
{
}

CGtkNativeWindow::~CGtkNativeWindow()
{
    Destroy();
    if (mLastActive)
        g_object_unref(mLastActive);
}

bool CGtkNativeWindow::Create(const NativeWindowStyle& style)
{
    if (mWindow || !gdk_display_get_default())
        return false;
    // Once, after GTK installed its dispatch: ours hands it every event of no window of ours.
    static const bool routed = (gdk_event_handler_set(&CGtkNativeWindow::RouteEvent, nullptr, nullptr), true);
    (void)routed;
    GdkWindowAttr attributes{};
    attributes.title = const_cast<gchar*>(style.Title.c_str());
    attributes.event_mask = kEventMask;
    attributes.x = style.ClientRect.x;
    attributes.y = style.ClientRect.y;
    attributes.width = std::max(style.ClientRect.width, 1);
    attributes.height = std::max(style.ClientRect.height, 1);
    attributes.wclass = GDK_INPUT_OUTPUT;
    attributes.window_type = GDK_WINDOW_TOPLEVEL;
    attributes.type_hint = style.ModalFrame ? GDK_WINDOW_TYPE_HINT_DIALOG : GDK_WINDOW_TYPE_HINT_NORMAL;
    // The class a GTK window of the program carries, so that task bars and window rules find all its windows.
    attributes.wmclass_name = const_cast<gchar*>(g_get_prgname());
    attributes.wmclass_class = const_cast<gchar*>(gdk_get_program_class());
    const gint fields = GDK_WA_TITLE | GDK_WA_X | GDK_WA_Y | GDK_WA_TYPE_HINT |
                        (attributes.wmclass_name && attributes.wmclass_class ? GDK_WA_WMCLASS : 0);
    mWindow = gdk_window_new(nullptr, &attributes, fields);
    if (!mWindow)
        return false;
    g_object_set_data(G_OBJECT(mWindow), kOwnerKey, this);
    mResizable = style.Resizable;
    if (!style.SystemMenu)
        gdk_window_set_functions(mWindow, GdkWMFunction(GDK_FUNC_ALL | GDK_FUNC_CLOSE));
    if (style.ModalFrame)
    {
        gdk_window_set_skip_taskbar_hint(mWindow, TRUE);
        // As GTK's boxes over their window: the window manager keeps the keys with the box, not its owner.
        gdk_window_set_modal_hint(mWindow, TRUE);
    }
    RequestFixedSize(attributes.width, attributes.height);
    UpdateGeometryHints();
    MoveTo(style.ClientRect.x, style.ClientRect.y);
    if (auto* parent = dynamic_cast<CGtkNativeWindow*>(style.Parent); parent && parent->mWindow)
    {
        gdk_window_set_transient_for(mWindow, parent->mWindow);
        SetOwner(mWindow, parent->mWindow);
    }
    WatchScreen(true);
    return true;
}

void CGtkNativeWindow::Destroy()
{
    if (!mWindow)
        return;
    WatchScreen(false);
    mInput.Release();
    GdkWindow* window = std::exchange(mWindow, nullptr);
    // Events still queued for it go to GTK's dispatch, which knows no such window.
    g_object_set_data(G_OBJECT(window), kOwnerKey, nullptr);
    // Hidden first, as a GTK window is: only hiding frees what GDK keeps of the window's last paints.
    gdk_window_hide(window);
    gdk_window_destroy(window);
    mShown = false;
    mFocused = false;
}

void CGtkNativeWindow::WatchScreen(bool watch)
{
    GdkScreen* screen = gdk_window_get_screen(mWindow);
    if (!watch)
    {
        g_signal_handlers_disconnect_by_data(screen, this);
        return;
    }
    for (const char* signal : {"size-changed", "monitors-changed"})
        g_signal_connect_swapped(screen, signal, G_CALLBACK(&CGtkNativeWindow::HandleScreenChange), this);
}

void CGtkNativeWindow::HandleScreenChange(void* data, void*)
{
    try
    {
        static_cast<CGtkNativeWindow*>(data)->mEvents.OnDisplayChange();
    }
    catch (...)
    {
        CGtkWindowSystem::StoreCallbackException(std::current_exception());
    }
}

void CGtkNativeWindow::SetOwner(GdkWindow* popup, GdkWindow* owner)
{
    g_object_set_data_full(G_OBJECT(popup), kPopupOwnerKey, g_object_ref(owner), g_object_unref);
}

void CGtkNativeWindow::NoteActive(GdkWindow* window)
{
    GdkWindow* top = window;
    while (auto* owner = static_cast<GdkWindow*>(g_object_get_data(G_OBJECT(top), kPopupOwnerKey)))
        top = owner;
    auto* self = static_cast<CGtkNativeWindow*>(g_object_get_data(G_OBJECT(top), kOwnerKey));
    if (!self || self->mLastActive == window)
        return;
    if (self->mLastActive)
        g_object_unref(self->mLastActive);
    self->mLastActive = GDK_WINDOW(g_object_ref(window));
}

void CGtkNativeWindow::BringLastActivePopupToTop()
{
    GdkWindow* popup = mLastActive;
    if (!mWindow || !popup || popup == mWindow || gdk_window_is_destroyed(popup) ||
        !gdk_window_is_visible(popup))
        return;
    gdk_window_raise(popup);
    gdk_window_focus(popup, gdk_x11_display_get_user_time(gdk_window_get_display(popup)));
}

void CGtkNativeWindow::PresentImageRect(const CDrawingImage& image, const RectT<std::int32_t>& rect)
{
    // Outside an expose there is nothing to copy to: GDK is asked for a paint instead.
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
    if (!mWindow)
        return nullptr;
    return CDrawingImage::FromSurface(gdk_window_create_similar_image_surface(
        mWindow, CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1), 1));
}

std::uint64_t CGtkNativeWindow::GetX11Window() const
{
    if (!mWindow || !GDK_IS_X11_WINDOW(mWindow))
        return 0;
    // GL draws the window: GDK's paint buffer would cover it at every expose.
    mDrawnByGL = true;
    // GL talks to the display over a connection of its own: the window must exist there first.
    gdk_display_sync(gdk_window_get_display(mWindow));
    return gdk_x11_window_get_xid(mWindow);
}

SizeT<std::int32_t> CGtkNativeWindow::GetSurfaceSize() const
{
    const RectT<std::int32_t> client = GetClientRect();
    return {client.width, client.height};
}

void CGtkNativeWindow::RouteEvent(GdkEvent* event, void*)
{
    auto* self =
        event->any.window
            ? static_cast<CGtkNativeWindow*>(g_object_get_data(G_OBJECT(event->any.window), kOwnerKey))
            : nullptr;
    if (!self)
    {
        // A GTK dialog that one of our windows owns becomes the owner's last active popup.
        if (event->type == GDK_FOCUS_CHANGE && event->focus_change.in && event->any.window &&
            g_object_get_data(G_OBJECT(event->any.window), kPopupOwnerKey))
            NoteActive(event->any.window);
        gtk_main_do_event(event);
        return;
    }
    try
    {
        self->HandleEvent(event);
    }
    catch (...)
    {
        CGtkWindowSystem::StoreCallbackException(std::current_exception());
    }
}

bool CGtkNativeWindow::TakesInput() const
{
    return mEnabled && !gtk_grab_get_current();
}

void CGtkNativeWindow::HandleEvent(GdkEvent* event)
{
    switch (event->type)
    {
    case GDK_EXPOSE:
        HandleExpose(event);
        return;
    case GDK_MOTION_NOTIFY:
        if (TakesInput())
            mEvents.OnPointerMove(PointOf(event->motion.x, event->motion.y),
                                  PointerModifiers(event->motion.state));
        return;
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
        if (TakesInput())
            mEvents.OnPointerMove(PointOf(event->crossing.x, event->crossing.y),
                                  PointerModifiers(event->crossing.state));
        return;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
        if (TakesInput())
            HandleButton(event);
        return;
    case GDK_SCROLL:
        if (TakesInput())
            HandleScroll(event);
        return;
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
        if (TakesInput())
            HandleKey(event);
        return;
    case GDK_FOCUS_CHANGE:
        SetFocused(event->focus_change.in != 0);
        return;
    case GDK_CONFIGURE:
        HandleConfigure(event);
        return;
    case GDK_WINDOW_STATE:
        HandleWindowState(event);
        return;
    case GDK_MAP:
        HandleMap();
        return;
    case GDK_DELETE:
        // As for a GTK window: a disabled one may still be asked to close, but not past a modal dialog.
        if (!gtk_grab_get_current())
            mEvents.OnCloseRequest();
        return;
    case GDK_GRAB_BROKEN:
        mEvents.OnCaptureLost();
        return;
    default:
        // Double clicks among them: ours are counted by our own rule.
        return;
    }
}

void CGtkNativeWindow::SetFocused(bool focused)
{
    if (focused == mFocused)
        return;
    mFocused = focused;
    if (focused)
    {
        NoteActive(mWindow);
        mInput.SetFocused(true);
        mEvents.OnFocusIn();
        return;
    }
    mKeys.Clear();
    mInput.SetFocused(false);
    mHeldSides = 0;
    mClicks.Reset();
    mEvents.OnFocusOut();
}

void CGtkNativeWindow::HandleExpose(GdkEvent* event)
{
    const GdkRectangle& area = event->expose.area;
    const RectT<std::int32_t> clip{area.x, area.y, area.width, area.height};
    if (mDrawnByGL)
    {
        Paint(clip, nullptr);
        return;
    }
    GdkDrawingContext* context = gdk_window_begin_draw_frame(mWindow, event->expose.region);
    try
    {
        Paint(clip, gdk_drawing_context_get_cairo_context(context));
    }
    catch (...)
    {
        gdk_window_end_draw_frame(mWindow, context);
        throw;
    }
    gdk_window_end_draw_frame(mWindow, context);
}

void CGtkNativeWindow::Paint(const RectT<std::int32_t>& clip, cairo_t* cr)
{
    mPaintContext = cr;
    try
    {
        mEvents.OnPaint(clip);
    }
    catch (...)
    {
        mPaintContext = nullptr;
        throw;
    }
    mPaintContext = nullptr;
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
    // A click activates the window it falls on before that window sees the press, so the press acts.
    // A window manager gives the focus before it lets the press through; without one nobody does.
    if (!mFocused)
    {
        gdk_window_focus(mWindow, button.time);
        SetFocused(true);
    }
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
            mEvents.OnWheel(false, CWheelNotches::DeltaFromSmooth(-scroll.delta_y), screen, modifiers);
        if (scroll.delta_x != 0)
            mEvents.OnWheel(true, CWheelNotches::DeltaFromSmooth(scroll.delta_x), screen, modifiers);
        break;
    }
}

void CGtkNativeWindow::HandleKey(GdkEvent* event)
{
    const GdkEventKey& key = event->key;
    const bool down = event->type == GDK_KEY_PRESS;
    // The key's own symbol without Shift names the key (on a Cyrillic or Greek layout that of a group
    // that has one); the event's symbol is what it types.
    const std::uint32_t virtualKey = VirtualKeyOfHardwareKey(key.hardware_keycode, key.group, key.keyval);
    const std::uint32_t side = ModifierSideOf(key.keyval);
    mHeldSides = down ? mHeldSides | side : mHeldSides & ~side;
    const std::uint32_t modifiers = ModifiersFromSides(mHeldSides);
    const bool system = IsSystemKey(key.keyval, mHeldSides);
    if (!down)
    {
        mKeys.OnRelease(key.hardware_keycode);
        mEvents.OnKey(false, virtualKey, true, system, modifiers);
        // Releases go to the input method too, as a GTK text field's do: one may end a sequence.
        if (mWindow && mTextInput)
            Type(mInput.FilterKey(event->key).Text);
        return;
    }
    const bool repeat = mKeys.OnPress(key.hardware_keycode);
    // In a control that takes text the input method sees the press first, as in a GTK text field: a
    // key of a waiting sequence is its alone, and a plain letter's text waits for the letter's key
    // message. Elsewhere, as a GTK button or menu has none, every key is left to the window.
    const CGtkInputMethod::Filtered filtered =
        mTextInput ? mInput.FilterKey(event->key) : CGtkInputMethod::Filtered{};
    if (filtered.Use != CGtkInputMethod::KeyUse::Sequence)
        mEvents.OnKey(true, virtualKey, repeat, system, modifiers);
    Type(filtered.Text);
    // A key that the input method leaves alone types what it types by itself (Return, Tab, Ctrl+C).
    if (filtered.Use == CGtkInputMethod::KeyUse::Window)
        if (const char16_t typed = CharacterFromKeyval(key.keyval, mHeldSides))
            Type({&typed, 1});
}

void CGtkNativeWindow::ResetInputMethod()
{
    mInput.Reset();
}

void CGtkNativeWindow::Type(std::u16string_view text)
{
    const std::uint32_t modifiers = ModifiersFromSides(mHeldSides);
    for (const char16_t character : text)
        mEvents.OnCharacter(character, modifiers);
}

void CGtkNativeWindow::UpdateGeometryHints()
{
    GdkGeometry geometry{};
    // A position the program chose, as a GTK window gives it: the window manager keeps such a window
    // on the screen.
    auto hints = GdkWindowHints(GDK_HINT_POS | GDK_HINT_WIN_GRAVITY);
    geometry.win_gravity = mStaticPlacement ? GDK_GRAVITY_STATIC : GDK_GRAVITY_NORTH_WEST;
    if (mFixedSize)
    {
        hints = GdkWindowHints(hints | GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE);
        geometry.min_width = geometry.max_width = mFixedSize->width;
        geometry.min_height = geometry.max_height = mFixedSize->height;
    }
    gdk_window_set_geometry_hints(mWindow, &geometry, hints);
}

void CGtkNativeWindow::RequestFixedSize(std::int32_t width, std::int32_t height)
{
    if (!mResizable)
        mFixedSize = SizeT<std::int32_t>{std::max(width, 1), std::max(height, 1)};
}

void CGtkNativeWindow::EndStaticPlacement()
{
    if (mStaticPlacement && mShown)
    {
        mStaticPlacement = false;
        UpdateGeometryHints();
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
    if ((mState & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_ICONIFIED)) == 0 && mShown)
        mNormalFrame = frame;
    ReportSize(client);
}

void CGtkNativeWindow::ReportSize(const RectT<std::int32_t>& client)
{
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
    if (const std::optional<SizeT<std::int32_t>> frame = std::exchange(mPendingFrameSize, std::nullopt))
        ResizeFrame(*frame);
    // Mapped, the window reports its size as on a desktop's first showing: a window manager's configure
    // event did already, but without one none comes while the window keeps the size it was made with.
    ReportSize(GetClientRect());
}

CGtkNativeWindow::FrameBorders CGtkNativeWindow::GetFrameBorders() const
{
    if (!mWindow || !mShown)
        return {};
    GdkRectangle frame;
    gdk_window_get_frame_extents(mWindow, &frame);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(mWindow, &x, &y);
    const std::int64_t right = std::int64_t{x} + gdk_window_get_width(mWindow);
    const std::int64_t bottom = std::int64_t{y} + gdk_window_get_height(mWindow);
    return {NonNegative(std::int64_t{x} - frame.x), NonNegative(std::int64_t{y} - frame.y),
            NonNegative(std::int64_t{frame.x} + frame.width - right),
            NonNegative(std::int64_t{frame.y} + frame.height - bottom)};
}

void CGtkNativeWindow::ResizeFrame(const SizeT<std::int32_t>& frame)
{
    const FrameBorders borders = GetFrameBorders();
    gdk_window_resize(mWindow, Remainder(frame.width, borders.Left + borders.Right),
                      Remainder(frame.height, borders.Top + borders.Bottom));
}

void CGtkNativeWindow::MoveTo(std::int32_t x, std::int32_t y)
{
    gdk_window_move(mWindow, x, y);
    mRequestedPosition = {x, y};
}

void CGtkNativeWindow::SetTitle(const std::string& title)
{
    if (mWindow)
        gdk_window_set_title(mWindow, title.c_str());
}

void CGtkNativeWindow::Invalidate(const RectT<std::int32_t>* rect)
{
    if (!mWindow)
        return;
    if (!rect)
    {
        gdk_window_invalidate_rect(mWindow, nullptr, FALSE);
        return;
    }
    const GdkRectangle area{rect->x, rect->y, rect->width, rect->height};
    gdk_window_invalidate_rect(mWindow, &area, FALSE);
}

bool CGtkNativeWindow::RedrawNow()
{
    if (!mWindow || !mShown)
        return false;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(mWindow, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return true;
}

RectT<std::int32_t> CGtkNativeWindow::GetClientRect() const
{
    if (!mWindow)
        return {};
    // The size of the last configure event; before the first, the size asked for.
    if (mLastSize.width >= 0)
        return mLastSize;
    return {0, 0, gdk_window_get_width(mWindow), gdk_window_get_height(mWindow)};
}

RectT<std::int32_t> CGtkNativeWindow::GetFrameRect() const
{
    if (!mWindow)
        return {};
    // While it is not shown the window is where and as large as it was asked to be, without a frame.
    if (!mShown)
    {
        const RectT<std::int32_t> client = GetClientRect();
        return {mRequestedPosition.x, mRequestedPosition.y, client.width, client.height};
    }
    GdkRectangle frame;
    gdk_window_get_frame_extents(mWindow, &frame);
    return {frame.x, frame.y, frame.width, frame.height};
}

PointT<std::int32_t> CGtkNativeWindow::GetClientOrigin() const
{
    if (!mWindow)
        return {};
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(mWindow, &x, &y);
    return {x, y};
}

void CGtkNativeWindow::SetClientRect(const RectT<std::int32_t>& rect)
{
    if (!mWindow)
        return;
    // Before the window manager frames the window its borders are unknown: the
    // client area itself is placed, and the frame goes around it.
    mStaticPlacement = !mShown;
    RequestFixedSize(rect.width, rect.height);
    UpdateGeometryHints();
    // A client area that stays where it is only changes size: a move reckoned from a frame that the window
    // manager may still be setting would undo where it places the window.
    if (mStaticPlacement)
        MoveTo(rect.x, rect.y);
    else if (const PointT<std::int32_t> origin = GetClientOrigin();
             origin != PointT<std::int32_t>{rect.x, rect.y})
    {
        const RectT<std::int32_t> frame = GetFrameRect();
        MoveTo(rect.x - (origin.x - frame.x), rect.y - (origin.y - frame.y));
    }
    gdk_window_resize(mWindow, std::max(rect.width, 1), std::max(rect.height, 1));
}

bool CGtkNativeWindow::Show(bool show)
{
    const bool wasVisible = IsVisible();
    if (!mWindow)
        return false;
    if (show == mShown)
        return wasVisible;
    if (show)
    {
        gdk_window_show(mWindow);
        // What a GTK window does when it first maps: a launcher's busy cursor ends.
        gdk_notify_startup_complete();
    }
    else
    {
        // Shown again, the window comes back where it was.
        const RectT<std::int32_t> frame = GetFrameRect();
        gdk_window_hide(mWindow);
        MoveTo(frame.x, frame.y);
    }
    mShown = show;
    return wasVisible;
}

bool CGtkNativeWindow::IsVisible() const
{
    return mWindow && mShown;
}

void CGtkNativeWindow::BringToTop()
{
    if (!mWindow)
        return;
    Show(true);
    gdk_window_raise(mWindow);
    // The time of the user's last input, as a GTK window presented now would give.
    gdk_window_focus(mWindow, gdk_x11_display_get_user_time(gdk_window_get_display(mWindow)));
}

void CGtkNativeWindow::SetTopMost(bool topMost)
{
    if (mWindow)
        gdk_window_set_keep_above(mWindow, topMost);
}

void CGtkNativeWindow::SetEnabled(bool enabled)
{
    if (mWindow)
        mEnabled = enabled;
}

bool CGtkNativeWindow::IsEnabled() const
{
    return mWindow && mEnabled;
}

bool CGtkNativeWindow::IsActive() const
{
    return mWindow && mFocused;
}

bool CGtkNativeWindow::HasFocus() const
{
    return mWindow && mFocused;
}

void CGtkNativeWindow::SetFocus()
{
    BringToTop();
}

void CGtkNativeWindow::SetCursor(CursorHandle cursor)
{
    if (mWindow)
        gdk_window_set_cursor(mWindow, reinterpret_cast<GdkCursor*>(cursor));
}

void CGtkNativeWindow::SetIcon(IconHandle icon)
{
    if (!mWindow || !icon)
        return;
    mIcon = reinterpret_cast<GdkPixbuf*>(icon);
    GList icons{mIcon, nullptr, nullptr};
    gdk_window_set_icon_list(mWindow, &icons);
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
    if (!pointer || !mWindow)
        return 0;
    GdkModifierType state = GdkModifierType(0);
    gdk_device_get_state(pointer, mWindow, nullptr, &state);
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
        UpdateGeometryHints();
    MoveTo(normal.x, normal.y);
    // A fixed-size window keeps the size of its client area whatever frame a placement names.
    if (mResizable)
    {
        ResizeFrame({normal.width, normal.height});
        // The frame's borders are known only once the window manager framed the window.
        if (mShown)
            mPendingFrameSize.reset();
        else
            mPendingFrameSize = SizeT<std::int32_t>{normal.width, normal.height};
    }
    mNormalFrame = normal;
    if (placement.ShowCommand == WindowPlacement::kShowMaximized)
        gdk_window_maximize(mWindow);
    else if (placement.ShowCommand == WindowPlacement::kShowMinimized)
        gdk_window_iconify(mWindow);
}

} // namespace ZV::Platform
