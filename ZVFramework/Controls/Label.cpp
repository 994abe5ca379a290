#include "ZVFramework/Controls/Label.h"

namespace ZV
{

ZVRESULT LLabel::PostInitialize()
{
    SetNotFocusable(true);
    return S_OK;
}

String LLabel::GetToolTipText()
{
    return IsTextClipped() ? GetText() : LControl::GetToolTipText();
}

} // namespace ZV
