#include "ZVFramework/Application/ApplicationServices.h"
#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ZV
{

namespace
{

// Sizes closer than this count as unchanged.
constexpr double kSizeTolerance = 2.220446049250313e-15;

using Layout = LLayoutDescriptor;

} // namespace

// Placement records

std::int32_t LControl::SetPlacement(int axis, const Layout::Placement& position, const Layout::SizeSpec& size)
{
    Layout& layout = GetWritableLayout();
    const bool docked = axis == 0 ? layout.XIsDocked : layout.YIsDocked;
    if (mParent && position.IsDocked != docked)
        mParent->mChildren.MarkChanged();
    layout.SetPlacement(axis, position, size);
    UpdatePlacement();
    Layout::Placement storedPosition;
    Layout::SizeSpec storedSize;
    if (Failed(layout.GetPlacement(axis, storedPosition, storedSize)))
        return S_FALSE;
    return Layout::SameRecord(storedPosition, position) && Layout::SameRecord(storedSize, size) ? S_OK : S_FALSE;
}

std::int32_t LControl::SetPlacementRecords(const Layout::Placement& xPosition, const Layout::SizeSpec& xSize,
                                           const Layout::Placement& yPosition, const Layout::SizeSpec& ySize)
{
    Layout& layout = GetWritableLayout();
    if (mParent && (xPosition.IsDocked != layout.XIsDocked || yPosition.IsDocked != layout.YIsDocked))
        mParent->mChildren.MarkChanged();
    layout.SetPlacement(0, xPosition, xSize);
    layout.SetPlacement(1, yPosition, ySize);
    UpdatePlacement();
    Layout::Placement storedX, storedY;
    Layout::SizeSpec storedXSize, storedYSize;
    layout.GetPlacement(0, storedX, storedXSize);
    layout.GetPlacement(1, storedY, storedYSize);
    const bool same = Layout::SameRecord(storedX, xPosition) && Layout::SameRecord(storedXSize, xSize) &&
                      Layout::SameRecord(storedY, yPosition) && Layout::SameRecord(storedYSize, ySize);
    return same ? S_OK : S_FALSE;
}

std::int32_t LControl::SetSizeLimits(int axis, const Layout::LimitSpec& minimum, const Layout::LimitSpec& maximum)
{
    Layout& layout = GetWritableLayout();
    layout.SetSizeLimits(axis, minimum, maximum);
    UpdatePlacement();
    Layout::LimitSpec storedMinimum, storedMaximum;
    if (Failed(layout.GetSizeLimits(axis, storedMinimum, storedMaximum)))
        return S_FALSE;
    return Layout::SameRecord(storedMinimum, minimum) && Layout::SameRecord(storedMaximum, maximum) ? S_OK
                                                                                                    : S_FALSE;
}

// The rectangle

std::int32_t LControl::SetRectangle(const RectT<double>& rect)
{
    if (rect.x == mRect.x && rect.y == mRect.y && rect.width == mRect.width && rect.height == mRect.height)
        return S_FALSE;
    const RCPtr<LControl> self = KeepAlive();
    BeginGeometryChange();
    const bool sizeChanged =
        !(std::abs(rect.width - mRect.width) < kSizeTolerance && std::abs(rect.height - mRect.height) < kSizeTolerance);
    const bool clip = GetLayout().ClipToParent;
    InvalidateArea(clip);
    mRect = rect;
    SizeLooks();
    if (sizeChanged && !mApplyingChildren)
    {
        mApplyingChildren = true;
        for (std::uint32_t i = 0; i < mChildren.GetCount(); ++i)
        {
            const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::StorageOrder);
            child->OnLayoutRequest();
        }
        mApplyingChildren = false;
    }
    if (mParent)
    {
        const RCPtr<LControl> parent = mParent;
        const ChildControlList& siblings = parent->mChildren;
        const std::int32_t index = siblings.IndexOf(this);
        for (std::uint32_t i = static_cast<std::uint32_t>(index) + 1; index >= 0 && i < siblings.GetCount(); ++i)
        {
            const RCPtr<LControl> sibling = siblings.GetAt(i, ChildControlList::StorageOrder);
            if (sibling->UpdatePlacement() != S_FALSE)
                break;
        }
        parent->OnRectangleChanged(self ? self : RCPtr<LControl>(this));
    }
    else if (mRootWindow)
    {
        mRootWindow->SetWindowSize(RoundToInt32(mRect.width), RoundToInt32(mRect.height));
    }
    if ((mRect.width <= 0 || mRect.height <= 0) && (mHasFocus || mContainsFocus) && mParent)
        mParent->SetFocus(true);
    InvalidateArea(clip);
    UpdateConditions();
    OnLookMetricsChanged();
    return S_OK;
}

