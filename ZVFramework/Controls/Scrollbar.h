#pragma once
// The scroll bar as a scroll view sees it: a control with a value (0..1,
// "NID_VALUE_CHANGE" on a change) and the three fractions the view writes:
// line step, page step (also the wheel's page) and visible fraction (the
// thumb's share of the track). The bar's own drawing and dragging of the thumb
// come with the editor controls. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

class LScrollbar : public LControl
{
public:
    LScrollbar(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    float GetLineStep() const { return mLineStep; }
    float GetPageStep() const { return mPageStep; }
    float GetVisibleFraction() const { return mVisibleFraction; }
    void SetLineStep(float fraction) { mLineStep = fraction; }
    void SetPageStep(float fraction) { mPageStep = fraction; }
    void SetVisibleFraction(float fraction) { mVisibleFraction = fraction; }
    // Lays the thumb out again from the visible fraction.
    virtual void UpdateThumbLength() {}

private:
    float mLineStep = 0.1f;
    float mPageStep = 1.0f;
    float mVisibleFraction = 1.0f;
};

} // namespace ZV
