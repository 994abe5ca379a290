#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"

#include <stdexcept>

namespace
{

constexpr const char* kInterfaceSource = "devicecontrol\\generatedcode\\engine\\inc\\RootModuleInterface";

} // namespace

void LParameterizedModule::SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID,
                                           std::int32_t reserved)
{
    mParent = parent;
    mFirstParamID = firstID;
    mReserved = reserved;
}

ZV::ConstRCPtr<LParameterizedModule> LParameterizedModule::GetParamModule(std::int32_t id) const
{
    return const_cast<LParameterizedModule*>(this)->GetParamModule(id);
}

ZV::RCPtr<LParameterizedModule> LParameterizedModule::GetParamModule(std::int32_t)
{
    return ZV::RCPtr<LParameterizedModule>(this);
}

ZVRESULT LParameterizedModule::SetParamValueLocal(const ZV::ParamDescriptor& descriptor,
                                                  const ZV::Variant& value, bool)
{
    if (!mValueOwner)
        ZV::Raise<std::logic_error>({"LParameterizedModule::SetParamValueLocal", kInterfaceSource, 102});
    return LParameterizedModule::SetParamValue(descriptor, value);
}

ZV::Variant LParameterizedModule::GetParamValueLocal(const ZV::ParamDescriptor& descriptor)
{
    if (!mValueOwner)
        ZV::Raise<std::logic_error>({"LParameterizedModule::GetParamValueLocal", kInterfaceSource, 116});
    return LParameterizedModule::GetParamValue(descriptor);
}

ZVRESULT LParameterizedModule::SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value)
{
    ZV::RCPtr<LParameterizedModule> parent = GetParentReference();
    return parent ? parent->SetParamValue(descriptor, value) : -1;
}

ZV::Variant LParameterizedModule::GetParamValue(const ZV::ParamDescriptor& descriptor)
{
    ZV::RCPtr<LParameterizedModule> parent = GetParentReference();
    return parent ? parent->GetParamValue(descriptor) : ZV::Variant();
}

ZV::Variant LParameterizedModule::GetParamValueDefault(std::int32_t)
{
    return ZV::Variant();
}

void LParameterizedModule::Broadcast() {}

void LParameterizedModule::SecondBroadcast() {}

std::int32_t LParameterizedModule::Query(std::int32_t)
{
    return 1;
}

void LParameterizedModule::SendUpward(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    if (ZV::RCPtr<LParameterizedModule> parent = GetParentReference())
        parent->ReceiveUpward(a, b, c, d);
}

void LParameterizedModule::ReceiveUpward(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    if (ZV::RCPtr<LParameterizedModule> parent = GetParentReference())
        parent->ReceiveUpward(a, b, c, d);
}

ZVRESULT LParameterizedModule::UpdateCachedParamValue(const ZV::ParamDescriptor& descriptor,
                                                      const ZV::Variant& value)
{
    ZV::RCPtr<LParameterizedModule> parent = GetParentReference();
    return parent ? parent->UpdateCachedParamValue(descriptor, value) : E_FAIL;
}

ZV::Variant LParameterizedModule::GetCachedParamValue(const ZV::ParamDescriptor& descriptor)
{
    ZV::RCPtr<LParameterizedModule> parent = GetParentReference();
    return parent ? parent->GetCachedParamValue(descriptor) : ZV::Variant();
}

ZV::RCPtr<LParameterizedModule> LParameterizedModule::GetRoot()
{
    LParameterizedModule* module = this;
    while (module->mParent)
        module = module->mParent;
    return ZV::RCPtr<LParameterizedModule>(module);
}

void IDevice::SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved)
{
    LParameterizedModule::SetFirstParamID(parent, firstID, reserved);
    for (std::uint32_t offset = 0; offset < kDeviceParamCount; ++offset)
        if (ZV::RCPtr<LParameterizedModule> module = GetModuleAt(offset))
            module->SetFirstParamID(
                this, static_cast<std::int32_t>(static_cast<std::uint32_t>(firstID) + offset), 0);
}

ZV::RCPtr<LParameterizedModule> IDevice::GetParamModule(std::int32_t id)
{
    std::uint32_t offset = GetParamOffset(id);
    if (offset >= kDeviceParamCount)
        return nullptr;
    ZV::RCPtr<LParameterizedModule> module = GetModuleAt(offset);
    return module ? module->GetParamModule(id) : nullptr;
}

void IDevice::Broadcast()
{
    for (std::uint32_t offset = 0; offset < kDeviceParamCount; ++offset)
        if (ZV::RCPtr<LParameterizedModule> module = GetModuleAt(offset))
            module->Broadcast();
}

void IDevice::SecondBroadcast()
{
    for (std::uint32_t offset = 0; offset < kDeviceParamCount; ++offset)
        if (ZV::RCPtr<LParameterizedModule> module = GetModuleAt(offset))
            module->SecondBroadcast();
}

ZV::RCPtr<LParameterizedModule> IDevice::GetModuleAt(std::uint32_t offset)
{
    switch (offset)
    {
    case kMidiChannelOffset:
        return GetMidiChannel();
    case kOctaveOffset:
        return GetOctave();
    case kTransposeOffset:
        return GetTranspose();
    default:
        return GetArpeggiator();
    }
}

ZV::ConstRCPtr<IMidiChannel> IDevice::GetMidiChannel() const
{
    return const_cast<IDevice*>(this)->GetMidiChannel();
}

ZV::ConstRCPtr<IOctave> IDevice::GetOctave() const
{
    return const_cast<IDevice*>(this)->GetOctave();
}

ZV::ConstRCPtr<ITranspose> IDevice::GetTranspose() const
{
    return const_cast<IDevice*>(this)->GetTranspose();
}

ZV::ConstRCPtr<IArpeggiator> IDevice::GetArpeggiator() const
{
    return const_cast<IDevice*>(this)->GetArpeggiator();
}

void IRootModule::SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved)
{
    LParameterizedModule::SetFirstParamID(parent, firstID, reserved);
    if (ZV::RCPtr<IDevice> device = GetDevice())
        device->SetFirstParamID(this, firstID, 0);
}

ZV::RCPtr<LParameterizedModule> IRootModule::GetParamModule(std::int32_t id)
{
    ZV::RCPtr<IDevice> device = GetDevice();
    if (!device || GetParamOffset(id) >= kDeviceParamCount)
        return nullptr;
    return device->GetParamModule(id);
}

void IRootModule::Broadcast()
{
    if (ZV::RCPtr<IDevice> device = GetDevice())
        device->Broadcast();
}

void IRootModule::SecondBroadcast()
{
    if (ZV::RCPtr<IDevice> device = GetDevice())
        device->SecondBroadcast();
}

ZV::ConstRCPtr<LParameterizedModule> IRootModule::GetPseudoParamModule(std::int32_t id) const
{
    return const_cast<IRootModule*>(this)->GetPseudoParamModule(id);
}

ZV::RCPtr<LParameterizedModule> IRootModule::GetPseudoParamModule(std::int32_t)
{
    return nullptr;
}

ZV::ConstRCPtr<IDevice> IRootModule::GetDevice() const
{
    return const_cast<IRootModule*>(this)->GetDevice();
}
