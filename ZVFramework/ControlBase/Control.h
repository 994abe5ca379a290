#pragma once
// The base of every control: a named node made by the control factory from a
// skin descriptor, with an optional parent. This is the part the factory
// relies on: the name, the descriptor taken by ApplyDescriptor and the root
// window of a top-level control. The parent is held only for the control's
// lifetime here; child lists come with the control tree. User-interface thread.

#include "ZVFramework/ControlBase/ControlDescriptor.h"
#include "ZVFramework/ControlBase/RootWindow.h"

namespace ZV
{

class LControl : public virtual LRefCountedObject
{
public:
    LControl(const RCPtr<LControl>& parent, const String& name) : mName(name), mParent(parent) {}

    const String& GetName() const { return mName; }
    const RCPtr<LControl>& GetParent() const { return mParent; }
    const ConstRCPtr<LControlDescriptor>& GetControlDescriptor() const { return mControlDescriptor; }
    // The root window of the top-level control above this one; empty while unattached.
    const RCPtr<LRootWindow>& GetRootWindow() const;

    // Takes the skin descriptor; returns 0.
    virtual ZVRESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor);
    // Attaches a top-level control to a root window (an empty one detaches);
    // E_FAIL for a control with a parent.
    virtual ZVRESULT SetRootWindow(const RCPtr<LRootWindow>& rootWindow);

private:
    String mName;
    RCPtr<LControl> mParent;
    ConstRCPtr<LControlDescriptor> mControlDescriptor;
    RCPtr<LRootWindow> mRootWindow;
};

} // namespace ZV
