#pragma once
// Helpers of the control-base tests: a control that counts its destruction and
// opens its condition sources, children placed by a layout of their own, and a
// client that records what a control sends.

#include "ZVFramework/ControlBase/Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZVTest
{

using namespace ZV;

inline std::string NameOf(const RCPtr<LControl>& control)
{
    return control ? control->GetName().ToNarrow().GetString() : std::string("(none)");
}

class ProbeControl : public LControl
{
public:
    ProbeControl(const RCPtr<LControl>& parent, const char16_t* name, int* destroyed = nullptr)
        : LControl(parent, String(name)), mDestroyed(destroyed)
    {
    }
    ~ProbeControl() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }

    using LControl::mCapture;
    using LControl::mHasFocus;
    using LControl::mHover;
    using LControl::mLeftDrag;
    using LControl::mLeftPressed;

    void OnValueChanged() override { ++mValueHooks; }
    void OnConditionsChanged(const RCPtr<LConditionsParam>& conditions) override
    {
        mConditionHooks.push_back(conditions->GetNewConditions());
    }
    void OnChildRemoved(const RCPtr<LControl>& child, std::uint32_t formerIndex) override
    {
        mRemoved.push_back(NameOf(child) + "@" + std::to_string(formerIndex));
    }
    void CaptureDragOrigin() override
    {
        mDragEvents.push_back("capture");
        LControl::CaptureDragOrigin();
    }
    void OnDragEnd() override
    {
        mDragEvents.push_back("end");
        LControl::OnDragEnd();
    }

    int mValueHooks = 0;
    std::vector<std::uint32_t> mConditionHooks;
    std::vector<std::string> mRemoved;
    std::vector<std::string> mDragEvents;

private:
    int* mDestroyed;
};

struct Placement
{
    std::int32_t ZOrder = 0;
    std::int32_t TabStop = 0;
    bool ClipToParent = true;
    bool XIsDocked = false;
    bool YIsDocked = false;
};

// A control that takes a skin descriptor with that placement before it joins the parent.
inline RCPtr<ProbeControl> MakeChild(const RCPtr<LControl>& parent, const char16_t* name,
                                     const Placement& placement = {}, int* destroyed = nullptr)
{
    const RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
    layout->ZOrder = placement.ZOrder;
    layout->TabStop = placement.TabStop;
    layout->ClipToParent = placement.ClipToParent;
    layout->XIsDocked = placement.XIsDocked;
    layout->YIsDocked = placement.YIsDocked;
    const auto descriptor = MakeRC<LControlDescriptor>(String(u"Test.Probe"), String(name), nullptr);
    descriptor->SetLayoutDescriptor(layout);
    const auto control = MakeRC<ProbeControl>(nullptr, name, destroyed);
    control->ApplyDescriptor(descriptor);
    if (parent)
        control->SetParent(parent);
    return control;
}

// Gives the control that rectangle through its layout as well, so that laying
// it out again (a child's change re-lays out its parent) keeps it there.
inline void PlaceAt(LControl& control, const RectT<double>& rect)
{
    LLayoutDescriptor& layout = *control.GetLayoutDescriptor();
    layout.XPosition.Abs = rect.x;
    layout.YPosition.Abs = rect.y;
    layout.XSize = {2, {}, 0.0f, rect.width};
    layout.YSize = {2, {}, 0.0f, rect.height};
    control.SetRectangle(rect);
}

// Records, in order, the names it receives and the conditions record's bits.
class Recorder final : public LNotificationClient
{
public:
    struct Entry
    {
        std::string Sender;
        std::string Name;
        std::uint32_t OldConditions = 0;
        std::uint32_t NewConditions = 0;
        double Value = -1;
        double RangeValue = -1;
    };

    // Registers for every name on the control.
    void Listen(const RCPtr<LControl>& control, std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names)
            RegisterHandler(control, name, 0);
    }

    int ReceiveNotification(const RCPtr<LNotificationDistributor>& sender,
                            const RCPtr<LNotification>& notification) override
    {
        Entry entry;
        entry.Sender = NameOf(RCPtr<LControl>(sender));
        entry.Name = GetNotificationName(notification->GetID()).ToNarrow().GetString();
        if (const RCPtr<LConditionsParam> conditions{notification->GetPayload()})
        {
            entry.OldConditions = conditions->GetOldConditions();
            entry.NewConditions = conditions->GetNewConditions();
        }
        if (const RCPtr<LValueParam> value{notification->GetPayload()})
        {
            entry.Value = value->GetValue();
            entry.RangeValue = value->GetRangeValue();
        }
        mEntries.push_back(entry);
        return 0;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Entry& entry : mEntries)
            names.push_back(entry.Sender + ":" + entry.Name);
        return names;
    }

    std::vector<Entry> mEntries;
};

} // namespace ZVTest
