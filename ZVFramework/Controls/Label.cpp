#include "ZVFramework/Controls/Label.h"

namespace ZV
{

namespace
{

// The first laid-out line of the current look is wider than the look's text area.
bool IsFirstLineClipped(const LControl& control)
{
    const RCPtr<LLook>& look = control.GetLook(-1);
    const RCPtr<LFontText>& text = look ? look->GetText() : RCPtr<LFontText>();
    return text && text->GetLineRect(0).width > static_cast<float>(text->GetAreaSize().width);
}

} // namespace

ZVRESULT LLabel::PostInitialize()
{
    SetNotFocusable(true);
    return S_OK;
}

String LLabel::GetToolTipText()
{
    return IsFirstLineClipped(*this) ? GetText() : LControl::GetToolTipText();
}

} // namespace ZV
