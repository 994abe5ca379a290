#pragma once
// The base of every control and screen: a named node of a tree made by the
// control factory from a skin descriptor. It owns its children (a child list
// with insertion, draw and focus orders), sends notifications to the clients
// registered on it, receives notifications through its handler once it is
// created, and keeps a value with a range, a visibility and thirteen condition
// bits. A child's reference to its parent counts as a back reference of the
// parent, so releasing the last outside reference of a subtree's top releases
// the whole subtree. User-interface thread only; no locks.
//
// The virtual operations are declared in their slot order. Drawing and hit
// testing live in ControlDrawing.cpp, placement in ControlPlacement.cpp,
// creation from a skin descriptor and fonts in ControlCreation.cpp. Input,
// focus, dragging, scrolling and invalidation are filled in by the layers that
// specify them; until then they do the least that keeps the object model
// working (hooks do nothing, queries answer "nothing").
//
// What a root window calls:
// - Draw(renderer, dirty region, overlays, false) on its top-level control
//   inside a frame, with the renderer's origin at the window's corner; then
//   each collected overlay, sorted stably by GetEffectiveZOrder, with
//   Draw(..., true) and the origin moved to its parent's content origin
//   (the parent's GetWindowOrigin plus GetLookClientRect(-1)'s corner minus its
//   scroll offset). Drawing an overlay appends the overlays inside it: keep
//   drawing until the list stops growing. Each overlay is collected once.
// - FindControlAt(found, window point minus the top-level control's rounded
//   corner, reach true, hit point, best z-order INT_MIN) to route the pointer.
// - UpdatePlacement when its client size changes; a top-level control reads
//   LRootWindow::GetClientSize and GetClientOrigin, and FindDropTarget asks
//   LRootWindow::FindControlAt.

#include "ZVFramework/ControlBase/ControlDescriptor.h"
#include "ZVFramework/ControlBase/ControlParams.h"
#include "ZVFramework/ControlBase/HotKeyBindings.h"
#include "ZVFramework/ControlBase/Look.h"
#include "ZVFramework/ControlBase/MenuDescriptor.h"
#include "ZVFramework/ControlBase/RootWindow.h"
#include "ZVFramework/ControlBase/UITarget.h"
#include "ZVFramework/Notification/NotificationCenter.h"
#include "ZVFramework/Notification/NotificationHandler.h"
#include "ZVFramework/ObjectBase/TaggableObject.h"
#include "ZVFramework/Platform/Shell/ShellTypes.h"
#include "ZVFramework/Utilities/Graphics/RectRegion.h"
#include "ZVFramework/Utilities/Storage/ArrayBuffer.h"

#include "ZVFramework/Renderer/Font.h"
#include "ZVFramework/Renderer/Renderer.h"

#include <cstdint>
#include <vector>

