#pragma once
// The placement of one skin sub-control: visibility, clipping, docking, order
// and the position, size and limit records per axis. Made by the skin loader
// and shared read-only; a control that moves itself works on a Clone. The
// factory's CreateControlByName is the one writer of a shared descriptor (it
// makes a top-level control visible). User-interface thread.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LLayoutDescriptor final : public virtual LRefCountedObject
{
public:
    // Position kinds: 0 the parent, 1 the parent's client area, 2 a named sibling.
    struct PositionSpec
    {
        float PlacementAnchor = 0.0f;
        std::int32_t ToControlKind = 1;
        String ToControlName;
        float Rel = 0.0f;
        double Abs = 0.0;
    };

    // Size kinds: 0 the parent, 1 the parent's client area, 2 the control itself, 3 a named control.
    struct SizeSpec
    {
        std::int32_t ToControlKind = 2;
        String ToControlName;
        float Rel = 0.0f;
        double Abs = 0.0;
    };

    // A minimum or maximum size, relative to the control itself or to a named control.
    struct LimitSpec
    {
        bool ToNamedControl = false;
        String ToControlName;
        float Rel = 0.0f;
        double Abs = 0.0;
    };

    // What GetPlacement copies for one axis: the position with its docked flag.
    struct Placement
    {
        PositionSpec Position;
        bool IsDocked = false;
    };

    // Equal field by field; a name counts only where the kind says a name is used.
    static bool SameRecord(const Placement& a, const Placement& b);
    static bool SameRecord(const SizeSpec& a, const SizeSpec& b);
    static bool SameRecord(const LimitSpec& a, const LimitSpec& b);

    static RCPtr<LLayoutDescriptor> Create();
    // Every field copied, strings by value.
    RCPtr<LLayoutDescriptor> Clone() const;
    // Axis 0 is X, 1 is Y; any other axis gives E_INVALIDARG and copies nothing.
    ZVRESULT GetPlacement(int axis, Placement& position, SizeSpec& size) const;
    // Store the records of one axis; E_INVALIDARG for an axis other than 0 and 1.
    ZVRESULT SetPlacement(int axis, const Placement& position, const SizeSpec& size);
    ZVRESULT SetSizeLimits(int axis, const LimitSpec& minimum, const LimitSpec& maximum);
    ZVRESULT GetSizeLimits(int axis, LimitSpec& minimum, LimitSpec& maximum) const;

    bool ClipToParent = true;
    std::int32_t ZOrder = 0;
    std::int32_t TabStop = 0;
    bool IsVisible = true;
    bool IsEnabled = true;
    bool XIsDocked = false;
    bool YIsDocked = false;
    PositionSpec XPosition;
    PositionSpec YPosition;
    SizeSpec XSize{2, {}, 0.0f, 16.0};
    SizeSpec YSize{2, {}, 0.0f, 40.0};
    LimitSpec XMinSize;
    LimitSpec YMinSize;
    LimitSpec XMaxSize;
    LimitSpec YMaxSize;
    String TextDecoration;
    // 0 clip, 1 expand, 2 wrap.
    std::int32_t TextOverflowX = 0;
    // 0 clip, 1 expand.
    std::int32_t TextOverflowY = 0;
    std::int32_t LayoutOrder = 0;

private:
    LLayoutDescriptor() = default;
    LLayoutDescriptor(const LLayoutDescriptor&) = default;
};

} // namespace ZV
