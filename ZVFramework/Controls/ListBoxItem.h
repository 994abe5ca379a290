#pragma once
// The row control of a list box. A list shows its items through a few of these
// rows, one per visible line, and writes each row's text, selection (the
// control value, selected from 0.5), mark, enabled and blank state from the
// item it shows; the row turns that state and its pointer conditions into one
// of 14 state looks:
//     0 normal, 1 hover, 2 pressed, +3 marked, 6 disabled, +7 selected,
//     13 disabled and selected, or blank.
// A look index that the row's look list lacks leaves the current look.
// Also the condition record with which a list reports a row's condition
// changes. User-interface thread only.

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

// A row's conditions record, with the item it shows and its look at the time.
class LItemConditionsParam final : public LConditionsParam
{
public:
    static RCPtr<LItemConditionsParam> Create(const LConditionsParam& conditions, std::int32_t itemIndex,
                                              std::int32_t lookIndex, bool hover)
    {
        return RCPtr<LItemConditionsParam>(new LItemConditionsParam(conditions, itemIndex, lookIndex, hover));
    }

    std::int32_t GetItemIndex() const { return mItemIndex; }
    std::int32_t GetLookIndex() const { return mLookIndex; }
    bool GetHover() const { return mHover; }

private:
    LItemConditionsParam(const LConditionsParam& conditions, std::int32_t itemIndex, std::int32_t lookIndex,
                         bool hover)
        : LConditionsParam(conditions.GetOldConditions(), conditions.GetNewConditions(),
                           conditions.GetPoint()),
          mItemIndex(itemIndex), mLookIndex(lookIndex), mHover(hover)
    {
    }

    std::int32_t mItemIndex;
    std::int32_t mLookIndex;
    bool mHover;
};

class LListBoxItem : public LControl
{
public:
    // The state looks.
    static constexpr std::int32_t LookNormal = 0;
    static constexpr std::int32_t LookHover = 1;
    static constexpr std::int32_t LookPressed = 2;
    static constexpr std::int32_t MarkedShift = 3;
    static constexpr std::int32_t LookDisabled = 6;
    static constexpr std::int32_t SelectedShift = 7;
    static constexpr std::int32_t LookBlank = 13;

    LListBoxItem(const RCPtr<LControl>& parent, const String& name) : LControl(parent, name) {}

    void OnValueChanged() override;
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override;
    // Rows never take the focus.
    ZVRESULT PostInitialize() override;
    // The row's own text when it is clipped, else the tooltip.
    String GetToolTipText() override;
    // With hover select the list, not the row, takes the capture: the drag
    // start goes to the parent at the point in its coordinates.
    std::int32_t OnDragBeginAt(std::int32_t button, std::int32_t x, std::int32_t y) override;

    // The look for the current state.
    virtual std::int32_t GetStateLookIndex();

    // Selects the state look and repaints the row; 0.
    ZVRESULT RefreshLook();
    bool IsSelected() const { return GetValue() >= 0.5; }
    bool IsMarked() const { return mMarked; }
    // True when the flag changed; the caller refreshes the look.
    bool SetMarked(bool marked);
    bool IsBlank() const { return mBlank; }
    // A row that becomes blank loses its text; clearing the flag does not bring it back.
    void SetBlank(bool blank);
    bool GetHoverSelect() const { return mHoverSelect; }
    void SetHoverSelect(bool hoverSelect) { mHoverSelect = hoverSelect; }
    // Whether the pointer is over the row or a child of it.
    bool IsHovering() const { return mHover || mChildHover; }

private:
    bool mMarked = false;
    bool mHoverSelect = false;
    bool mBlank = false;
};

} // namespace ZV
