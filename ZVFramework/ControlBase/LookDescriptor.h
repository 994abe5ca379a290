#pragma once
// One skin look: a client part, frame parts docked to the edges, and where and
// how the control's text sits. LDockedPart is one part placed in a look. Made
// by the skin loader, shared by name and read-only afterwards.

#include "ZVFramework/ControlBase/VisualPartDescriptor.h"
#include "ZVFramework/Utilities/Storage/LRCPtrArray.h"

namespace ZV
{

class LDockedPart final : public virtual LRefCountedObject
{
public:
    // Offset flag bits: which edges are placed by an offset.
    static constexpr std::int32_t kLeftOffset = 0x1;
    static constexpr std::int32_t kTopOffset = 0x2;
    static constexpr std::int32_t kRightOffset = 0x4;
    static constexpr std::int32_t kBottomOffset = 0x8;

    // Left and top offsets are positive inward, right and bottom negative inward;
    // offsets that are not flagged are 0.
    struct Offsets
    {
        std::int32_t Flags = 0;
        std::int32_t Left = 0;
        std::int32_t Top = 0;
        std::int32_t Right = 0;
        std::int32_t Bottom = 0;
        bool HasWidth = false;
        std::int32_t Width = 0;
        bool HasHeight = false;
        std::int32_t Height = 0;
    };

    LDockedPart(const RCPtr<LVisualPartDescriptor>& part, const Offsets& offsets)
        : Part(part), Placement(offsets)
    {
    }

    // The drawable form of Part.
    RCPtr<LVisualPart> GetVisualPart() const;

    const RCPtr<LVisualPartDescriptor> Part;
    const Offsets Placement;
};

class LLookDescriptor final : public virtual LRefCountedObject
{
public:
    // The text rectangle: each edge is Rel times the control's width or height plus Abs.
    struct TextProperties
    {
        float LeftRel = 0.0f;
        std::int32_t LeftAbs = 0;
        float RightRel = 0.0f;
        std::int32_t RightAbs = 0;
        // 0 left, 0.5 centre, 1 right.
        float HAlign = 0.0f;
        float TopRel = 0.0f;
        std::int32_t TopAbs = 0;
        float BottomRel = 0.0f;
        std::int32_t BottomAbs = 0;
        // 0 top, 0.5 centre, 1 bottom.
        float VAlign = 0.0f;
    };

    explicit LLookDescriptor(const String& name) : mName(name) {}

    const String& GetName() const { return mName; }
    const RCPtr<LDockedPart>& GetClientPart() const { return mClientPart; }
    // In document order; the loader appends to it.
    RCPtrArray<LDockedPart, 1, 0>& GetNonClientParts() { return mNonClientParts; }
    const RCPtrArray<LDockedPart, 1, 0>& GetNonClientParts() const { return mNonClientParts; }
    bool HasTextProperties() const { return mHasTextProperties; }
    const TextProperties& GetTextProperties() const { return mText; }
    const RCPtr<LVisualPartDescriptor>& GetTextForegroundPart() const { return mTextForegroundPart; }

    ZVRESULT SetClientPart(const RCPtr<LDockedPart>& part);
    // Stores the text rectangle and its colour part, and marks them valid.
    ZVRESULT SetTextProperties(const TextProperties& text,
                               const RCPtr<LVisualPartDescriptor>& foregroundPart);

private:
    String mName;
    RCPtr<LDockedPart> mClientPart;
    RCPtrArray<LDockedPart, 1, 0> mNonClientParts;
    bool mHasTextProperties = false;
    TextProperties mText;
    RCPtr<LVisualPartDescriptor> mTextForegroundPart;
};

// A look list: entry n is the look for look number n.
using LLookList = LRCPtrArray<LLookDescriptor, 1, 0>;

} // namespace ZV
