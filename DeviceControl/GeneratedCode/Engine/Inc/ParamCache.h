#pragma once
// The fixed-size store of the current value of each of the device module's parameters.
// An entry is addressed by the parameter's offset from the root module's first ID (the
// key's ID), never by the ID itself. A key with the empty description uses the entry as
// one plain value; any other description keeps a ParamValues list in the entry, one
// value per (ID, description). Shared through RCPtr; the root module is its only reader
// and writer and calls it under its own lock, so the cache has none.

#include "DeviceControl/GeneratedCode/Engine/Inc/ParamLists.h"
#include "ZVFramework/ObjectBase/RCPtr.h"

#include <cstdint>
#include <vector>

class LParamCache : public virtual ZV::LRefCountedObject
{
public:
    // count empty entries.
    static ZV::RCPtr<LParamCache> Create(std::uint32_t count);

    // 0 when the entry changed (then OnStored runs if notify is set), 1 when it already
    // held the value, -1 for an entry outside the cache or a malformed list entry.
    virtual ZVRESULT Store(const ZV::ParamDescriptor& key, const ZV::Variant& value, bool notify);
    // Empties the output, then: 0 with the stored value (an entry never stored gives an
    // empty one), 1 when a list entry holds nothing for the description, -1 for an entry
    // outside the cache, or the list reader's error.
    virtual ZVRESULT Lookup(const ZV::ParamDescriptor& key, ZV::Variant& value) const;
    // Told once the root module has filled in the defaults; nothing to do here.
    virtual void SetReady(std::int32_t ready);
    // Runs after a notified change; E_NOTIMPL, which Store ignores.
    virtual ZVRESULT OnStored(std::uint32_t index, const ZV::Variant& stored);

protected:
    explicit LParamCache(std::uint32_t count) : mEntries(count) {}
    ~LParamCache() override = default;

private:
    // Null for an offset outside the cache.
    const ZV::Variant* Entry(std::int32_t offset) const;
    ZVRESULT StoreInList(std::uint32_t index, const ZV::ParamDescriptor& key, const ZV::Variant& value,
                         bool notify);
    void Changed(std::uint32_t index, const ZV::Variant& stored, bool notify);

    std::vector<ZV::Variant> mEntries;
};