void LControl::InvalidateArea(bool clip)
{
    Invalidate({0, 0, mRect.width, mRect.height}, clip);
    if (mOverlayCount > 0)
        InvalidateOverlays();
}

// Looks

ZVRESULT LControl::SetLookWeight(std::uint32_t index, float weight, bool exclusive)
{
    if (index >= mLookWeights.size())
        return E_INVALIDARG;
    bool changed = false;
    if (weight >= 0.0f && weight <= 1.0f)
    {
        changed = mLookWeights[index] != weight;
        mLookWeights[index] = weight;
    }
    for (std::uint32_t i = 0; exclusive && i < mLookWeights.size(); ++i)
        if (i != index && mLookWeights[i] != 0.0f)
        {
            mLookWeights[i] = 0.0f;
            changed = true;
        }
    if (changed)
        Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    return S_OK;
}

ZVRESULT LControl::SelectLook(std::int32_t index)
{
    if (index < 0)
        return E_INVALIDARG;
    return SetLookWeight(static_cast<std::uint32_t>(index), 1.0f, true);
}

ZVRESULT LControl::SetLookRegion(std::int32_t index, const RectRegion& region)
{
    const RCPtr<LLook>& look = GetLook(index);
    if (!look)
        return E_INVALIDARG;
    look->SetLookRegion(region);
    Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    return S_OK;
}

ZVRESULT LControl::SetLookRegionExcluding(std::int32_t index, std::int32_t excluded)
{
    const RCPtr<LLook>& look = GetLook(index);
    const RCPtr<LLook>& other = GetLook(excluded);
    if (!look || !other)
        return E_INVALIDARG;
    RectRegion region;
    region.AddRoundedRect({0, 0, mRect.width, mRect.height});
    region.Subtract(other->GetLookRegion());
    region.Normalize();
    look->SetLookRegion(region);
    Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    return S_OK;
}

void LControl::InvalidateLookRegion(std::int32_t index)
{
    if (const RCPtr<LLook>& look = GetLook(index))
        look->SetLookRegion(RectRegion());
}

void LControl::InvalidateLookRegions()
{
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
        if (const RCPtr<LLook>& look = mLooks.GetDataConst()[i])
            look->SetLookRegion(RectRegion());
}

ZVRESULT LControl::SetLookBitmap(const ConstRCPtr<LBitmap>& bitmap, std::int32_t resizeType, std::int32_t index,
                                 bool replacesClient)
{
    const RCPtr<LLook>& look = GetLook(index);
    if (!look)
        return E_FAIL;
    if (look->SetBitmap(bitmap, resizeType, replacesClient))
        return S_FALSE;
    if (index == GetActiveLookIndex())
        Invalidate({0, 0, mRect.width, mRect.height}, GetLayout().ClipToParent);
    return S_OK;
}

ZVRESULT LControl::SetLookVisualPart(const ConstRCPtr<LVisualPart>& part, std::int32_t index)
{
    const RCPtr<LLook>& look = GetLook(index);
    if (!look)
        return E_FAIL;
    if (!part)
        return E_INVALIDARG;
    look->SetTextForegroundPart(part);
    return S_OK;
}

