#include "ZVFramework/ControlBase/LookDescriptor.h"

#include "ZVFramework/ControlBase/VisualPart.h"

namespace ZV
{

RCPtr<LVisualPart> LDockedPart::GetVisualPart() const
{
    return Part->GetVisualPart();
}

ZVRESULT LLookDescriptor::SetClientPart(const RCPtr<LDockedPart>& part)
{
    mClientPart = part;
    return S_OK;
}

ZVRESULT LLookDescriptor::SetTextProperties(const TextProperties& text,
                                            const RCPtr<LVisualPartDescriptor>& foregroundPart)
{
    mText = text;
    mTextForegroundPart = foregroundPart;
    mHasTextProperties = true;
    return S_OK;
}

} // namespace ZV
