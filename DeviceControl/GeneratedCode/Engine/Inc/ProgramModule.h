#pragma once
// What the four program modules (MIDI channel, octave, transpose, arpeggiator) share:
// each owns one parameter identifier, at a fixed offset from the root module's first ID,
// whose value is a block of bytes with a fixed default. The modules check identifiers,
// give the default and pass writes and reads on to the root; they keep no value. Thread
// rules as for every module: callers hold the root module's lock.

#include "DeviceControl/GeneratedCode/Engine/Inc/RootModuleInterface.h"

#include <cstdint>
#include <span>

// The fixed facts of one program module and the checks built on them.
class CProgramParam
{
public:
    constexpr CProgramParam(std::uint32_t offset, std::span<const std::uint8_t> defaultBytes,
                            const char* className, const char* sourcePath)
        : mOffset(offset), mDefaultBytes(defaultBytes), mClassName(className), mSourcePath(sourcePath)
    {
    }

    // Raises "Invalid FirstParamID" unless the module sits at the root's first ID + offset.
    void CheckPosition(LParameterizedModule& module) const;
    // Raises unless id is the module's own.
    void CheckOwnID(const LParameterizedModule& module, std::int32_t id, const char* operation,
                    int line) const;
    // A new block holding the default bytes.
    ZV::Variant CreateDefault() const;
    // The own ID goes to the root; a device-specific pseudo-parameter from the model's users
    // goes to the device link and gives 1; anything else gives -1.
    ZVRESULT SetValueLocal(LParameterizedModule& module, const ZV::ParamDescriptor& descriptor,
                           const ZV::Variant& value, bool fromDevice) const;

private:
    std::uint32_t mOffset;
    std::span<const std::uint8_t> mDefaultBytes;
    const char* mClassName;
    const char* mSourcePath;
};

// The base of the four program module classes, each built on its own interface.
template <class Interface>
class LProgramModule : public Interface
{
public:
    void SetFirstParamID(LParameterizedModule* parent, std::int32_t firstID, std::int32_t reserved) override
    {
        // Stored first: a refused position stays attached.
        Interface::SetFirstParamID(parent, firstID, reserved);
        mParam.CheckPosition(*this);
    }
    ZV::Variant GetParamValueLocal(const ZV::ParamDescriptor& descriptor) override
    {
        mParam.CheckOwnID(*this, descriptor.mID, "GetParamValueLocal", 91);
        return Interface::GetParamValueLocal(descriptor);
    }
    ZV::Variant GetParamValueDefault(std::int32_t id) override
    {
        mParam.CheckOwnID(*this, id, "GetParamValueDefault", 210);
        return mParam.CreateDefault();
    }
    ZVRESULT SetParamValueLocal(const ZV::ParamDescriptor& descriptor, const ZV::Variant& value,
                                bool fromDevice) override
    {
        return mParam.SetValueLocal(*this, descriptor, value, fromDevice);
    }
    // A program module has no children.
    void CreateSubModules() {}

protected:
    explicit LProgramModule(const CProgramParam& param) : Interface(true), mParam(param) {}

private:
    const CProgramParam& mParam;
};