// Cursor

void LControl::SetCursor(Platform::CursorHandle cursor)
{
    if (cursor == mCursor)
        return;
    const bool hadCursor = mCursor != nullptr;
    mCursor = cursor;
    if (!mHover)
        return;
    if (hadCursor)
        ApplyCursor();
    else
        mPreviousCursor = ApplyCursor();
}

Platform::CursorHandle LControl::ApplyCursor()
{
    const RCPtr<LRootWindow>& window = GetRootWindow();
    if (!window)
        return nullptr;
    return window->SetCursor(mCursor ? mCursor : GetNamedCursor(u"UI_CURSOR_ARROW"));
}

// Renaming

ZVRESULT LControl::ChildControlList::RenameChild(const RCPtr<LControl>& child, const String& name)
{
    if (child && child->mName == name)
        return S_FALSE;
    std::int32_t position = -1;
    for (std::uint32_t i = GetCount(); i-- > 0;)
    {
        const RCPtr<LControl>& sibling = mStorage.GetDataConst()[i];
        if (sibling->mName == name)
            return E_FAIL;
        if (sibling == child)
            position = static_cast<std::int32_t>(i);
    }
    if (position < 0)
        return E_INVALIDARG;
    const String former = child->mName;
    child->mName = name;
    for (std::uint32_t i = static_cast<std::uint32_t>(position) + 1; i < GetCount(); ++i)
    {
        const RCPtr<LLayoutDescriptor>& layout = mStorage.GetDataConst()[i]->mLayoutDescriptor;
        if (!layout)
            continue;
        for (String* reference : {&layout->XPosition.ToControlName, &layout->XSize.ToControlName,
                                  &layout->YPosition.ToControlName, &layout->YSize.ToControlName})
            if (*reference == former)
                *reference = name;
    }
    return S_OK;
}

// Sibling keys and menus

ZVRESULT LControl::OrderSiblingKeyClients(const RCPtr<LKeyParam>& param,
                                          const RCPtrArray<LNotificationClient, 1, 0>& clients,
                                          ArrayBuffer<std::int32_t>& order)
{
    struct Entry
    {
        std::int32_t Client;
        std::int32_t Position;
        bool Focusable;
    };
    order.SetCount(0);
    std::int32_t counter = std::numeric_limits<std::int32_t>::min();
    auto focusPosition = [this](const LControl* control)
    {
        for (std::uint32_t i = mChildren.GetCount(); i-- > 0;)
            if (mChildren.GetAt(i, ChildControlList::FocusOrder).Get() == control)
                return static_cast<std::int32_t>(i);
        return -1;
    };
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < clients.GetCount(); ++i)
    {
        const auto* control = dynamic_cast<const LControl*>(clients.GetDataConst()[i].Get());
        const bool child = control && control->mParent.Get() == this;
        entries.push_back({static_cast<std::int32_t>(i), child ? focusPosition(control) : counter++,
                           control && !control->mNotFocusable});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Position < b.Position; });
    const auto first = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.Focusable; });
    auto append = [&order](auto from, auto to)
    {
        for (auto it = from; it != to; ++it)
            order.Add(it->Client);
    };
    append(entries.begin(), first);
    const LControl* sender =
        param && param->GetRoute().GetCount() != 0 ? param->GetRoute().GetAtConst(param->GetRoute().GetCount() - 1)->Get()
                                                   : nullptr;
    const std::int32_t senderPosition = sender && sender->mParent.Get() == this ? focusPosition(sender) : -1;
    const auto after =
        std::find_if(first, entries.end(), [senderPosition](const Entry& e) { return e.Position > senderPosition; });
    append(after, entries.end());
    append(first, after);
    return S_OK;
}

std::int32_t LControl::QueryMenuItemState(const RCPtr<LMenuDescriptor>&, std::int32_t, const String&,
                                          LMenuItemDescriptor&)
{
    return S_FALSE;
}

} // namespace ZV
