// LControl: looks, drawing and hit testing.

#include "ZVFramework/ControlBase/Control.h"
#include "ZVFramework/ControlBase/ControlGeometry.h"
#include "ZVFramework/ControlBase/RenderOpacity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZV
{

namespace
{

constexpr std::int32_t kNoZOrder = std::numeric_limits<std::int32_t>::min();
constexpr double kMaxOrigin = 4503599627370496.0; // 2^52

bool Contains(const RectT<double>& rect, const PointT<double>& point)
{
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y &&
           point.y < rect.y + rect.height;
}

bool OverlapsStrictly(const RectT<double>& a, const RectT<double>& b)
{
    return a.x < b.x + b.width && a.y < b.y + b.height && b.x < a.x + a.width && b.y < a.y + a.height;
}

PointT<double> RoundedOrigin(const PointT<double>& origin)
{
    return {std::clamp(std::round(origin.x), -kMaxOrigin, kMaxOrigin),
            std::clamp(std::round(origin.y), -kMaxOrigin, kMaxOrigin)};
}

bool Contains(const RCPtrArray<LControl, 1, 0>& controls, const LControl* control)
{
    for (std::uint32_t i = 0; i < controls.GetCount(); ++i)
        if (controls.GetDataConst()[i].Get() == control)
            return true;
    return false;
}

void MarkHitTestExcluded(const RCPtrArray<LControl, 1, 0>& controls, const RCPtr<LControl>& dragged,
                         bool excluded)
{
    if (dragged)
        dragged->SetHitTestExcluded(excluded);
    for (std::uint32_t i = 0; i < controls.GetCount(); ++i)
        controls.GetDataConst()[i]->SetHitTestExcluded(excluded);
}

} // namespace

// Looks

const RCPtr<LLook>& LControl::GetLook(std::int32_t index) const
{
    static const RCPtr<LLook> none;
    const RCPtr<LLook>* looks = mLooks.GetDataConst();
    if (index >= 0 && static_cast<std::uint32_t>(index) < mLooks.GetCount())
        return looks[index];
    const std::int32_t active = GetActiveLookIndex();
    if (active >= 0)
        return looks[active];
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
        if (looks[i])
            return looks[i];
    return none;
}

std::int32_t LControl::GetActiveLookIndex() const
{
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
        if (mLooks.GetDataConst()[i] && IsLookActive(i))
            return static_cast<std::int32_t>(i);
    return -1;
}

RectT<double> LControl::GetLookClientRect(std::int32_t index) const
{
    const RCPtr<LLook>& look = GetLook(index);
    if (!look)
        return {0, 0, mRect.width, mRect.height};
    const RectT<std::int32_t>& client = look->GetClientRect();
    return {static_cast<double>(client.x), static_cast<double>(client.y), static_cast<double>(client.width),
            static_cast<double>(client.height)};
}

void LControl::SizeLooks()
{
    const SizeT<std::int32_t> size{RoundToInt32(mRect.width), RoundToInt32(mRect.height)};
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
        if (const RCPtr<LLook>& look = mLooks.GetDataConst()[i])
            look->SetSize(size);
}

std::int32_t LControl::AddLook(const RCPtr<LLook>& look)
{
    if (look)
    {
        look->SetSize({RoundToInt32(mRect.width), RoundToInt32(mRect.height)});
        look->SetText(mText);
        if (mFont)
            look->SetFont(mFont);
    }
    mLooks.Add(look);
    mLookWeights.push_back(0.0f);
    return static_cast<std::int32_t>(mLooks.GetCount()) - 1;
}

// Geometry shared by drawing and hit testing

PointT<double> LControl::GetWindowOrigin() const
{
    PointT<double> origin{mRect.x, mRect.y};
    for (const LControl* ancestor = mParent.Get(); ancestor; ancestor = ancestor->mParent.Get())
    {
        const RectT<double> client = ancestor->GetLookClientRect(-1);
        origin.x += client.x - ancestor->mScrollOffset.x + ancestor->mRect.x;
        origin.y += client.y - ancestor->mScrollOffset.y + ancestor->mRect.y;
    }
    return origin;
}

std::int32_t LControl::GetEffectiveZOrder() const
{
    std::int32_t z = kNoZOrder;
    for (const LControl* control = this; control; control = control->mParent.Get())
        if (!control->GetLayout().ClipToParent)
            z = std::max(z, control->GetLayout().ZOrder);
    return z;
}

void LControl::MapPointFromControl(const LControl& other, PointT<double>& point) const
{
    const PointT<double> from = RoundedOrigin(other.GetWindowOrigin());
    const PointT<double> to = RoundedOrigin(GetWindowOrigin());
    point.x += from.x - to.x;
    point.y += from.y - to.y;
}

// Drawing

ZVRESULT LControl::Draw(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion,
                        RCPtrArray<LControl, 1, 0>& overlays, bool overlayPass)
{
    if (GetLayout().ClipToParent == overlayPass)
        return E_INVALIDARG;
    const RenderState* state = renderer ? renderer->GetCurrentState() : nullptr;
    if (!IsVisible(false) || !state)
        return S_OK;
    const RCPtr<LControl> self = KeepAlive();
    RectT<double> visible = mRect;
    if (!overlayPass)
        RectT<double>::Intersect(visible, visible, state->clip);
    if (!(visible.width > kEmptyExtent) || !(visible.height > kEmptyExtent))
    {
        CollectCulledOverlays(overlays);
        return S_OK;
    }
    const CAutoClip controlClip(*renderer, RoundedRect(mRect), visible, nullptr);
    MultiplyRenderOpacity(*renderer, mOpacity);
    if (!dirtyRegion.Intersects({0, 0, mRect.width, mRect.height}, renderer->GetCurrentState()->origin))
    {
        CollectCulledOverlays(overlays);
        return S_OK;
    }
    ForEachActiveLook(*renderer, [&](std::uint32_t, const RCPtr<LLook>& look)
                      { look->DrawClient(*renderer, dirtyRegion); });
    ForEachActiveLook(*renderer,
                      [&](std::uint32_t, const RCPtr<LLook>& look) { look->Draw(*renderer, dirtyRegion); });
    DrawPerDirtyPiece(renderer, dirtyRegion, false);
    const PointT<double> textOffset = mLooksFollowScroll ? mScrollOffset : PointT<double>{};
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
    {
        if (!IsLookActive(i))
            continue;
        const CAutoClip lookState(*renderer);
        MultiplyRenderOpacity(*renderer, mLookWeights[i]);
        if (const RCPtr<LLook>& look = mLooks.GetDataConst()[i])
            look->DrawLabelText(*renderer, dirtyRegion, textOffset);
        if (mChildren.GetCount() != 0)
            DrawChildren(renderer, dirtyRegion, static_cast<std::int32_t>(i), overlays);
    }
    DrawPerDirtyPiece(renderer, dirtyRegion, true);
    for (std::uint32_t i = 0; i < mChildren.GetCount(); ++i)
    {
        const RCPtr<LControl>& child = mChildren.GetAt(i, ChildControlList::DrawOrder);
        if (child->IsVisible(false) && !child->GetLayout().ClipToParent)
            overlays.Add(child);
    }
    return S_OK;
}

template <class DrawLook>
void LControl::ForEachActiveLook(LRenderer& renderer, DrawLook draw)
{
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
    {
        const RCPtr<LLook>& look = mLooks.GetDataConst()[i];
        if (!look || !IsLookActive(i))
            continue;
        const CAutoClip lookState(renderer);
        MultiplyRenderOpacity(renderer, mLookWeights[i]);
        draw(i, look);
    }
}

void LControl::CollectCulledOverlays(RCPtrArray<LControl, 1, 0>& overlays)
{
    // The overlays found here are drawn in the overlay pass, which collects
    // their own overlays: the walk stops at each one it appends.
    if (mOverlayCount > 0)
        CollectFloatingControls(overlays, true, false, true);
}

void LControl::DrawPerDirtyPiece(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion,
                                 bool overlayHook)
{
    for (const RegionPiece* piece = dirtyRegion.GetFirstPiece(); piece; piece = piece->next)
    {
        const RenderState& state = *renderer->GetCurrentState();
        RectT<double> local{piece->rect.left - state.origin.x, piece->rect.top - state.origin.y,
                            static_cast<double>(piece->rect.right) - piece->rect.left,
                            static_cast<double>(piece->rect.bottom) - piece->rect.top};
        if (!RectT<double>::Intersect(local, local, state.clip))
            continue;
        const CAutoClip pieceClip(*renderer, {0, 0, mRect.width, mRect.height}, local, nullptr);
        if (overlayHook)
            DrawOverlay(renderer);
        else
            DrawContent(renderer);
    }
}

void LControl::DrawChildren(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion,
                            std::int32_t lookIndex, RCPtrArray<LControl, 1, 0>& overlays)
{
    const std::uint32_t count = mChildren.GetCount();
    if (count == 0)
        return;
    PushClip clip;
    MakeChildClip(true, lookIndex, clip);
    std::uint32_t index = 0;
    DrawChildRun(renderer, dirtyRegion, overlays, clip, index, 0);
    DrawChildRun(renderer, dirtyRegion, overlays, clip, index, 1);
    if (index == count)
        return;
    MakeChildClip(false, lookIndex, clip);
    const CAutoClip translation(*renderer, clip);
    for (; index < count; ++index)
    {
        // A control keeps itself alive while it draws.
        LControl& child = *mChildren.GetAt(index, ChildControlList::DrawOrder);
        const LLayoutDescriptor& layout = child.GetLayout();
        if (!layout.ClipToParent || DockedAxes(layout) != 2)
            break;
        child.Draw(renderer, dirtyRegion, overlays, false);
    }
}

void LControl::DrawChildRun(const RCPtr<LRenderer>& renderer, const RectRegion& dirtyRegion,
                            RCPtrArray<LControl, 1, 0>& overlays, const PushClip& clip, std::uint32_t& index,
                            std::int32_t dockedAxes)
{
    const std::uint32_t first = index;
    while (index < mChildren.GetCount())
    {
        const LLayoutDescriptor& layout = mChildren.GetAt(index, ChildControlList::DrawOrder)->GetLayout();
        if (!layout.ClipToParent || DockedAxes(layout) != dockedAxes)
            break;
        ++index;
    }
    if (first == index)
        return;
    const RectT<double>& current = renderer->GetCurrentState()->clip;
    const bool drawn = clip.clipRect.width > kEmptyExtent && clip.clipRect.height > kEmptyExtent &&
                       OverlapsStrictly(clip.clipRect, current);
    if (!drawn)
    {
        for (std::uint32_t i = first; i < index; ++i)
            mChildren.GetAt(i, ChildControlList::DrawOrder)->CollectCulledOverlays(overlays);
        return;
    }
    const CAutoClip childClip(*renderer, clip);
    // A control keeps itself alive while it draws.
    for (std::uint32_t i = first; i < index; ++i)
        mChildren.GetAt(i, ChildControlList::DrawOrder)->Draw(renderer, dirtyRegion, overlays, false);
}

void LControl::MakeChildClip(bool clipToClient, std::int32_t lookIndex, PushClip& push) const
{
    const RectT<double> client = RoundedRect(GetLookClientRect(lookIndex));
    const PointT<double> origin{client.x - mScrollOffset.x, client.y - mScrollOffset.y};
    push = PushClip();
    if (clipToClient)
    {
        push.flavour = PushClip::kPushClip;
        push.rect = {origin.x, origin.y, client.width + mScrollOffset.x, client.height + mScrollOffset.y};
        push.clipRect = client;
        push.intersect = true;
    }
    else
    {
        push.flavour = PushClip::kPushTranslation;
        push.offset = origin;
    }
}

std::int32_t LControl::CollectFloatingControls(RCPtrArray<LControl, 1, 0>& overlays, bool stopAtHidden,
                                               bool includeSelf, bool stopAtOverlays)
{
    const std::uint32_t before = overlays.GetCount();
    const bool hidden = !IsVisible(false);
    if (stopAtHidden && hidden)
        return 0;
    if (!GetLayout().ClipToParent && includeSelf)
    {
        overlays.Add(RCPtr<LControl>(this));
        if (stopAtOverlays)
            return 1;
    }
    for (std::uint32_t i = 0; i < mChildren.GetCount(); ++i)
    {
        const RCPtr<LControl> child = mChildren.GetAt(i, ChildControlList::DrawOrder);
        child->CollectFloatingControls(overlays, stopAtHidden, true, stopAtOverlays);
    }
    return static_cast<std::int32_t>(overlays.GetCount() - before);
}

// Hit testing

RCPtr<LControl>& LControl::FindControlAt(RCPtr<LControl>& found, const PointT<std::int32_t>& point,
                                         bool reach, PointT<std::int32_t>& hitPoint, std::int32_t& bestZOrder)
{
    found = nullptr;
    hitPoint = {0, 0};
    if (!IsVisible(false))
        return found;
    const bool inside = HitTest(point);
    if (!inside && mOverlayCount < 1)
        return found;
    if (const RCPtr<LControl> best = FindChildAt(point, reach, inside, hitPoint, bestZOrder))
    {
        bestZOrder = best->GetEffectiveZOrder();
        found = best;
        return found;
    }
    const std::int32_t z = GetEffectiveZOrder();
    const LLayoutDescriptor& layout = GetLayout();
    bool clippedAway = false;
    if (mParent && layout.ClipToParent && DockedAxes(layout) != 2)
    {
        PointT<double> inParent = point.ToDoublePoint();
        mParent->MapPointFromControl(*this, inParent);
        inParent.Round();
        clippedAway = !Contains(RoundedRect(mParent->GetLookClientRect(-1)), inParent);
    }
    if (IsTransparentAt(point) || mHitTestExcluded || !inside || clippedAway)
        return found;
    if (z == kNoZOrder ? reach : bestZOrder < z)
    {
        hitPoint = point;
        bestZOrder = z;
        found = RCPtr<LControl>(this);
    }
    return found;
}

RCPtr<LControl> LControl::FindChildAt(const PointT<std::int32_t>& point, bool reach, bool inside,
                                      PointT<std::int32_t>& hitPoint, std::int32_t& bestZOrder)
{
    RCPtr<LControl> best;
    if (mChildren.GetCount() == 0)
        return best;
    bool anyActive = false;
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
    {
        if (!IsLookActive(i))
            continue;
        anyActive = true;
        SearchChildren(static_cast<std::int32_t>(i), point, reach, inside, false, best, hitPoint, bestZOrder);
    }
    // A control without an active look draws no children of its own, but its
    // overlays are drawn by the root window: they stay reachable.
    if (!anyActive)
        SearchChildren(-1, point, false, false, true, best, hitPoint, bestZOrder);
    return best;
}

void LControl::SearchChildren(std::int32_t lookIndex, const PointT<std::int32_t>& point, bool reach,
                              bool inside, bool overlaysOnly, RCPtr<LControl>& best,
                              PointT<std::int32_t>& hitPoint, std::int32_t& bestZOrder)
{
    const RectT<double> client = RoundedRect(GetLookClientRect(lookIndex));
    const PointT<double> local = point.ToDoublePoint();
    const bool inClient = Contains(client, local);
    const PointT<std::int32_t> content =
        PointT<double>{local.x - client.x + mScrollOffset.x, local.y - client.y + mScrollOffset.y}
            .ToIntPoint();
    const std::int32_t zSelf = GetEffectiveZOrder();
    for (std::uint32_t j = mChildren.GetCount(); j-- > 0;)
    {
        const RCPtr<LControl> child = mChildren.GetAt(j, ChildControlList::DrawOrder);
        const LLayoutDescriptor& layout = child->GetLayout();
        const bool carriesOverlays = !layout.ClipToParent || child->mOverlayCount > 0;
        const bool reachChild = reach && inside && (inClient || DockedAxes(layout) == 2);
        const bool search = carriesOverlays || (!overlaysOnly && !best && (reachChild || zSelf > kNoZOrder));
        if (!search)
            continue;
        const PointT<std::int32_t> childPoint{AddSaturated(content.x, -RoundToInt32(child->mRect.x)),
                                              AddSaturated(content.y, -RoundToInt32(child->mRect.y))};
        RCPtr<LControl> hit;
        PointT<std::int32_t> childHit;
        child->FindControlAt(hit, childPoint, reach && inside, childHit, bestZOrder);
        if (hit && (!best || hit->GetEffectiveZOrder() > best->GetEffectiveZOrder()))
        {
            best = hit;
            hitPoint = childHit;
        }
    }
}

bool LControl::IsTransparentAt(const PointT<std::int32_t>& point)
{
    for (std::uint32_t i = 0; i < mLooks.GetCount(); ++i)
    {
        if (!IsLookActive(i))
            continue;
        std::uint32_t colour = 0;
        if ((GetLookPixel(colour, point, static_cast<std::int32_t>(i)) >> 24) != 0)
            return false;
    }
    return true;
}

std::uint32_t LControl::GetLookPixel(std::uint32_t& colour, const PointT<std::int32_t>& point,
                                     std::int32_t lookIndex)
{
    const RCPtr<LLook>& look = GetLook(lookIndex);
    colour = look ? look->GetColorAtPoint(point) : 0x00FFFFFFu;
    return colour;
}

RCPtr<LControl>& LControl::FindDropTarget(RCPtr<LControl>& target, const RCPtr<LControl>& dragged,
                                          const PointT<double>& windowPoint)
{
    RCPtrArray<LControl, 1, 0> visited;
    const RCPtr<LRootWindow> rootWindow = GetRootWindow();
    RCPtr<LControl> candidate(this);
    while (candidate && !candidate->AcceptsDrop(dragged))
    {
        if (candidate->GetLayout().ClipToParent)
        {
            candidate = RCPtr<LControl>(candidate->mParent);
            continue;
        }
        if (Contains(visited, candidate.Get()))
        {
            candidate = nullptr;
            break;
        }
        visited.Add(candidate);
        candidate->CollectDescendants(visited);
        // The overlay is searched through: what lies under it may take the drop.
        MarkHitTestExcluded(visited, dragged, true);
        RCPtr<LControl> below;
        if (rootWindow)
            rootWindow->FindControlAt(below, windowPoint.ToIntPoint(), true);
        MarkHitTestExcluded(visited, dragged, false);
        candidate = below && !Contains(visited, below.Get()) ? below : RCPtr<LControl>();
    }
    target = candidate;
    return target;
}

bool LControl::SetClipToParent(bool clip)
{
    if (GetLayout().ClipToParent == clip)
        return clip;
    if (clip)
        Invalidate({0, 0, mRect.width, mRect.height}, false);
    ChangeClipToParent(clip);
    if (!clip)
        Invalidate({0, 0, mRect.width, mRect.height}, false);
    return clip;
}

} // namespace ZV
