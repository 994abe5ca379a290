#pragma once
// A shell that makes no application: it runs the loop's idle passes for the
// application a test made itself.

#include "ZVFramework/Application/FrameworkShell.h"

namespace ZV::Testing
{

class CBareShell final : public CFrameworkShell
{
protected:
    RCPtr<LFrameworkApp> CreateApplication(const RCPtr<LControlFactory>&, const RCPtr<LStringTable>&,
                                           const String&) override
    {
        return nullptr;
    }
};

} // namespace ZV::Testing