namespace ZV
{

class LMenuItemDescriptor;

// The application's cursor of that name (the UI_CURSOR_ constants); null
// without an application or for an unknown name.
Platform::CursorHandle GetNamedCursor(const String& name);

// The condition bits of a control.
namespace Condition
{
constexpr std::uint32_t HasFocus = 0x1;
constexpr std::uint32_t ContainsFocus = 0x2;
constexpr std::uint32_t Hover = 0x4;
constexpr std::uint32_t Capture = 0x8;
constexpr std::uint32_t LeftPressed = 0x10;
constexpr std::uint32_t MiddlePressed = 0x20;
constexpr std::uint32_t RightPressed = 0x40;
constexpr std::uint32_t LeftDrag = 0x80;
constexpr std::uint32_t MiddleDrag = 0x100;
constexpr std::uint32_t RightDrag = 0x200;
constexpr std::uint32_t Enabled = 0x400;
constexpr std::uint32_t Visible = 0x800;
constexpr std::uint32_t HoverOrChildHover = 0x1000;
} // namespace Condition

class LControl : public LNotificationClient,
                 public LNotificationDistributor,
                 public LTaggableObject,
                 public UITarget
{
public:
    // The children of one control. Order 0 is insertion order; order 1 (draw
    // and hit order) puts clipped children before unclipped ones, then fewer
    // docked axes first, then the lower z-order; order 2 (focus order) sorts by
    // tab stop. Equal keys keep insertion order. Both sorted orders are rebuilt
    // together, lazily, when the list changed since the last sort.
    class ChildControlList
    {
    public:
        static constexpr std::int32_t StorageOrder = 0;
        static constexpr std::int32_t DrawOrder = 1;
        static constexpr std::int32_t FocusOrder = 2;

        explicit ChildControlList(LControl& owner) : mOwner(owner) {}
        ChildControlList(const ChildControlList&) = delete;
        ChildControlList& operator=(const ChildControlList&) = delete;
        virtual ~ChildControlList() = default;

        // E_INVALIDARG for an empty child, E_FAIL when a child of that name
        // exists (nothing changes in either case), else 0.
        ZVRESULT Add(const RCPtr<LControl>& child);
        // 1 when the name is the same, E_FAIL when a sibling has it,
        // E_INVALIDARG for a control that is not a child, else 0; later
        // siblings' placement references follow the new name.
        ZVRESULT RenameChild(const RCPtr<LControl>& child, const String& name);
        // 0 when removed, -1 when the control is not a child.
        std::int32_t Remove(const RCPtr<LControl>& child);
        // Removes every child, the last first; 1 when there was none, else 0.
        std::int32_t RemoveAll();
        // Raises a Runtime Error for an index at or beyond the count, then for
        // an order other than 0, 1 or 2.
        const RCPtr<LControl>& GetAt(std::uint32_t index, std::int32_t order);
        const RCPtr<LControl>& GetAt(std::uint32_t index, std::int32_t order) const;
        std::uint32_t GetCount() const { return mStorage.GetCount(); }
        // The sorted orders depend on the children's clipping, docking, z-order
        // and tab stop: whoever changes those marks the list changed.
        void MarkChanged() { ++mChangeCounter; }
        std::int32_t GetChangeCounter() const { return mChangeCounter; }

    private:
        friend class LControl;

        // Add for a child that may still be under construction.
        ZVRESULT Append(LControl& child);
        std::int32_t IndexOf(const LControl* child) const;
        void SortIfChanged() const;
        const RCPtr<LControl>& Lookup(std::uint32_t index, std::int32_t order, bool constant) const;

        RCPtrArray<LControl, 1, 0> mStorage;
        mutable ArrayBuffer<std::uint32_t> mFocusIndex;
        mutable ArrayBuffer<std::uint32_t> mDrawIndex;
        std::int32_t mChangeCounter = 1;
        mutable std::int32_t mSortedAt = 0;
        LControl& mOwner;
    };

    // Attaches to the parent (when not empty) and takes the control's string
    // table. A parent that already has a child of that name refuses the new
    // control, which then stays without a parent (a trace line says so); its
    // creator decides what to do with it.
    LControl(const RCPtr<LControl>& parent, const String& name);
    ~LControl() override;

    // Tree access.
    const String& GetName() const { return mName; }
    const RCPtr<LControl>& GetParent() const { return mParent; }
    const ConstRCPtr<LControlDescriptor>& GetControlDescriptor() const { return mControlDescriptor; }
    const RCPtr<LLayoutDescriptor>& GetLayoutDescriptor() const { return mLayoutDescriptor; }
    ChildControlList& GetChildren() { return mChildren; }
    const ChildControlList& GetChildren() const { return mChildren; }
    // The root window of the top-level control above this one; empty while unattached.
    const RCPtr<LRootWindow>& GetRootWindow() const;
    // The outermost ancestor, or this control.
    RCPtr<LControl> GetTopLevelControl();
    // The child of that name (the last added wins), or an empty reference.
    const RCPtr<LControl>& FindChild(const String& name) const;
    // Appends every descendant, depth first, a child before its descendants;
    // returns the array's new size.
    std::uint32_t CollectDescendants(RCPtrArray<LControl, 1, 0>& descendants) const;
    // Shown with a positive size; with includeAncestors every ancestor too.
    bool IsVisible(bool includeAncestors) const;
    bool IsEnabled(bool withAncestors) const;
    // Moves the control under another parent, or detaches it for an empty one;
    // 1 when the parent is already that one, else 0 (also when the new parent
    // refuses the name).
    std::int32_t SetParent(const RCPtr<LControl>& parent);
    // Attaches a top-level control to a root window (an empty one detaches);
    // E_FAIL for a control with a parent.
    ZVRESULT SetRootWindow(const RCPtr<LRootWindow>& rootWindow);
    const RectT<double>& GetRect() const { return mRect; }
    // Applies a layout result: invalidates, sizes the looks, lays out the
    // children and the later siblings, follows with the window when top-level.
    // 1 when the rectangle is the same, else 0.
    std::int32_t SetRectangle(const RectT<double>& rect);
    const PointT<double>& GetScrollOffset() const { return mScrollOffset; }
    std::int32_t GetOverlayCount() const { return mOverlayCount; }
    // Add or subtract 1 on this control's overlay count and every ancestor's.
    void IncrementOverlayCounts();
    void DecrementOverlayCounts();

    // Drawing and hit testing (ControlDrawing.cpp).
    // The control's local origin in window coordinates.
    PointT<double> GetWindowOrigin() const;
    // The client rectangle of GetLook(index); (0, 0, width, height) without a look.
    RectT<double> GetLookClientRect(std::int32_t index) const;
    // The highest z-order of an overlay among the control and its ancestors;
    // INT_MIN when all of them clip to their parents.
    std::int32_t GetEffectiveZOrder() const;
    // The look at an index in range (possibly null); for any other index the
    // first active look, else the first look, else a static null look.
    const RCPtr<LLook>& GetLook(std::int32_t index) const;
    // The first look that exists with a weight above 0, or -1.
    std::int32_t GetActiveLookIndex() const;
    std::uint32_t GetLookCount() const { return mLooks.GetCount(); }
    float GetLookWeight(std::uint32_t index) const { return mLookWeights[index]; }
    // Draws the clipped children inside look k's client area, in three passes.
    void DrawChildren(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion, std::int32_t lookIndex,
                      RCPtrArray<LControl, 1, 0>& overlays);
    // The client clip (clipToClient) or the content translation of look k.
    void MakeChildClip(bool clipToClient, std::int32_t lookIndex, PushClip& push) const;
    // Appends the overlays of a subtree that is not drawn; the number appended.
    // With stopAtOverlays the walk does not descend below an overlay it
    // appended (drawing it collects its own); without, it finds every overlay
    // (invalidation).
    std::int32_t CollectFloatingControls(RCPtrArray<LControl, 1, 0>& overlays, bool stopAtHidden,
                                         bool includeSelf, bool stopAtOverlays = false);
    // A point in the other control's local coordinates, converted into this control's.
    void MapPointFromControl(const LControl& other, PointT<double>& point) const;
    bool IsHitTestExcluded() const { return mHitTestExcluded; }
    void SetHitTestExcluded(bool excluded) { mHitTestExcluded = excluded; }
    float GetOpacity() const { return mOpacity; }
    void SetOpacity(float opacity) { mOpacity = opacity; }
    // Whether the label text moves with the scroll offset.
    bool GetLooksFollowScroll() const { return mLooksFollowScroll; }
    void SetLooksFollowScroll(bool follow) { mLooksFollowScroll = follow; }

    // Placement (ControlPlacement.cpp).
    // E_FAIL without a layout, or for a top-level control without a root
    // window; else SetRectangle's result.
    ZVRESULT UpdatePlacement();
    // The minimum sizes and text growth; 0 unchanged, 1 changed, E_FAIL when
    // an anchor makes a named minimum impossible.
    std::int32_t RefineLayoutRect(PointT<double>& position, SizeT<double>& size);
    // The maximum sizes; 0 unchanged, 1 changed.
    std::int32_t FinishLayoutRect(PointT<double>& position, SizeT<double>& size);

    // Setters of placement, looks and cursor (ControlSetters.cpp).
    // Store the records, lay the control out again, and answer 0 when the
    // layout reads back what was given, else 1.
    std::int32_t SetPlacement(int axis, const LLayoutDescriptor::Placement& position,
                              const LLayoutDescriptor::SizeSpec& size);
    std::int32_t SetPlacementRecords(const LLayoutDescriptor::Placement& xPosition,
                                     const LLayoutDescriptor::SizeSpec& xSize,
                                     const LLayoutDescriptor::Placement& yPosition,
                                     const LLayoutDescriptor::SizeSpec& ySize);
    std::int32_t SetSizeLimits(int axis, const LLayoutDescriptor::LimitSpec& minimum,
                               const LLayoutDescriptor::LimitSpec& maximum);
    // A weight outside [0, 1] is ignored; exclusive sets every other weight to 0.
    // E_INVALIDARG for an index out of range.
    ZVRESULT SetLookWeight(std::uint32_t index, float weight, bool exclusive = false);
    // E_INVALIDARG without a look.
    ZVRESULT SetLookRegion(std::int32_t index, const RectRegion& region);
    // Look i's region becomes the control's area minus look j's region.
    ZVRESULT SetLookRegionExcluding(std::int32_t index, std::int32_t excluded);
    void InvalidateLookRegion(std::int32_t index);
    void InvalidateLookRegions();
    // E_FAIL without a look; else the look's result (1: nothing changed).
    ZVRESULT SetLookBitmap(const ConstRCPtr<LBitmap>& bitmap, std::int32_t resizeType, std::int32_t index,
                           bool replacesClient);
    // The part whose colour draws look i's text; E_FAIL without a look, E_INVALIDARG for no part.
    ZVRESULT SetLookVisualPart(const ConstRCPtr<LVisualPart>& part, std::int32_t index);
    Platform::CursorHandle GetCursor() const { return mCursor; }
    // Takes effect at once on a hovered control; the replaced window cursor
    // comes back when the hover ends.
    void SetCursor(Platform::CursorHandle cursor);
    // Sets the control's cursor (or the arrow) on its window; the cursor that was in effect.
    Platform::CursorHandle ApplyCursor();

    // Creation and fonts (ControlCreation.cpp).
    const ConstRCPtr<LFont>& GetFont() const { return mFont; }
    // E_INVALIDARG for a null font, 1 when the control has that font already, 0 after a change.
    ZVRESULT SetFont(const ConstRCPtr<LFont>& font);
    // Resolves a font against the parent's (inheriting) or the application's
    // default font; E_FAIL when none results, else SetFont's result.
    ZVRESULT ApplyFontSettings(const String& face, float size, std::int32_t style, bool relative);
    float GetFontSizeFactor() const { return mFontSettings.SizeFactor; }
    // Whether a sub-control's "DEFER_CREATE" create parameter is true.
    static bool IsDeferCreate(const ConstRCPtr<LControlDescriptor>& descriptor);
    // Whether the create parameter is present and "true" (any case, blanks around it).
    static bool ReadBooleanParam(const RCPtr<LStringTable>& params, const char16_t* key);
    // Opens the skin's "contextMenu" popup with that menu; 0, or E_FAIL when
    // the skin has no popup menu.
    ZVRESULT ShowContextMenu(const ConstRCPtr<LMenuDescriptor>& menu);
    // Stores the label text, hands it to the looks and repaints; with relayout,
    // lays the control out again when the text sizes it. False when the text was the same.
    bool ApplyText(const String& text, bool relayout);

    // Context menus (ControlMenus.cpp). Appends the menus that the string table's
    // "CONTEXT_MENU" keys describe; always 1.
    std::int32_t CreateContextMenuDescriptors(RCPtrArray<LMenuDescriptor, 1, 0>& menus);
    // Stores the menu that a right click opens, moving the command forwarding
    // (HookMenuCommands) from the old menu to the new one; 0.
    ZVRESULT SetContextMenuDescriptor(const RCPtr<LMenuDescriptor>& menu);
    // Binds (or unbinds) ForwardMenuCommand as the direct handler of every
    // command in the menu and its submenus that the root window's or the
    // application's hot keys know; 0, E_INVALIDARG for an empty menu.
    ZVRESULT HookMenuCommands(const RCPtr<LMenuDescriptor>& menu, bool hook);
    // A chosen menu command bound to a hot key is posted, without payload, where
    // that hot key posts: the root window's queue when its hot keys know the
    // name, else the application's. 1.
    int ForwardMenuCommand(const RCPtr<LNotificationDistributor>& sender,
                           const RCPtr<LNotification>& notification);
    bool GetUseParentToolTip() const { return mUseParentToolTip; }
    // A control may let a child show its own tooltip.
    void SetUseParentToolTip(bool use) { mUseParentToolTip = use; }
    bool GetWantsTab() const { return mWantsTab; }
    const RCPtr<LNotificationCenter>& GetApplicationCenter() const { return mApplicationCenter; }

    // Strings: the text of key in the control's string table; empty without one.
    String LookupString(const String& key);
    const String& GetText() const { return mText; }

    // Creation state, set by the create function as its last step.
    bool IsCreated() const { return mCreated; }
    void SetCreated(bool created) { mCreated = created; }
    const RCPtr<LNotificationHandler<LControl>>& GetHandler() const { return mHandler; }

    // Values: the normalised value and the range it maps to.
    double GetValue() const { return mValue; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    std::int32_t GetScaleType() const { return mScaleType; }
    double NormalizedToValue(double normalized) const;
    // The value clamped into the range, mapped to [0, 1]; 0 for an empty range.
    double ValueToNormalized(double value) const;

    // Geometry queries, scrolling and invalidation (ControlScrolling.cpp).
    // The rectangle's corner minus the parent's scroll offset plus the
    // parent's look client offset; the corner itself without a parent.
    PointT<double> GetPositionInParent() const;
    // Whether the current look's text area is narrower than its first laid-out line.
    bool IsTextClipped() const;
    // Repaints the controls of the subtree that do not clip to their parents.
    void InvalidateOverlays();
    // Hands a notification made of name and payload to the receiver at once,
    // without a sender; nothing happens for an empty receiver.
    static void SendNotificationTo(const RCPtr<LNotificationClient>& receiver, const char16_t* name,
                                   const RCPtr<LRefCountedObject>& payload);

    // Conditions.
    std::uint32_t ComputeConditions() const;
    // Recomputes the bits and announces a change: the hooks, then
    // "NID_CONDITION_CHANGE" and the notification of each changed group.
    void UpdateConditions();
    void SetChildHover(bool childHover);
    const RCPtr<LConditionsParam>& GetConditionsParam() const { return mConditionsParam; }
    bool IsNotFocusable() const { return mNotFocusable; }
    // The control itself can hold the focus: it takes input, is no container
    // of focusable children, and no NOT_FOCUSABLE reaches it.
    bool CanTakeFocus();

    // Idle requests: while any is outstanding the control receives its root
    // window's "NID_IDLE".
    ZVRESULT StartIdle();
    ZVRESULT StopIdle();
    std::int32_t GetIdleRequests() const { return mIdleRequests; }
    // Hides a child and closes it at the next idle step; E_INVALIDARG for a
    // control that is not a child.
    ZVRESULT CloseChildDeferred(const RCPtr<LControl>& child);
    // Closes the children queued for closing, as the idle step does.
    void ClosePendingChildren();

    // Pointer input (ControlMouse.cpp).
    // Whether button events reach the control: shown with its ancestors, enabled, parent chain enabled.
    bool TakesPointerInput() const;
    bool HasCapture() const { return mCapture; }
    // The latest left press, kept until the capture is lost.
    const RCPtr<LMouseButtonParam>& GetLastLeftPress() const { return mLastLeftPress; }

    // Focus (ControlKeyboard.cpp).
    // A focus-scope boundary: the NOT_FOCUSABLE of the ancestors above it does not reach below.
    bool GetFocusIgnoresParent() const { return mFocusIgnoresParent; }
    void SetFocusIgnoresParent(bool ignores) { mFocusIgnoresParent = ignores; }
    // The control has a parent, is no boundary, and an ancestor up to the next boundary is NOT_FOCUSABLE.
    bool IsInsideNotFocusableScope() const;
    // The last child in storage order that has or contains the focus, else empty.
    RCPtr<LControl> GetFocusedChild() const;
    // The first (last) child in focus order that can take the focus or is focusable, else empty.
    RCPtr<LControl> GetFirstFocusableChild();
    RCPtr<LControl> GetLastFocusableChild();
    // Whether the control's own "LHK" bindings, loaded by Initialize, bind that name.
    bool HasHotKeyForNotification(const String& notificationName) const;
    // The first key code bound to the name, or the empty key code.
    KeyCode GetKeyCodeForNotification(const String& notificationName) const;

    // Dragging and fling (ControlDragging.cpp).
    // Lets the control's scroll offset coast on an axis (0 x, 1 y) between
    // minimum and maximum; a reference control follows the pointer at each step. 0.
    ZVRESULT StartFling(std::int32_t axis, double velocity, double maximum, double minimum,
                        const RCPtr<LControl>& reference);
    // 0, or 1 when the axis was not running.
    ZVRESULT StopFling(std::int32_t axis);
    bool IsFlingRunning(std::int32_t axis) const { return mFling[axis].Running; }
    double GetFlingVelocity(std::int32_t axis) const { return mFling[axis].Velocity; }
    const PointT<double>& GetPressPoint() const { return mPressPoint; }

    // Dragging.
    std::int32_t GetDragMode() const { return mDragMode; }
    // Mode 1: the control told that this control is over it; empty otherwise.
    const RCPtr<LControl>& GetDropTarget() const { return mDropTarget; }
    // E_INVALIDARG for a negative distance.
    ZVRESULT SetDragThreshold(std::int32_t pixels);
    std::int32_t GetDragThreshold() const { return mDragThreshold; }

    // Made on first request; see LMenuItemUpdater.
    const RCPtr<LMenuItemUpdater>& GetMenuItemUpdater();

    // Notification receiver: delivered to the handler only once the control is created.
    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override;
    int UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor,
                               NotificationID id) override;
    // Runs when only back references would remain: drops the clients, the
    // menu updater, the children and the control's own registrations.
    ZVRESULT ReleaseBackReferences() override;

    // The slots, in order.
    // Sets the label text; 0 when it changed, 1 when it was the same.
    virtual std::int32_t SetText(const String& text);
    // Clamps to [0, 1] and sends "NID_VALUE_CHANGE" on a change; the value held afterwards.
    virtual double SetValue(double value);
    virtual void OnValueChanged();
    // Scale type 0 linear, 1 logarithmic (both limits above 0); E_INVALIDARG
    // otherwise. Neither the value nor a notification changes.
    virtual ZVRESULT SetValueRange(double minimum, double maximum, std::int32_t scaleType);
    virtual void BeginGeometryChange();
    virtual void OnLookMetricsChanged();
    virtual void ScrollCachedContent(const PointT<double>& oldOffset, const PointT<double>& newOffset);
    virtual void OnChildRectChanged(const RCPtr<LControl>& child);
    virtual SizeT<double>& GetMinimumSize(SizeT<double>& size);
    virtual SizeT<double>& GetMaximumSize(SizeT<double>& size);
    // The flag after the call; keeps the ancestors' overlay counts.
    virtual bool SetClipToParent(bool clip);
    virtual const PointT<double>& SetScrollOffset(const PointT<double>& offset);
    virtual RCPtr<LStringTable>& GetStringTable(RCPtr<LStringTable>& table);
    // Whether the control edits its content itself (a text box): it takes the edit commands, and while
    // it has the keyboard focus the window's keys go through the desktop's input method (dead keys,
    // Compose, a code).
    virtual bool IsEditTarget();
    virtual RCPtr<LControl> GetEditTarget();
    virtual bool CanPerformEdit(std::int32_t operation);
    // Raises a Logic Error unless overridden.
    virtual ZVRESULT PerformEdit(std::int32_t operation);
    virtual ZVRESULT SetDragMode(std::int32_t mode, std::int32_t flags);
    virtual void CaptureDragOrigin();
    virtual void AdvanceDragOrigin();
    virtual void OnDrag(const RCPtr<LPointWithModifiersParam>& param);
    virtual void OnDragStep(const RCPtr<LPointWithModifiersParam>& param);
    virtual void OnDragEnd();
    virtual RCPtr<LControl>& FindDropTarget(RCPtr<LControl>& target, const RCPtr<LControl>& dragged,
                                            const PointT<double>& windowPoint);
    virtual bool AcceptsDrop(const RCPtr<LControl>& dragged);
    virtual std::int32_t GetDropScrollFlags(const RCPtr<LControl>& dragged);
    virtual RectT<double>& GetScrollRange(RectT<double>& range, const RCPtr<LControl>& control);
    virtual RectT<double>& GetClientRect(RectT<double>& rect);
    virtual void ConstrainDragBounds(RectT<double>& bounds);
    virtual void OnDragEnter(const RCPtr<LControl>& dragged);
    virtual void OnDragOver(const RCPtr<LControl>& dragged, const PointT<double>& windowPoint);
    virtual void OnDragLeave(const RCPtr<LControl>& dragged);
    virtual ZVRESULT OnDrop(const RCPtr<LControl>& dragged);
    // 0 or the result of the control that takes the focus, 1 when nothing happened.
    virtual std::int32_t SetFocus(bool forward);
    // Keeps the tab stop's sign in step: a control that is not focusable has a negative one.
    virtual void SetNotFocusable(bool notFocusable);
    virtual bool IsFocusable();
    virtual void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions);
    // Hides the control, drops its idle requests and detaches it.
    virtual ZVRESULT Close();
    virtual void OnRootWindowAttached();
    virtual void OnChildRemoved(const RCPtr<LControl>& child, std::uint32_t formerIndex);
    // Whether the control is visible with its ancestors afterwards.
    virtual bool SetVisible(bool visible);
    virtual bool IsTransparentAt(const PointT<std::int32_t>& point);
    virtual std::uint32_t GetLookPixel(std::uint32_t& colour, const PointT<std::int32_t>& point,
                                       std::int32_t lookIndex);
    virtual std::int32_t QueryMenuItemState(const RCPtr<LMenuDescriptor>& menu, std::int32_t itemIndex,
                                            const String& notificationName, LMenuItemDescriptor& item);
    virtual const RCPtr<LMenuDescriptor>& GetContextMenuDescriptor();
    virtual void PrepareContextMenu(const RCPtr<LControl>& popupMenu);
    virtual ZVRESULT SelectLook(std::int32_t index);
    virtual std::int32_t AddLook(const RCPtr<LLook>& look);
    virtual ZVRESULT OnDescriptorReapplied();
    virtual void SetEnabled(bool enabled);
    virtual ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor);
    // Offered, while a top-level control in a root window takes a descriptor, the rectangle its
    // placement gave it; 1 applies the changed rectangle. 0 here.
    virtual std::int32_t AdjustInitialWindowRect(RectT<double>& rect);
    virtual ZVRESULT Draw(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion,
                          RCPtrArray<LControl, 1, 0>& overlays, bool overlayPass);
    virtual std::int32_t InvalidateRect(const RectT<double>& windowRect, bool clip,
                                        const RectT<double>& clipRect);
    virtual std::int32_t Invalidate(const RectT<double>& rect, bool clip);
    virtual RCPtr<LControl>& FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                           bool reach, PointT<std::int32_t>& hitPoint,
                                           std::int32_t& bestZOrder);
    virtual void OnFontChanged();
    virtual std::int32_t RequestFocus(const RCPtr<LControl>& child);
    virtual void OnLeftButtonDown(const RCPtr<LMouseButtonParam>& param);
    virtual void OnLeftButtonUp(const RCPtr<LMouseButtonParam>& param);
    virtual void OnMiddleButtonDown(const RCPtr<LMouseButtonParam>& param);
    virtual void OnMiddleButtonUp(const RCPtr<LMouseButtonParam>& param);
    virtual void OnRightButtonDown(const RCPtr<LMouseButtonParam>& param);
    virtual void OnRightButtonUp(const RCPtr<LMouseButtonParam>& param);
    virtual void OnPointerMove(const RCPtr<LPointWithModifiersParam>& param);
    virtual std::int32_t OnWheel(const RCPtr<LMouseWheelParam>& param);
    virtual std::int32_t OnHorizontalWheel(const RCPtr<LMouseWheelParam>& param);
    virtual std::int32_t DispatchClick(const RCPtr<LMouseButtonParam>& param);
    virtual std::int32_t OnLeftClick(const RCPtr<LMouseButtonParam>& param);
    virtual std::int32_t OnMiddleClick(const RCPtr<LMouseButtonParam>& param);
    virtual std::int32_t OnRightClick(const RCPtr<LMouseButtonParam>& param);
    virtual void LeftClicked(const RCPtr<LMouseButtonParam>& param);
    virtual void MiddleClicked(const RCPtr<LMouseButtonParam>& param);
    virtual void RightClicked(const RCPtr<LMouseButtonParam>& param);
    // The point shifted by the control's origin lies in its rectangle.
    virtual bool HitTest(const PointT<std::int32_t>& point);
    virtual const RCPtr<LControl>& GetNextChild(const RCPtr<LControl>& from, bool reverse);
    virtual std::int32_t OnKeyHook(const RCPtr<LKeyParam>& param);
    virtual std::int32_t HandleSiblingKey(const RCPtr<LKeyParam>& param);
    virtual std::int32_t ProcessKey(const RCPtr<LKeyParam>& param);
    virtual std::int32_t MoveFocus(const RCPtr<LKeyParam>& param);
    // The order in which HandleSiblingKey offers the key to the clients of
    // "NID_SIBLING_KEY": non-children first, then the focusable children from
    // the one after the key's last routed control, wrapping round.
    virtual ZVRESULT OrderSiblingKeyClients(const RCPtr<LKeyParam>& param,
                                            const RCPtrArray<LNotificationClient, 1, 0>& clients,
                                            ArrayBuffer<std::int32_t>& order);
    virtual std::int32_t OnParentFontChanged();
    virtual std::int32_t OnParentScrolled(const PointT<double>& oldOffset, const PointT<double>& newOffset);
    virtual std::int32_t OnRectangleChanged(const RCPtr<LControl>& child);
    virtual void OnIdle();
    virtual ZVRESULT DrawContent(const RCPtr<LRenderer>& renderer);
    virtual ZVRESULT DrawOverlay(const RCPtr<LRenderer>& renderer);
    virtual ZVRESULT CreateChildren(const ConstRCPtr<LControlDescriptor>& descriptor);
    // Makes the handler; every override calls the base first.
    virtual ZVRESULT Initialize();
    virtual ZVRESULT ReadCreateParams();
    // E_FAIL for an empty child or descriptor; else SetParent's result, after
    // which the child takes the descriptor.
    virtual std::int32_t AttachChild(const RCPtr<LControl>& child,
                                     const ConstRCPtr<LControlDescriptor>& descriptor);
    virtual ZVRESULT PostInitialize();
    virtual String GetToolTipText();
    virtual ZVRESULT ShowToolTip(bool show);
    virtual RectT<double>& GetVisibleContentRect(RectT<double>& rect);

    // UITarget.
    void OnMouseEnter() override;
    void OnMouseMove(const RCPtr<LPointWithModifiersParam>& param) override;
    void OnMouseDown(const RCPtr<LMouseButtonParam>& param) override;
    void OnMouseUp(const RCPtr<LMouseButtonParam>& param) override;
    void OnMouseLeave() override;
    std::int32_t OnDragBeginAt(std::int32_t button, std::int32_t x, std::int32_t y) override;
    void OnCaptureLost() override;
    void OnKey(const RCPtr<LKeyParam>& param) override;
    std::int32_t OnMouseWheel(const RCPtr<LMouseWheelParam>& param) override;
    std::int32_t OnLayoutRequest() override;
    bool CanReleaseFocus() override;
    std::int32_t KillFocus() override;

