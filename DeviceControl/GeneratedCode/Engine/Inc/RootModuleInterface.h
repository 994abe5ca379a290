#pragma once
// The parameter model is a tree of modules: the root module holds one device module,
// which holds the four program modules (MIDI channel, octave, transpose, arpeggiator).
// Every node owns a run of consecutive parameter identifiers from its first parameter
// ID. Modules keep no values: writes and reads climb through the parents to the root,
// which keeps every value in its parameter cache. The editor's screens implement the
// same interfaces, so model and views exchange values through the same operations.
//
// A parent owns its children through RCPtr; a child's parent pointer takes no reference.
// Modules have no lock: every write and device read runs under the root module's lock.

#include "DeviceControl/GeneratedCode/Engine/Inc/ParamDescriptor.h"
#include "ZVFramework/ObjectBase/RCPtr.h"

#include <cstdint>

class LDeviceCommunicationInterface;
class IDevice;

// The program's parameters, at these offsets from the first ID of the device and root modules.
inline constexpr std::uint32_t kMidiChannelOffset = 0;
inline constexpr std::uint32_t kOctaveOffset = 1;
inline constexpr std::uint32_t kTransposeOffset = 2;
inline constexpr std::uint32_t kArpeggiatorOffset = 3;
inline constexpr std::uint32_t kDeviceParamCount = 4;

class LParameterizedModule : public virtual ZV::LRefCountedObject
{
public:
    // Stores the three; reserved is kept and never read. Subclasses check the position.
    virtual void SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved);
    virtual ZV::ConstRCPtr<LParameterizedModule> GetParamModule(std::int32_t id) const;
    // The module that owns id; here the module itself, whatever the ID.
    virtual ZV::RCPtr<LParameterizedModule> GetParamModule(std::int32_t id);
    // A value owner passes the write to its parent (-1 without parent); any other module raises.
    virtual ZVRESULT SetParamValueLocal(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value,
                                        bool fromDevice);
    // A value owner reads through its parent (empty without parent); any other module raises.
    virtual ZV::Variant GetParamValueLocal(const ZV::ParamDescriptor& descriptor);
    // The parent's; -1 without parent.
    virtual ZVRESULT SetParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value);
    // The parent's; empty without parent.
    virtual ZV::Variant GetParamValue(const ZV::ParamDescriptor& descriptor);
    // The empty variant.
    virtual ZV::Variant GetParamValueDefault(std::int32_t id);
    // Operations for the whole tree: the device and root modules pass them down, the program
    // modules do nothing.
    virtual void Broadcast();
    virtual void SecondBroadcast();
    // 1 for every argument.
    virtual std::int32_t Query(std::int32_t argument);
    // Both climb to the top through the parents' ReceiveUpward, where they end.
    virtual void SendUpward(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    virtual void ReceiveUpward(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    // The parent's; E_FAIL without parent.
    virtual ZVRESULT UpdateCachedParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value);
    // The parent's; empty without parent.
    virtual ZV::Variant GetCachedParamValue(const ZV::ParamDescriptor& descriptor);

    // The module at the top of the parent chain (this module when it has no parent).
    ZV::RCPtr<LParameterizedModule> GetRoot();
    LParameterizedModule* GetParent() const { return mParent; }
    std::int32_t GetFirstParamID() const { return mFirstParamID; }
    bool IsValueOwner() const { return mValueOwner; }
    // The distance of id from the first ID, as unsigned: IDs below the first are far away.
    std::uint32_t GetParamOffset(std::int32_t id) const
    {
        return static_cast<std::uint32_t>(id) - static_cast<std::uint32_t>(mFirstParamID);
    }

protected:
    explicit LParameterizedModule(bool valueOwner) : mValueOwner(valueOwner) {}

private:
    ZV::RCPtr<LParameterizedModule> GetParentReference() const
    {
        return ZV::RCPtr<LParameterizedModule>(mParent);
    }

    LParameterizedModule* mParent = nullptr;
    bool mValueOwner;
    std::int32_t mFirstParamID = 0;
    std::int32_t mReserved = 0;
};

