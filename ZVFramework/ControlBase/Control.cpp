#include "ZVFramework/ControlBase/Control.h"

#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/ControlFactory.h"
#include "ZVFramework/ControlBase/ControlGeometry.h"
#include "ZVFramework/Utilities/Debug/DebugStreams.h"
#include "ZVFramework/Utilities/Storage/ArrayUtils.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace ZV
{

namespace
{

constexpr const char* kSourcePath = "ControlBase\\Control";
constexpr double kUnbounded = 4503599627370496.0; // 2^52

const RCPtr<LControl>& NoControl()
{
    return ConstRCPtrArray<LControl, 1, 0>::GetNull();
}

std::int32_t NegateSaturating(std::int32_t value)
{
    return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                             : -value;
}

} // namespace

// The child list

std::int32_t LControl::ChildControlList::IndexOf(const LControl* child) const
{
    for (std::uint32_t i = GetCount(); i-- > 0;)
        if (mStorage.GetDataConst()[i].Get() == child)
            return static_cast<std::int32_t>(i);
    return -1;
}

ZVRESULT LControl::ChildControlList::Add(const RCPtr<LControl>& child)
{
    if (!child)
        return E_INVALIDARG;
    return Append(*child);
}

// Takes no reference before the name is accepted, so a refused control under
// construction is never released here.
ZVRESULT LControl::ChildControlList::Append(LControl& child)
{
    for (std::uint32_t i = GetCount(); i-- > 0;)
        if (mStorage.GetDataConst()[i]->mName == child.mName)
            return E_FAIL;
    for (std::int32_t k = 0; k < child.mOverlayCount; ++k)
        mOwner.IncrementOverlayCounts();
    if (child.mLayoutDescriptor && !child.mLayoutDescriptor->ClipToParent)
        mOwner.IncrementOverlayCounts();
    child.mParent = RCPtr<LControl>(&mOwner);
    mOwner.AdjustBackReferenceCount(1);
    mStorage.Add(RCPtr<LControl>(&child));
    MarkChanged();
    return S_OK;
}

std::int32_t LControl::ChildControlList::Remove(const RCPtr<LControl>& child)
{
    const std::int32_t index = IndexOf(child.Get());
    if (index < 0)
        return -1;
    LControl& removed = *child;
    for (std::int32_t k = 0; k < removed.mOverlayCount; ++k)
        mOwner.DecrementOverlayCounts();
    if (removed.mLayoutDescriptor && !removed.mLayoutDescriptor->ClipToParent)
        mOwner.DecrementOverlayCounts();
    mOwner.AdjustBackReferenceCount(-1);
    removed.mParent = nullptr;
    RCPtr<LControl> kept;
    mStorage.RemoveItem(static_cast<std::uint32_t>(index), kept);
    MarkChanged();
    mOwner.OnChildRemoved(kept, static_cast<std::uint32_t>(index));
    return 0;
}

std::int32_t LControl::ChildControlList::RemoveAll()
{
    if (GetCount() == 0)
        return 1;
    while (GetCount() != 0)
    {
        const RCPtr<LControl> last = mStorage.GetDataConst()[GetCount() - 1];
        Remove(last);
    }
    return 0;
}

const RCPtr<LControl>& LControl::ChildControlList::GetAt(std::uint32_t index, std::int32_t order)
{
    return Lookup(index, order, false);
}

const RCPtr<LControl>& LControl::ChildControlList::GetAt(std::uint32_t index, std::int32_t order) const
{
    return Lookup(index, order, true);
}

const RCPtr<LControl>& LControl::ChildControlList::Lookup(std::uint32_t index, std::int32_t order,
                                                          bool constant) const
{
    if (index >= GetCount())
        Raise<std::runtime_error>(
            {"ZV::LControl::ChildControlList::GetAt", kSourcePath, constant ? 3355 : 3327});
    if (order != StorageOrder)
        SortIfChanged();
    const RCPtr<LControl>* children = mStorage.GetDataConst();
    switch (order)
    {
    case StorageOrder:
        return children[index];
    case DrawOrder:
        return children[mDrawIndex.GetDataConst()[index]];
    case FocusOrder:
        return children[mFocusIndex.GetDataConst()[index]];
    default:
        Raise<std::runtime_error>(
            {"ZV::LControl::ChildControlList::GetAt", kSourcePath, constant ? 3375 : 3347});
    }
}

void LControl::ChildControlList::SortIfChanged() const
{
    if (mSortedAt == mChangeCounter)
        return;
    const RCPtr<LControl>* children = mStorage.GetDataConst();
    auto layout = [children](std::uint32_t i) -> const LLayoutDescriptor&
    { return children[i]->GetLayout(); };
    const IIterable<RCPtr<LControl>>& source = mStorage;
    ArrayUtils::SortIndecies<RCPtr<LControl>>(mFocusIndex, source, 0, GetCount(),
                                              [&](std::uint32_t a, std::uint32_t b)
                                              {
                                                  const std::int32_t tabA = layout(a).TabStop;
                                                  const std::int32_t tabB = layout(b).TabStop;
                                                  return tabA != tabB ? tabA < tabB : a < b;
                                              });
    ArrayUtils::SortIndecies<RCPtr<LControl>>(mDrawIndex, source, 0, GetCount(),
                                              [&](std::uint32_t a, std::uint32_t b)
                                              {
                                                  const LLayoutDescriptor& first = layout(a);
                                                  const LLayoutDescriptor& second = layout(b);
                                                  if (first.ClipToParent != second.ClipToParent)
                                                      return first.ClipToParent;
                                                  if (DockedAxes(first) != DockedAxes(second))
                                                      return DockedAxes(first) < DockedAxes(second);
                                                  if (first.ZOrder != second.ZOrder)
                                                      return first.ZOrder < second.ZOrder;
                                                  return a < b;
                                              });
    mSortedAt = mChangeCounter;
}

// Construction and the tree

LControl::LControl(const RCPtr<LControl>& parent, const String& name)
    : mName(name), mConditionsParam(LConditionsParam::Create(0, 0, PointT<double>{})), mChildren(*this)
{
    if (parent)
        AttachTo(parent);
    const IApplicationServices* application = GetApplicationServices();
    if (application && application->GetControlFactory())
        application->GetControlFactory()->GetControlStringTable(mStringTable, parent, name);
}

LControl::~LControl() = default;

void LControl::AttachTo(const RCPtr<LControl>& parent)
{
    parent->ClosePendingChildren();
    if (parent->mChildren.Append(*this) == E_FAIL)
        DebugStreams::GetNarrowStream()
            << "LControl: \"" << parent->mName.ToNarrow().GetString() << "\" already has a child named \""
            << mName.ToNarrow().GetString() << "\"; the new control stays without a parent" << std::endl;
}

Platform::CursorHandle GetNamedCursor(const String& name)
{
    IApplicationServices* application = GetApplicationServices();
    return application ? application->GetCursor(name) : nullptr;
}

RCPtr<LControl> LControl::KeepAlive()
{
    return GetReferenceCount() > 0 ? RCPtr<LControl>(this) : RCPtr<LControl>();
}

const LLayoutDescriptor& LControl::GetLayout() const
{
    static const RCPtr<LLayoutDescriptor> defaults = LLayoutDescriptor::Create();
    return mLayoutDescriptor ? *mLayoutDescriptor : *defaults;
}

LLayoutDescriptor& LControl::GetWritableLayout()
{
    if (!mLayoutDescriptor)
        mLayoutDescriptor = LLayoutDescriptor::Create();
    return *mLayoutDescriptor;
}

const RCPtr<LRootWindow>& LControl::GetRootWindow() const
{
    const LControl* top = this;
    while (top->mParent)
        top = top->mParent.Get();
    return top->mRootWindow;
}

RCPtr<LControl> LControl::GetTopLevelControl()
{
    LControl* top = this;
    while (top->mParent)
        top = top->mParent.Get();
    return RCPtr<LControl>(top);
}

const RCPtr<LControl>& LControl::FindChild(const String& name) const
{
    for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl>& child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        if (child->mName == name)
            return child;
    }
    return NoControl();
}

