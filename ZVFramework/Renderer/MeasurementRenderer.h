#pragma once
// The text measuring part of a renderer, which fonts and text layout use (the
// application hands its renderer out as this interface). Both operations work
// outside frames. User-interface thread only.

#include "ZVFramework/ObjectBase/RCPtr.h"
#include "ZVFramework/Utilities/Graphics/Geometry.h"
#include "ZVFramework/Utilities/Storage/String.h"

#include <cstdint>

namespace ZV
{

class LFont;

class LMeasurementRenderer : public virtual LRefCountedObject
{
public:
    // Whole-pixel metrics of the font: the line height, the ascent (negative,
    // above the baseline) and the descent.
    virtual ZVRESULT GetFontMetrics(const ConstRCPtr<LFont>& font, std::int32_t& lineHeight,
                                    std::int32_t& ascent, std::int32_t& descent) = 0;
    // The box of one line of text relative to its baseline: x 0, y the ascent,
    // width the advance (trailing spaces included), height the line height.
    // Writes it into `out` and returns `out`.
    virtual RectT<float>& MeasureText(RectT<float>& out, const String& text,
                                      const ConstRCPtr<LFont>& font) = 0;
};

} // namespace ZV
