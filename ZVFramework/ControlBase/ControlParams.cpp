#include "ZVFramework/ControlBase/ControlParams.h"

#include "ZVFramework/ControlBase/Control.h"

namespace ZV
{

String LPointParam::ToString() const
{
    return String::Format(u"point(%d, %d)", mPoint.x, mPoint.y);
}

RCPtr<LPointWithModifiersParam> LPointWithModifiersParam::Create(const PointT<std::int32_t>& point,
                                                                 std::int32_t modifiers,
                                                                 std::int32_t pointerIndex)
{
    return RCPtr<LPointWithModifiersParam>(new LPointWithModifiersParam(point, modifiers, pointerIndex));
}

String LPointWithModifiersParam::ToString() const
{
    return LPointParam::ToString() + String::Format(u"  modifiers: 0x%08x", mModifiers);
}

RCPtr<LMouseButtonParam> LMouseButtonParam::Create(std::int32_t button, const PointT<std::int32_t>& point,
                                                   std::int32_t modifiers, std::int32_t doubleClick,
                                                   std::int32_t heldButtons, std::int32_t pointerIndex)
{
    return RCPtr<LMouseButtonParam>(
        new LMouseButtonParam(button, point, modifiers, doubleClick, heldButtons, pointerIndex));
}

RCPtr<LMouseWheelParam> LMouseWheelParam::Create(const PointT<std::int32_t>& point, std::int32_t modifiers,
                                                 std::int32_t direction)
{
    return RCPtr<LMouseWheelParam>(new LMouseWheelParam(point, modifiers, direction));
}

String LMouseWheelParam::ToString() const
{
    return LPointWithModifiersParam::ToString() +
           String::Format(u"  direction: %s", mDirection != 0 ? u"up" : u"down");
}

RCPtr<LKeyParam> LKeyParam::Create(const KeyCode& key, bool keyboardOrigin)
{
    return RCPtr<LKeyParam>(new LKeyParam(key, keyboardOrigin));
}

LKeyParam::LKeyParam(const KeyCode& key, bool keyboardOrigin) : mKey(key), mKeyboardOrigin(keyboardOrigin) {}

LKeyParam::~LKeyParam() = default;

String LKeyParam::ToString() const
{
    return mKey.ToString();
}

LSiblingKeyParam::LSiblingKeyParam(const KeyCode& key, const RCPtr<LControl>& sender)
    : mKey(key), mSender(sender)
{
}

LSiblingKeyParam::~LSiblingKeyParam() = default;

RCPtr<LValueParam> LValueParam::Create(double value, double rangeValue)
{
    return RCPtr<LValueParam>(new LValueParam(value, rangeValue));
}

String LValueParam::ToString() const
{
    return String::Format(u"ValueParam = %lf", mValue);
}

RCPtr<LConditionsParam> LConditionsParam::Create(std::uint32_t oldConditions, std::uint32_t newConditions,
                                                 const PointT<double>& point)
{
    return RCPtr<LConditionsParam>(new LConditionsParam(oldConditions, newConditions, point));
}

String LConditionsParam::ToString() const
{
    return String::Format(u"(%g, %g)", mPoint.x, mPoint.y);
}

LMenuItemUpdater::LMenuItemUpdater(LControl& control) : mControl(&control) {}

LMenuItemUpdater::~LMenuItemUpdater() = default;

} // namespace ZV
