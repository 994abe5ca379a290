#pragma once
// The device link: the model's only path to the device-control library. The program
// modules write device-specific pseudo-parameters through it; the root module and the
// engine use the rest of its operations. Shared through RCPtr.

#include "DeviceControl/GeneratedCode/Engine/Inc/ParamDescriptor.h"
#include "ZVFramework/ObjectBase/RefCountedObject.h"

class LDeviceCommunicationInterface : public virtual ZV::LRefCountedObject
{
public:
    // Writes one parameter through the library, or handles a pseudo-parameter of the link.
    virtual ZVRESULT SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) = 0;
};
