#pragma once
// The parameter objects that input events and control state changes travel
// in: the root window wraps pointer, wheel and key events in them, and
// controls attach them to the notifications they send. Each is filled at
// construction and read only afterwards, except the conditions record (one per
// control, rewritten in place) and the sibling-key result. The frequent
// pointer, value and conditions objects come from per-class recycling pools;
// a class derived from a pooled one gets ordinary heap memory. Made and
// released on the user-interface thread.

#include "ZVFramework/ControlBase/KeyCode.h"
#include "ZVFramework/System/ReuseAllocator.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

#include <cstdint>

namespace ZV
{

class LControl;

// The modifier mask of pointer and key events (pointer events carry only the
// three general bits) and the button mask.
namespace InputMask
{
constexpr std::int32_t Ctrl = 0x1;
constexpr std::int32_t Shift = 0x8;
constexpr std::int32_t Alt = 0x40;
constexpr std::int32_t LeftButton = 1;
constexpr std::int32_t MiddleButton = 2;
constexpr std::int32_t RightButton = 4;
} // namespace InputMask

// The wheel directions.
enum WheelDirection : std::int32_t
{
    WheelTowardsUser = 0,
    WheelAwayFromUser = 1,
    WheelLeft = 2,
    WheelRight = 3
};

// A pooled class takes its pool as a base; a pooled class derived from
// another one names its own pool's operators, which hides its base's.
template <class T, unsigned Growth>
using ParamPool = ReusePooled<T, Growth, true>;

// A point in pixels; the sender says in which coordinates.
class LPointParam : public virtual LRefCountedObject
{
public:
    explicit LPointParam(const PointT<std::int32_t>& point) : mPoint(point) {}

    const PointT<std::int32_t>& GetPoint() const { return mPoint; }

    // "point(x, y)".
    String ToString() const override;

private:
    PointT<std::int32_t> mPoint;
};

class LPointWithModifiersParam : public LPointParam, public ParamPool<LPointWithModifiersParam, 32>
{
public:
    static RCPtr<LPointWithModifiersParam> Create(const PointT<std::int32_t>& point, std::int32_t modifiers,
                                                  std::int32_t pointerIndex);

    LPointWithModifiersParam(const PointT<std::int32_t>& point, std::int32_t modifiers,
                             std::int32_t pointerIndex)
        : LPointParam(point), mModifiers(modifiers), mPointerIndex(pointerIndex)
    {
    }

    std::int32_t GetModifiers() const { return mModifiers; }
    // 0 for the mouse.
    std::int32_t GetPointerIndex() const { return mPointerIndex; }

    // The point's text, then "  modifiers: 0x" and the mask in eight hexadecimal digits.
    String ToString() const override;

private:
    std::int32_t mModifiers;
    std::int32_t mPointerIndex;
};

// A button press or release; its text is its base's.
class LMouseButtonParam : public LPointWithModifiersParam, public ParamPool<LMouseButtonParam, 32>
{
public:
    using ParamPool<LMouseButtonParam, 32>::operator new;
    using ParamPool<LMouseButtonParam, 32>::operator delete;

    static RCPtr<LMouseButtonParam> Create(std::int32_t button, const PointT<std::int32_t>& point,
                                           std::int32_t modifiers, std::int32_t doubleClick,
                                           std::int32_t heldButtons, std::int32_t pointerIndex);

    LMouseButtonParam(std::int32_t button, const PointT<std::int32_t>& point, std::int32_t modifiers,
                      std::int32_t doubleClick, std::int32_t heldButtons, std::int32_t pointerIndex)
        : LPointWithModifiersParam(point, modifiers, pointerIndex), mButton(button),
          mDoubleClick(doubleClick), mHeldButtons(heldButtons)
    {
    }

    std::int32_t GetButton() const { return mButton; }
    // 1 for the press of a double click and the release after it.
    std::int32_t GetDoubleClick() const { return mDoubleClick; }
    std::int32_t GetHeldButtons() const { return mHeldButtons; }

private:
    std::int32_t mButton;
    std::int32_t mDoubleClick;
    std::int32_t mHeldButtons;
};

// One wheel step at a point in the window's client coordinates; pointer index 0.
class LMouseWheelParam : public LPointWithModifiersParam, public ParamPool<LMouseWheelParam, 4>
{
public:
    using ParamPool<LMouseWheelParam, 4>::operator new;
    using ParamPool<LMouseWheelParam, 4>::operator delete;