protected:
    // A reference that keeps this control alive while it notifies; empty while
    // the control is still being constructed and nothing references it yet.
    RCPtr<LControl> KeepAlive();
    // Sends a notification of that name to this control's clients at once.
    ZVRESULT SendNotification(const char16_t* name, const RCPtr<LRefCountedObject>& payload);
    // The private layout copy, made on first write for a control that has none.
    LLayoutDescriptor& GetWritableLayout();

    // The sources of the condition bits; whoever changes one calls UpdateConditions.
    bool mHasFocus = false;
    bool mContainsFocus = false;
    bool mHover = false;
    bool mCapture = false;
    bool mLeftPressed = false;
    bool mMiddlePressed = false;
    bool mRightPressed = false;
    bool mLeftDrag = false;
    bool mMiddleDrag = false;
    bool mRightDrag = false;
    bool mChildHover = false;
    // The press point in the parent's coordinates, which the conditions record carries.
    PointT<double> mPressPoint;
    // Pointer input: the latest left press and the clock at the last two moves.
    RCPtr<LMouseButtonParam> mLastLeftPress;
    std::uint32_t mMoveTime = 0;
    std::uint32_t mPreviousMoveTime = 0;
    // Focus.
    bool mFocusIgnoresParent = false;
    // Dragging: the pointer offset applied at the last drag step, the speed of
    // the last kinetic steps (pixels per second) and the clock at a kinetic release.
    PointT<double> mAppliedOffset;
    PointT<double> mDragVelocity;
    std::uint32_t mReleaseTime = 0;
    // Set while the control hands a new size to its children: their
    // OnRectangleChanged then does not lay the control out again.
    bool mApplyingChildren = false;

