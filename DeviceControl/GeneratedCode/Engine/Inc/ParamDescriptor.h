#pragma once
// A parameter named by its identifier and a variant that selects a part of it, and a
// value with its descriptor: the plain values that the modules, the parameter cache and
// the device link pass around. Copies duplicate the variants' payloads. Used by one
// thread at a time.

#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Variant.h"

#include <cstdint>

namespace ZV
{

struct ParamDescriptor
{
    ParamDescriptor() = default;
    explicit ParamDescriptor(std::int32_t id) : mID(id) {}
    ParamDescriptor(std::int32_t id, const Variant& description) : mID(id), mDescription(description) {}

    // Same ID and equal descriptions.
    bool Matches(const ParamDescriptor& other) const
    {
        return mID == other.mID && mDescription == other.mDescription;
    }

    // Non-negative: a model parameter; negative: a pseudo-parameter of the device link.
    std::int32_t mID = -1;
    // Empty for every parameter of the model itself.
    Variant mDescription;
};

struct ParamValue
{
    ParamValue() = default;
    ParamValue(const ParamDescriptor& descriptor, const Variant& value)
        : mDescriptor(descriptor), mValue(value)
    {
    }
    ParamValue(std::int32_t id, const Variant& description, const Variant& value)
        : mDescriptor(id, description), mValue(value)
    {
    }

    ParamDescriptor mDescriptor;
    Variant mValue;
};

// The text of a changed value's notification payload: the ID as unsigned decimal text.
String ParamDescriptorToString(const ParamDescriptor& descriptor);

// Device-specific pseudo-parameters of the device link run from -256 to -129.
inline constexpr std::int32_t kFirstDeviceSpecificParamId = -256;
inline constexpr std::int32_t kLastDeviceSpecificParamId = -129;

inline bool IsDeviceSpecificParamId(std::int32_t id)
{
    return id >= kFirstDeviceSpecificParamId && id <= kLastDeviceSpecificParamId;
}

} // namespace ZV