std::uint32_t LControl::CollectDescendants(RCPtrArray<LControl, 1, 0>& descendants) const
{
    for (std::uint32_t i = 0; i < mChildren.GetCount(); ++i)
    {
        const RCPtr<LControl>& child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        descendants.Add(child);
        child->CollectDescendants(descendants);
    }
    return descendants.GetCount();
}

bool LControl::IsVisible(bool includeAncestors) const
{
    for (const LControl* control = this; control;
         control = includeAncestors ? control->mParent.Get() : nullptr)
        if (!control->GetLayout().IsVisible || !(control->mRect.width > 0) || !(control->mRect.height > 0))
            return false;
    return true;
}

bool LControl::IsEnabled(bool withAncestors) const
{
    for (const LControl* control = this; control; control = withAncestors ? control->mParent.Get() : nullptr)
        if (!control->GetLayout().IsEnabled)
            return false;
    return true;
}

std::int32_t LControl::SetParent(const RCPtr<LControl>& parent)
{
    if (parent == mParent)
        return 1;
    const RCPtr<LControl> self = KeepAlive();
    if (mParent)
    {
        Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
        const RCPtr<LControl> former = mParent;
        former->mChildren.Remove(self);
    }
    else
    {
        mRootWindow = nullptr;
    }
    if (parent)
        AttachTo(parent);
    return 0;
}