private:
    // The inheritance of a control's font, as the skin asked for it.
    struct FontSettings
    {
        bool InheritsFromParent = false;
        bool FaceInherited = false;
        bool SizeInherited = false;
        bool StyleInherited = false;
        bool SizeIsRelative = false;
        float SizeFactor = 0.0f;
    };

    // Drawing helpers. A look is active while its weight is above 0, for
    // drawing and hit testing alike (the entry itself may be null).
    bool IsLookActive(std::uint32_t index) const { return mLookWeights[index] > 0.0f; }
    // Runs draw(index, look) for each active look that exists, in a pushed
    // state with the opacity multiplied by its weight.
    template <class DrawLook>
    void ForEachActiveLook(LRenderer& renderer, DrawLook draw);
    void CollectCulledOverlays(RCPtrArray<LControl, 1, 0>& overlays);
    void DrawChildRun(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion,
                      RCPtrArray<LControl, 1, 0>& overlays, const PushClip& clip, std::uint32_t& index,
                      std::int32_t dockedAxes);
    void DrawPerDirtyPiece(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion, bool overlayHook);
    // Hit testing of the children under the active looks.
    RCPtr<LControl> FindChildAt(const PointT<std::int32_t>& point, bool reach, bool inside,
                                PointT<std::int32_t>& hitPoint, std::int32_t& bestZOrder);
    // The children under one look's client area, top-most first.
    void SearchChildren(std::int32_t lookIndex, const PointT<std::int32_t>& point, bool reach, bool inside,
                        bool overlaysOnly, RCPtr<LControl>& best, PointT<std::int32_t>& hitPoint,
                        std::int32_t& bestZOrder);
    // Placement helpers: the axis rules of RefineLayoutRect and FinishLayoutRect.
    std::int32_t RefineAxis(int axis, PointT<double>& position, SizeT<double>& size);
    std::int32_t FinishAxis(int axis, PointT<double>& position, SizeT<double>& size);
    // The size the label text needs on an axis for a control of that size; 0 for none.
    double TextMinimum(int axis, const SizeT<double>& size);
    // The reference box of a named limit (a child, or "Children") for a control
    // placed at position; false when there is none.
    bool FindLimitReference(const String& name, const PointT<double>& position, bool forMaximum,
                            RectT<double>& reference) const;
    // With a "Children" limit and an active look, the size grows by the look's border.
    void AddChildrenBorder(int axis, const String& name, SizeT<double>& size) const;
    // Gives every look the control's rounded size.
    void SizeLooks();
    // The whole control and, when it holds any, the overlays of its subtree.
    void InvalidateArea(bool clip);
    // Joins the parent's child list; never releases this control.
    void AttachTo(const RCPtr<LControl>& parent);
    // The layout the sorted orders and tests read: a shared default for a control without one.
    const LLayoutDescriptor& GetLayout() const;
    int OnIdleStep(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);
    void FollowPointerAfterScroll();
    // Pointer helpers: the focus that a press moves, the up hook of a button,
    // the press that becomes a drag once the pointer moved far enough.
    void FocusFollowsPress();
    void CallButtonHook(std::int32_t button, bool down, const RCPtr<LMouseButtonParam>& param);
    void BeginDragIfMoved(const RCPtr<LPointWithModifiersParam>& param);
    // Fling helpers.
    struct FlingAxis
    {
        bool Running = false;
        bool Released = false;
        double StepTime = 0.0;
        double Velocity = 0.0;
        double Minimum = 0.0;
        double Maximum = 0.0;
        RCPtr<LControl> Reference;
    };
    void StartFlingOnRelease();
    // Mode 6: the scroll offset follows the pointer by the offset d from the press.
    void DragContent(const PointT<double>& offset);
    void StepFling(std::int32_t axis);
    // Marks both axes as not running without touching the idle requests.
    void ForgetFlings();
    FlingAxis mFling[2];
    // Drag helpers. Edge masks use the bits of the drag flags: 4 right, 8
    // left, 0x10 top, 0x20 bottom; the overshoot is how deep the pointer is in
    // the band of each axis.
    struct EdgeScroll
    {
        std::int32_t Edges = 0;
        PointT<double> Overshoot;
    };
    // Size, parent scroll offset and placement at the start of a drag; for a
    // drop, the control first leaves its parent's clipping and docks.
    void CaptureDragStart(bool forDrop);
    void BeginDrop();
    // Modes 2 to 5: clamps the offset to the parent's visible area (and the
    // 1-pixel size of a resize); modes 3 and 5 also find the parent's edge bands.
    EdgeScroll LimitDragOffset(const PointT<double>& pointer, PointT<double>& offset);
    // Modes 1 to 5: the placement records that the offset gives.
    void PlaceDragged(const PointT<double>& offset);
    // Mode 1: the drop target under the window point, with its edge bands.
    EdgeScroll TrackDropTarget(const PointT<double>& windowPoint);
    void ChangeDropTarget(const RCPtr<LControl>& target);
    void EndDrop();
    // The subject's flings follow the edge bands: faster the deeper the pointer is.
    void ScrollAtEdges(const RCPtr<LControl>& subject, const EdgeScroll& scroll);
    // One axis's position record with that absolute value and docked flag.
    void SetDragPosition(int axis, double position, bool docked);
    SizeT<double> mDragStartSize;
    PointT<double> mDragStartParentScroll;
    // XPosition, YPosition, XSize and YSize's absolute values.
    RectT<double> mDragStartPlacement;
    bool mWasUnclipped = false;
    bool mWasDocked[2] = {};
    RCPtr<LControl> mDropTarget;
    RCPtr<LNotificationDistributor> GetIdleDistributor() const;
    ZVRESULT RegisterIdle();
    // Keeps the ancestors' overlay counts and the draw order when the clip flag changes.
    void ChangeClipToParent(bool clip);
    void AnnounceConditions(std::uint32_t before, std::uint32_t after);
    // Keyboard helpers (ControlKeyboard.cpp). ChildTookFocus builds the new
    // focus path upwards and cuts the old one where they join; true when it went well.
    bool ChildTookFocus(LControl& child);
    RCPtr<LControl> FindFocusableChild(bool last);
    // The root window's hot keys, then the application's; 0 when one took the key.
    std::int32_t OfferToGlobalHotKeys(const RCPtr<LKeyParam>& param);
    // A Tab that leaves this control's children: to the parent, or to the next window.
    std::int32_t PassFocusMoveUp(const RCPtr<LKeyParam>& param);
    ZVRESULT RegisterSiblingKeyHandler();
    int OnSiblingKey(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);

    RCPtr<LNotificationHandler<LControl>> mHandler;
    String mName;
    ConstRCPtr<LControlDescriptor> mControlDescriptor;
    RCPtr<LLayoutDescriptor> mLayoutDescriptor;
    RectT<double> mRect;
    PointT<double> mScrollOffset;
    std::int32_t mOverlayCount = 0;
    RCPtr<LConditionsParam> mConditionsParam;
    std::int32_t mDragMode = 0;
    std::int32_t mDragFlags = 0;
    std::int32_t mDragThreshold = 1;
    double mValue = 0.0;
    double mMinimum = 0.0;
    double mMaximum = 0.0;
    std::int32_t mScaleType = 0;
    RCPtr<LControl> mParent;
    RCPtrArray<LLook, 1, 0> mLooks;
    std::vector<float> mLookWeights;
    ConstRCPtr<LFont> mFont;
    FontSettings mFontSettings;
    float mOpacity = 1.0f;
    bool mLooksFollowScroll = false;
    bool mHitTestExcluded = false;
    RCPtr<LNotificationCenter> mApplicationCenter;
    bool mUseParentToolTip = false;
    bool mWantsTab = false;
    RCPtr<LRootWindow> mRootWindow;
    RCPtr<LStringTable> mStringTable;
    bool mNotFocusable = true;
    HotKeyBindings mHotKeys;
    String mText;
    RCPtr<LMenuDescriptor> mContextMenuDescriptor;
    String mToolTipText;
    bool mCreated = false;
    std::int32_t mIdleRequests = 0;
    RCPtrArray<LControl, 1, 0> mPendingClose;
    RCPtr<LMenuItemUpdater> mMenuItemUpdater;
    // The cursor shown over the control, and the window cursor it replaced.
    Platform::CursorHandle mCursor = nullptr;
    Platform::CursorHandle mPreviousCursor = nullptr;
    ChildControlList mChildren;
};

// The rectangle a layout gives a control: with a parent, in the parent's
// content coordinates and its frame (the other frame arguments are not read);
// without, in the frame given (parent rectangle, client size, pointer
// position). 0, or E_INVALIDARG for a null layout with a parent or a parent
// rectangle of positive size.
ZVRESULT ComputeControlRect(const RCPtr<LLayoutDescriptor>& layout, const RCPtr<LControl>& parent,
                            const RectT<double>& parentRect, const SizeT<double>& clientSize,
                            const PointT<double>& pointer, RectT<double>& rect);

} // namespace ZV