    static RCPtr<LMouseWheelParam> Create(const PointT<std::int32_t>& point, std::int32_t modifiers,
                                          std::int32_t direction);

    LMouseWheelParam(const PointT<std::int32_t>& point, std::int32_t modifiers, std::int32_t direction)
        : LPointWithModifiersParam(point, modifiers, 0), mDirection(direction)
    {
    }

    std::int32_t GetDirection() const { return mDirection; }

    // The base's text, then "  direction: " and "down" for direction 0, "up" for any other.
    String ToString() const override;

private:
    std::int32_t mDirection;
};

class LKeyParam : public virtual LRefCountedObject
{
public:
    // keyboardOrigin: made from a keyboard message (the window, panels), not by focus movement.
    static RCPtr<LKeyParam> Create(const KeyCode& key, bool keyboardOrigin);

    LKeyParam(const KeyCode& key, bool keyboardOrigin);
    ~LKeyParam() override;

    const KeyCode& GetKey() const { return mKey; }
    bool IsKeyboardOrigin() const { return mKeyboardOrigin; }
    // The controls the key has been offered to, appended by the key routing.
    RCPtrArray<LControl, 1, 0>& GetRoute() { return mRoute; }
    const RCPtrArray<LControl, 1, 0>& GetRoute() const { return mRoute; }

    // The key code's text form.
    String ToString() const override;

private:
    KeyCode mKey;
    bool mKeyboardOrigin;
    RCPtrArray<LControl, 1, 0> mRoute;
};

// A key offered to the siblings of the control that did not use it.
class LSiblingKeyParam : public virtual LRefCountedObject
{
public:
    LSiblingKeyParam(const KeyCode& key, const RCPtr<LControl>& sender);
    ~LSiblingKeyParam() override;

    const KeyCode& GetKey() const { return mKey; }
    const RCPtr<LControl>& GetSender() const { return mSender; }
    // -1 until a sibling whose own hot keys match takes the key and sets 0.
    std::int32_t GetResult() const { return mResult; }
    void SetResult(std::int32_t result) { mResult = result; }

private:
    KeyCode mKey;
    RCPtr<LControl> mSender;
    std::int32_t mResult = -1;
};

class LValueParam : public virtual LRefCountedObject, public ParamPool<LValueParam, 4>
{
public:
    static RCPtr<LValueParam> Create(double value, double rangeValue);

    LValueParam(double value, double rangeValue) : mValue(value), mRangeValue(rangeValue) {}

    // The normalised value in [0, 1].
    double GetValue() const { return mValue; }
    // The value mapped into the control's range.
    double GetRangeValue() const { return mRangeValue; }

    // "ValueParam = " and the normalised value with six decimals.
    String ToString() const override;

private:
    double mValue;
    double mRangeValue;
};

// A control's condition bits before and after a change, and its press point
// in its parent's coordinates. One per control, rewritten on every change, so
// a listener that keeps it sees later changes.
class LConditionsParam : public virtual LRefCountedObject, public ParamPool<LConditionsParam, 4>
{
public:
    static RCPtr<LConditionsParam> Create(std::uint32_t oldConditions, std::uint32_t newConditions,
                                          const PointT<double>& point);

    LConditionsParam(std::uint32_t oldConditions, std::uint32_t newConditions, const PointT<double>& point)
        : mOldConditions(oldConditions), mNewConditions(newConditions), mPoint(point)
    {
    }

    std::uint32_t GetOldConditions() const { return mOldConditions; }
    std::uint32_t GetNewConditions() const { return mNewConditions; }
    const PointT<double>& GetPoint() const { return mPoint; }
    // Only the control that owns the record calls this.
    void Update(std::uint32_t oldConditions, std::uint32_t newConditions, const PointT<double>& point)
    {
        mOldConditions = oldConditions;
        mNewConditions = newConditions;
        mPoint = point;
    }

    // "(x, y)" with the point.
    String ToString() const override;

private:
    std::uint32_t mOldConditions;
    std::uint32_t mNewConditions;
    PointT<double> mPoint;
};

// Made by a control on first request and kept by it; its reference to the
// control is counted on the control as a back reference, which the control
// drops when its last outside reference goes.
class LMenuItemUpdater final : public virtual LRefCountedObject
{
public:
    explicit LMenuItemUpdater(LControl& control);
    ~LMenuItemUpdater() override;

    const RCPtr<LControl>& GetControl() const { return mControl; }

private:
    friend class LControl;

    RCPtr<LControl> mControl;
};

} // namespace ZV