ZVRESULT LControl::SetRootWindow(const RCPtr<LRootWindow>& rootWindow)
{
    if (mParent)
        return E_FAIL;
    mRootWindow = rootWindow;
    if (!rootWindow)
        return S_OK;
    const RCPtr<LControl>& rootControl = rootWindow->GetRootControl();
    if (rootControl && rootControl.Get() != this)
        rootControl->SetText(mText);
    if (IWindowOSServices* services = rootWindow->GetWindowServices())
        services->SetTitle(mText);
    OnRootWindowAttached();
    return S_OK;
}

void LControl::IncrementOverlayCounts()
{
    for (LControl* control = this; control; control = control->mParent.Get())
        ++control->mOverlayCount;
}

void LControl::DecrementOverlayCounts()
{
    for (LControl* control = this; control; control = control->mParent.Get())
        --control->mOverlayCount;
}

String LControl::LookupString(const String& key)
{
    RCPtr<LStringTable> table;
    String text;
    if (GetStringTable(table))
        table->GetString(key, text);
    return text;
}

ZVRESULT LControl::SendNotification(const char16_t* name, const RCPtr<LRefCountedObject>& payload)
{
    return Distribute(LNotification::Create(name, payload));
}

const RCPtr<LMenuItemUpdater>& LControl::GetMenuItemUpdater()
{
    if (!mMenuItemUpdater)
    {
        mMenuItemUpdater = RCPtr<LMenuItemUpdater>(new LMenuItemUpdater(*this));
        AdjustBackReferenceCount(1);
    }
    return mMenuItemUpdater;
}

// Notifications and lifetime

int LControl::ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                                  const RCPtr<LNotification>& notification)
{
    if (!mHandler || !mCreated)
        return 0;
    return mHandler->Dispatch(sender, notification);
}

int LControl::UnregisterNotification(const RCPtr<LNotificationDistributor>& distributor, NotificationID id)
{
    if (mHandler)
        mHandler->UnregisterHandler(distributor.Get(), id);
    return LNotificationClient::UnregisterNotification(distributor, id);
}

ZVRESULT LControl::ReleaseBackReferences()
{
    UnregisterAllClients();
    if (mMenuItemUpdater)
    {
        const RCPtr<LMenuItemUpdater> updater = std::move(mMenuItemUpdater);
        AdjustBackReferenceCount(-1);
        updater->mControl = nullptr;
    }
    mChildren.RemoveAll();
    UnregisterAll();
    return LRefCountedObject::ReleaseBackReferences();
}

void LControl::OnRootWindowAttached()
{
    if (mIdleRequests > 0)
        RegisterIdle();
    for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
    {
        const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::StorageOrder);
        child->OnRootWindowAttached();
    }
}

// Values, visibility and conditions

double LControl::SetValue(double value)
{
    // Written so that NaN becomes 0 as well.
    if (!(value >= 0.0))
        value = 0.0;
    else if (value > 1.0)
        value = 1.0;
    if (value == mValue)
        return mValue;
    const RCPtr<LControl> self = KeepAlive();
    mValue = value;
    OnValueChanged();
    SendNotification(u"NID_VALUE_CHANGE", LValueParam::Create(mValue, NormalizedToValue(mValue)));
    return mValue;
}

ZVRESULT LControl::SetValueRange(double minimum, double maximum, std::int32_t scaleType)
{
    const bool valid = scaleType == 0 || (scaleType == 1 && minimum > 0 && maximum > 0);
    if (!valid)
        return E_INVALIDARG;
    mMinimum = minimum;
    mMaximum = maximum;
    mScaleType = scaleType;
    return S_OK;
}

