#pragma once
// Splitter bars: a bar between controls of one parent, dragged along one axis
// (a horizontal bar along y, a vertical one along x). The skin places the bar
// against a sibling, its neighbour; dragging the bar resizes the neighbour and
// the bar follows it. The drag stays within the limits that keep the neighbour
// and the later siblings laid out against the bar within their minimum and
// maximum sizes, and after a re-layout the bar is pulled back inside them by
// resizing the neighbour, at most once per layout pass. Looks: 0 normal,
// 1 hovered or dragged away from the pointer, 2 dragged under the pointer, +3
// focused, 6 disabled. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LSplitterBase : public LControl
{
public:
    // vertical: the bar moves along x.
    LSplitterBase(const RCPtr<LControl>& parent, const String& name, bool vertical);

    void CaptureDragOrigin() override;
    void OnDragStep(const RCPtr<LPointWithModifiersParam>& param) override;
    void OnDragEnd() override;
    void ConstrainDragBounds(RectT<double>& bounds) override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    ZVRESULT Initialize() override;
    std::int32_t OnLayoutRequest() override;

    virtual void UpdateStateLook();

    bool IsVertical() const { return mVertical; }
    // The allowed range of the bar's coordinate, in the drag's frame, from the last drag begin.
    double GetLowerLimit() const { return mLower; }
    double GetUpperLimit() const { return mUpper; }
    const RCPtr<LControl>& GetNeighbour() const { return mNeighbour; }

private:
    struct Limits;

    int Axis() const { return mVertical ? 0 : 1; }
    // The sibling the bar's position names on its axis; empty when it names none.
    RCPtr<LControl> FindNeighbour() const;
    // The range the neighbour's own size limits leave the bar at p.
    void AddNeighbourLimits(const LControl& neighbour, double sizeAbs, double p, Limits& limits) const;
    // The later siblings laid out against the bar; with layoutOnly, only those
    // whose size the minimum and maximum change, measured before those steps.
    void AddDependentLimits(double p, bool layoutOnly, Limits& limits) const;

    bool mVertical;
    double mLower = 0.0;
    double mUpper = 0.0;
    RCPtr<LControl> mNeighbour;
    LLayoutDescriptor::Placement mSavedPosition;
    double mNeighbourSizeAbs = 0.0;
    bool mCorrecting = false;
};

class LSplitterH final : public LSplitterBase
{
public:
    LSplitterH(const RCPtr<LControl>& parent, const String& name) : LSplitterBase(parent, name, false) {}
};

class LSplitterV final : public LSplitterBase
{
public:
    LSplitterV(const RCPtr<LControl>& parent, const String& name) : LSplitterBase(parent, name, true) {}
};

} // namespace ZV
