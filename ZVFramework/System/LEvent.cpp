#include "ZVFramework/System/LEvent.h"

namespace ZV
{

RCPtr<LEvent> LEvent::Create()
{
    return RCPtr<LEvent>(new LEvent);
}

} // namespace ZV