bool LControl::SetVisible(bool visible)
{
    LLayoutDescriptor& layout = GetWritableLayout();
    if (layout.IsVisible == visible)
        return IsVisible(true);
    const RCPtr<LControl> self = KeepAlive();
    if (!visible)
        Invalidate({0, 0, mRect.width, mRect.height}, layout.ClipToParent);
    layout.IsVisible = visible;
    if (visible)
    {
        if ((CanTakeFocus() || IsFocusable()) && mParent && mParent->mHasFocus)
            SetFocus(true);
        Invalidate({0, 0, mRect.width, mRect.height}, layout.ClipToParent);
    }
    else if ((mHasFocus || mContainsFocus) && mParent)
    {
        mParent->SetFocus(true);
    }
    UpdateConditions();
    return IsVisible(true);
}

void LControl::SetNotFocusable(bool notFocusable)
{
    LLayoutDescriptor& layout = GetWritableLayout();
    const bool consistent = mNotFocusable == (layout.TabStop < 0);
    if (notFocusable == mNotFocusable && consistent)
        return;
    mNotFocusable = notFocusable;
    if ((layout.TabStop < 0) != notFocusable)
        layout.TabStop = layout.TabStop == 0 ? -1 : NegateSaturating(layout.TabStop);
    if (mParent)
        mParent->mChildren.MarkChanged();
    if ((CanTakeFocus() || IsFocusable()) && mParent && mParent->mHasFocus)
        SetFocus(true);
    else if (notFocusable && mHasFocus && mParent)
        mParent->SetFocus(true);
}

ZVRESULT LControl::Close()
{
    const RCPtr<LControl> self = KeepAlive();
    SetVisible(false);
    SetClipToParent(true);
    if (mCapture)
        OnCaptureLost();
    ForgetFlings();
    while (mIdleRequests > 0)
        StopIdle();
    if (mParent)
        return SetParent(nullptr);
    return SetRootWindow(nullptr);
}

std::uint32_t LControl::ComputeConditions() const
{
    const struct
    {
        bool source;
        std::uint32_t bit;
    } sources[] = {
        {mHasFocus, Condition::HasFocus},
        {mContainsFocus, Condition::ContainsFocus},
        {mHover, Condition::Hover},
        {mCapture, Condition::Capture},
        {mLeftPressed, Condition::LeftPressed},
        {mMiddlePressed, Condition::MiddlePressed},
        {mRightPressed, Condition::RightPressed},
        {mLeftDrag, Condition::LeftDrag},
        {mMiddleDrag, Condition::MiddleDrag},
        {mRightDrag, Condition::RightDrag},
        {GetLayout().IsEnabled && (!mParent || mParent->IsEnabled(true)), Condition::Enabled},
        {IsVisible(true), Condition::Visible},
        {mHover || mChildHover, Condition::HoverOrChildHover},
    };
    std::uint32_t bits = 0;
    for (const auto& entry : sources)
        if (entry.source)
            bits |= entry.bit;
    return bits;
}

void LControl::UpdateConditions()
{
    const std::uint32_t after = ComputeConditions();
    const std::uint32_t before = mConditionsParam->GetNewConditions();
    if (after == before)
        return;
    const RCPtr<LControl> self = KeepAlive();
    mConditionsParam->Update(before, after, mPressPoint);
    if (mDragMode != 0 && (before & Condition::LeftDrag) && !(after & Condition::LeftDrag))
        OnDragEnd();
    OnConditionsChanged(mConditionsParam);
    AnnounceConditions(before, after);
    // Read again: subclasses choose the mode when they see the drag begin.
    if (mDragMode != 0 && !(before & Condition::LeftDrag) && (after & Condition::LeftDrag))
        CaptureDragOrigin();
    if ((before ^ after) & (Condition::Enabled | Condition::Visible))
        for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
        {
            const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::StorageOrder);
            child->UpdateConditions();
        }
}

