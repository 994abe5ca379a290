#include "ZVFramework/ControlBase/LookDescriptor.h"

namespace ZV
{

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
