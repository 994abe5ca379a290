#pragma once
// One skin: the look list that draws a control and the control's font
// settings (a skin set's root skin holds the skin's default font). Filled by
// the skin loader while the document is parsed and read-only afterwards.

#include "ZVFramework/ControlBase/LookDescriptor.h"

namespace ZV
{

class LSkinDescriptor final : public virtual LRefCountedObject
{
public:
    explicit LSkinDescriptor(const String& name) : Name(name) {}

    const String Name;
    RCPtr<LLookList> LookList;
    bool FontInheritsFromParent = false;
    // FontSize is relative to the inherited size.
    bool FontSizeIsRelative = false;
    // Empty: no face given.
    String FontName;
    // Below 1.0: no size given.
    float FontSize = 0.0f;
    // -1: no style given.
    std::int32_t FontStyle = -1;
};

} // namespace ZV