void LControl::AnnounceConditions(std::uint32_t before, std::uint32_t after)
{
    static constexpr struct
    {
        std::uint32_t bits;
        const char16_t* name;
    } groups[] = {
        {Condition::HasFocus, u"NID_HAS_FOCUS_CONDITION_CHANGE"},
        {Condition::ContainsFocus, u"NID_CONTAINS_FOCUS_CONDITION_CHANGE"},
        {Condition::HoverOrChildHover, u"NID_HOVER_CONDITION_CHANGE"},
        {Condition::Capture, u"NID_CAPTURE_CONDITION_CHANGE"},
        {Condition::LeftPressed | Condition::LeftDrag, u"NID_LEFT_DRAG_CONDITION_CHANGE"},
        {Condition::MiddlePressed | Condition::MiddleDrag, u"NID_MIDDLE_DRAG_CONDITION_CHANGE"},
        {Condition::RightPressed | Condition::RightDrag, u"NID_RIGHT_DRAG_CONDITION_CHANGE"},
        {Condition::Enabled, u"NID_ENABLED_CONDITION_CHANGE"},
        {Condition::Visible, u"NID_VISIBLITY_CONDITION_CHANGE"},
    };
    SendNotification(u"NID_CONDITION_CHANGE", mConditionsParam);
    for (const auto& group : groups)
        if ((before ^ after) & group.bits)
            SendNotification(group.name, mConditionsParam);
}

void LControl::SetChildHover(bool childHover)
{
    if (mChildHover == childHover)
        return;
    mChildHover = childHover;
    UpdateConditions();
}

ZVRESULT LControl::SetDragThreshold(std::int32_t pixels)
{
    if (pixels < 0)
        return E_INVALIDARG;
    mDragThreshold = pixels;
    return S_OK;
}

void LControl::ChangeClipToParent(bool clip)
{
    if (GetLayout().ClipToParent == clip)
        return;
    GetWritableLayout().ClipToParent = clip;
    if (!mParent)
        return;
    if (clip)
        mParent->DecrementOverlayCounts();
    else
        mParent->IncrementOverlayCounts();
    mParent->mChildren.MarkChanged();
}

// The slots

void LControl::OnValueChanged() {}

RCPtr<LStringTable>& LControl::GetStringTable(RCPtr<LStringTable>& table)
{
    table = mStringTable;
    return table;
}

bool LControl::IsEditTarget()
{
    return false;
}

bool LControl::TakesTypedText() const
{
    return false;
}

RCPtr<LControl> LControl::GetEditTarget()
{
    if (IsEditTarget())
        return RCPtr<LControl>(this);
    return mParent ? mParent->GetEditTarget() : RCPtr<LControl>();
}

bool LControl::CanPerformEdit(std::int32_t)
{
    return false;
}

ZVRESULT LControl::PerformEdit(std::int32_t)
{
    Raise<std::logic_error>("LControl::PerformEdit must be overridden",
                            {"ZV::LControl::PerformEdit", "ControlBase/Control", 591});
}

ZVRESULT LControl::SetDragMode(std::int32_t mode, std::int32_t flags)
{
    mDragMode = mode;
    mDragFlags = flags;
    return S_OK;
}

void LControl::OnDragStep(const RCPtr<LPointWithModifiersParam>&) {}

bool LControl::AcceptsDrop(const RCPtr<LControl>&)
{
    return false;
}

std::int32_t LControl::GetDropScrollFlags(const RCPtr<LControl>&)
{
    return 0;
}

RectT<double>& LControl::GetScrollRange(RectT<double>& range, const RCPtr<LControl>&)
{
    range = {0, 0, kUnbounded, kUnbounded};
    return range;
}

void LControl::ConstrainDragBounds(RectT<double>&) {}

void LControl::OnDragEnter(const RCPtr<LControl>&) {}

void LControl::OnDragOver(const RCPtr<LControl>&, const PointT<double>&) {}

void LControl::OnDragLeave(const RCPtr<LControl>&) {}

ZVRESULT LControl::OnDrop(const RCPtr<LControl>&)
{
    return E_FAIL;
}

void LControl::OnConditionsChanged(const RCPtr<LConditionsParam>&) {}

void LControl::OnChildRemoved(const RCPtr<LControl>&, std::uint32_t) {}

const RCPtr<LMenuDescriptor>& LControl::GetContextMenuDescriptor()
{
    return mContextMenuDescriptor;
}

void LControl::PrepareContextMenu(const RCPtr<LControl>&) {}

ZVRESULT LControl::OnDescriptorReapplied()
{
    return S_OK;
}

void LControl::OnFontChanged() {}

void LControl::OnIdle() {}

ZVRESULT LControl::DrawContent(const RCPtr<LRenderer>&)
{
    return S_OK;
}

ZVRESULT LControl::DrawOverlay(const RCPtr<LRenderer>&)
{
    return S_OK;
}

ZVRESULT LControl::PostInitialize()
{
    return S_OK;
}

String LControl::GetToolTipText()
{
    return mToolTipText;
}

} // namespace ZV
