#pragma once
// One skin sub-control, or the root of a skin set: the type name that creates
// the control, its name, and what it owns: its children's descriptors, its
// skin, its layout and its create parameters. The parent is a plain pointer
// (the parent owns its children). Built by the skin loader and read-only
// afterwards, except for the create function the factory caches on first
// creation. User-interface thread.

#include "ZVFramework/ControlBase/LayoutDescriptor.h"
#include "ZVFramework/ControlBase/SkinDescriptor.h"
#include "ZVFramework/ControlBase/StringTable.h"
#include "ZVFramework/Utilities/Storage/RCPtrArray.h"

namespace ZV
{

class LControl;
class LControlDescriptor;

// Makes a control for a descriptor under a parent (null for a top-level
// control), writes it into the output and returns the output.
using ControlCreateFunction = RCPtr<LControl>& (*)(RCPtr<LControl>& output, const RCPtr<LControl>& parent,
                                                   const ConstRCPtr<LControlDescriptor>& descriptor);

class LControlDescriptor final : public virtual LRefCountedObject
{
public:
    LControlDescriptor(const String& controlClass, const String& name, LControlDescriptor* parent)
        : mClass(controlClass), mName(name), mParent(parent)
    {
    }

    const String& GetClass() const { return mClass; }
    const String& GetName() const { return mName; }
    LControlDescriptor* GetParent() const { return mParent; }
    const RCPtrArray<LControlDescriptor, 1, 0>& GetSubControls() const { return mSubControls; }
    RCPtrArray<LControlDescriptor, 1, 0>& GetSubControls() { return mSubControls; }
    const RCPtr<LSkinDescriptor>& GetSkinDescriptor() const { return mSkinDescriptor; }
    const RCPtr<LLayoutDescriptor>& GetLayoutDescriptor() const { return mLayoutDescriptor; }
    const RCPtr<LStringTable>& GetCreateParams() const { return mCreateParams; }
    ControlCreateFunction GetCreateFunction() const { return mCreateFunction; }
    // The factory's cache of the function found for the class.
    void SetCreateFunction(ControlCreateFunction function) const { mCreateFunction = function; }

    // Returns the array's result.
    ZVRESULT AddSubControl(const RCPtr<LControlDescriptor>& descriptor);
    // Each replaces its field and returns 0.
    ZVRESULT SetSkinDescriptor(const RCPtr<LSkinDescriptor>& skin);
    ZVRESULT SetLayoutDescriptor(const RCPtr<LLayoutDescriptor>& layout);
    ZVRESULT SetCreateParams(const RCPtr<LStringTable>& table);
    // A copy under a new name (the old one when empty) that shares the children,
    // skin, layout, create parameters, parent and cached create function.
    RCPtr<LControlDescriptor> Clone(const String& newName) const;

private:
    String mClass;
    String mName;
    LControlDescriptor* mParent;
    RCPtrArray<LControlDescriptor, 1, 0> mSubControls;
    RCPtr<LSkinDescriptor> mSkinDescriptor;
    RCPtr<LLayoutDescriptor> mLayoutDescriptor;
    RCPtr<LStringTable> mCreateParams;
    mutable ControlCreateFunction mCreateFunction = nullptr;
};

} // namespace ZV
