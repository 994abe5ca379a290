#pragma once
// One skin look of a control: a client part filling the client rectangle,
// frame parts docked to the control's edges, and optionally the label text,
// laid out in a text box and drawn in the colour of its foreground part.
// The look lays itself out for the control's size, draws each part once per
// dirty rectangle that meets it (clipped to that rectangle), and answers the
// colour it shows at a point for hit testing. Made and held by its control.
// User-interface thread only.

#include "ZVFramework/ControlBase/LookDescriptor.h"
#include "ZVFramework/ControlBase/VisualPart.h"
#include "ZVFramework/Renderer/FontText.h"
#include "ZVFramework/Utilities/Graphics/RectRegion.h"

#include <cstdint>
#include <vector>

namespace ZV
{

class LRenderer;

class LLook final : public virtual LRefCountedObject
{
public:
    // A look initialised from the descriptor; wordWrap is true for controls
    // whose text wraps.
    static RCPtr<LLook> Create(const ConstRCPtr<LLookDescriptor>& descriptor, bool wordWrap);

    // Takes the descriptor's parts and text properties and lays out again for
    // the current size. A look has no layout before its first non-zero size.
    void Initialize(const ConstRCPtr<LLookDescriptor>& descriptor, bool wordWrap);
    // Lays the parts and the text box out for the control's size; always true.
    bool SetSize(const SizeT<std::int32_t>& size);

    // Both give the text object the value: true when it cleared the text's
    // layout, and true for a look without text.
    bool SetText(const String& text);
    bool SetFont(const ConstRCPtr<LFont>& font);
    // With a picture: an extra picture part for the client area, drawn above
    // the client part (or instead of it when replacesClient); false. Without:
    // removes the extra picture (false), or true when there was none.
    bool SetBitmap(const ConstRCPtr<LBitmap>& bitmap, std::int32_t resizeType, bool replacesClient);
    // In control coordinates; drawing happens only inside it. Empty: no restriction.
    void SetLookRegion(const RectRegion& region) { mLookRegion = region; }

    // 0xAARRGGBB shown at a point of the control: the first frame part that
    // shows something there, else the extra picture, else the client part;
    // LVisualPart::kNoColor where nothing is shown.
    std::uint32_t GetColorAtPoint(const PointT<std::int32_t>& point) const;

    // The drawing operations expect the renderer's origin at the control's
    // corner and take the frame's dirty region in window coordinates.
    // The frame parts; 1 when a part's drawing answered non-zero, else 0.
    std::int32_t Draw(LRenderer& renderer, const RectRegion& dirty) const;
    // The client part and the extra picture; as Draw.
    std::int32_t DrawClient(LRenderer& renderer, const RectRegion& dirty) const;
    // The label text, shifted back by textOffset; 1 without text, else 0.
    // Raises Domain Errors for a foreground part that is a picture or a gradient.
    std::int32_t DrawLabelText(LRenderer& renderer, const RectRegion& dirty,
                               const PointT<double>& textOffset) const;

    const ConstRCPtr<LLookDescriptor>& GetDescriptor() const { return mDescriptor; }
    const SizeT<std::int32_t>& GetSize() const { return mSize; }
    const RectT<std::int32_t>& GetClientRect() const { return mClientRect; }
    std::uint32_t GetPartCount() const { return static_cast<std::uint32_t>(mPartRects.size()); }
    const RectT<std::int32_t>& GetPartRect(std::uint32_t i) const { return mPartRects[i]; }
    const ConstRCPtr<LVisualPart>& GetPart(std::uint32_t i) const { return mParts[i]; }
    const ConstRCPtr<LVisualPart>& GetClientPart() const { return mClientPart; }
    const ConstRCPtr<LVisualPart>& GetBitmapPart() const { return mBitmapPart; }
    const ConstRCPtr<LVisualPart>& GetTextForegroundPart() const { return mTextForegroundPart; }
    void SetTextForegroundPart(const ConstRCPtr<LVisualPart>& part) { mTextForegroundPart = part; }
    // Null for a look without text properties.
    const RCPtr<LFontText>& GetText() const { return mText; }
    // The text box's corner within the control; its size is the text's area.
    const PointT<std::int32_t>& GetTextOrigin() const { return mTextOrigin; }
    const RectRegion& GetLookRegion() const { return mLookRegion; }

private:
    LLook() = default;

    void LayOutClient();
    void LayOutParts();
    void LayOutText();
    RectT<std::int32_t> GetTextBox() const;
    // Runs draw once for every dirty rectangle that meets the target inside the
    // look region and the renderer's clip, with a clip pushed at pushRect and
    // clipped to that meeting.
    template <class DrawStep>
    void DrawInDirtyRects(LRenderer& renderer, const RectRegion& dirty, const RectT<std::int32_t>& target,
                          const RectT<std::int32_t>& pushRect, DrawStep draw) const;
    void DrawTextLines(LRenderer& renderer, const PointT<double>& textOffset) const;

    ConstRCPtr<LLookDescriptor> mDescriptor;
    ConstRCPtr<LVisualPart> mTextForegroundPart;
    SizeT<std::int32_t> mSize;
    RectT<std::int32_t> mClientRect;
    std::vector<RectT<std::int32_t>> mPartRects;
    std::vector<ConstRCPtr<LVisualPart>> mParts;
    ConstRCPtr<LVisualPart> mClientPart;
    ConstRCPtr<LVisualPart> mBitmapPart;
    bool mBitmapReplacesClient = false;
    RCPtr<LFontText> mText;
    PointT<std::int32_t> mTextOrigin;
    RectRegion mLookRegion;
};

} // namespace ZV
