#include "ZVFramework/Renderer/FontRenderer/FontRenderer.h"

#include "ZVFramework/Renderer/Font.h"

#include <algorithm>

namespace ZV
{

LFontRenderer::LFontRenderer(const RCPtr<LGlyphProcessor>& first, const RCPtr<LGlyphProcessor>& second)
    : mFirst(first), mSecond(second)
{
}

RectT<float>& LFontRenderer::MeasureText(RectT<float>& out, const String& text, const ConstRCPtr<LFont>& font)
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // A failed walk would leave the processor holding the bounds of its previous pass.
    if (RenderText(text, font, mSecond, 0, 0.0f, LGlyphProcessor::kMeasurePass) != 0)
        GetTextBounds(left, top, right, bottom);
    const float ascent = static_cast<float>(font->GetAscent());
    const float descent = static_cast<float>(font->GetDescent());
    const float y = std::min(top, ascent);
    out = {left, y, right + 1.0f - left, std::max(bottom, descent) - y};
    return out;
}

void LFontRenderer::GetTextBounds(float& left, float& top, float& right, float& bottom)
{
    if (!mSecond)
    {
        left = top = right = bottom = 0.0f;
        return;
    }
    mSecond->GetBounds(left, top, right, bottom);
}

} // namespace ZV