// Creates a module and lets it create its children, as every module factory does.
template <class Module>
ZV::RCPtr<Module> CreateModule(Module* module)
{
    ZV::RCPtr<Module> held(module);
    held->CreateSubModules();
    return held;
}

// The interfaces of the four program modules add no operations of their own.
class IMidiChannel : public LParameterizedModule
{
protected:
    explicit IMidiChannel(bool valueOwner) : LParameterizedModule(valueOwner) {}
};

class IOctave : public LParameterizedModule
{
protected:
    explicit IOctave(bool valueOwner) : LParameterizedModule(valueOwner) {}
};

class ITranspose : public LParameterizedModule
{
protected:
    explicit ITranspose(bool valueOwner) : LParameterizedModule(valueOwner) {}
};

class IArpeggiator : public LParameterizedModule
{
protected:
    explicit IArpeggiator(bool valueOwner) : LParameterizedModule(valueOwner) {}
};

// The device: places its four program modules at consecutive identifiers after its own
// first ID, routes identifiers to them and passes the tree-wide operations down.
class IDevice : public LParameterizedModule
{
public:
    // Stores the three, then attaches each present module at first ID + its offset.
    void SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved) override;
    using LParameterizedModule::GetParamModule;
    // The program module at the offset of id, or null.
    ZV::RCPtr<LParameterizedModule> GetParamModule(std::int32_t id) override;
    void Broadcast() override;
    void SecondBroadcast() override;

    virtual ZV::ConstRCPtr<IMidiChannel> GetMidiChannel() const;
    virtual ZV::RCPtr<IMidiChannel> GetMidiChannel() = 0;
    virtual ZV::ConstRCPtr<IOctave> GetOctave() const;
    virtual ZV::RCPtr<IOctave> GetOctave() = 0;
    virtual ZV::ConstRCPtr<ITranspose> GetTranspose() const;
    virtual ZV::RCPtr<ITranspose> GetTranspose() = 0;
    virtual ZV::ConstRCPtr<IArpeggiator> GetArpeggiator() const;
    virtual ZV::RCPtr<IArpeggiator> GetArpeggiator() = 0;

protected:
    IDevice() : LParameterizedModule(false) {}

private:
    // The module at an offset below kDeviceParamCount, null when missing.
    ZV::RCPtr<LParameterizedModule> GetModuleAt(std::uint32_t offset);
};

// The top of the tree and the one place where values live. It routes the identifiers
// from its first ID to first ID + 3 to its device module.
class IRootModule : public LParameterizedModule
{
public:
    // Stores the three, then attaches the device module, when there is one, at the same first ID.
    void SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved) override;
    using LParameterizedModule::GetParamModule;
    // The device module's answer for the IDs it places; null for any other.
    ZV::RCPtr<LParameterizedModule> GetParamModule(std::int32_t id) override;
    void Broadcast() override;
    void SecondBroadcast() override;

    // Reports a changed value to the model's users.
    virtual void OnParamValueChanged(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) = 0;
    // The link to the device-control library.
    virtual ZV::RCPtr<LDeviceCommunicationInterface> GetDeviceCommunicationInterface() = 0;
    virtual ZV::ConstRCPtr<LParameterizedModule> GetPseudoParamModule(std::int32_t id) const;
    // The module of a device-specific pseudo-parameter: none in this model.
    virtual ZV::RCPtr<LParameterizedModule> GetPseudoParamModule(std::int32_t id);
    // The writes and device reads of the model's users.
    virtual ZVRESULT SetDeviceParamValue(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value) = 0;
    virtual ZVRESULT GetDeviceParamValue(const ZV::ParamDescriptor& descriptor, ZV::Variant& value) = 0;
    virtual ZV::ConstRCPtr<IDevice> GetDevice() const;
    virtual ZV::RCPtr<IDevice> GetDevice() = 0;

protected:
    IRootModule() : LParameterizedModule(false) {}
};
