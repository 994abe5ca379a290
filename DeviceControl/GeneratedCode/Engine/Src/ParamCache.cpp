#include "DeviceControl/GeneratedCode/Engine/Inc/ParamCache.h"

ZV::RCPtr<LParamCache> LParamCache::Create(std::uint32_t count)
{
    return ZV::RCPtr<LParamCache>(new LParamCache(count));
}

const ZV::Variant* LParamCache::Entry(std::int32_t offset) const
{
    auto index = static_cast<std::uint32_t>(offset);
    return index < mEntries.size() ? &mEntries[index] : nullptr;
}

ZVRESULT LParamCache::Store(const ZV::ParamDescriptor& key, const ZV::Variant& value, bool notify)
{
    const ZV::Variant* entry = Entry(key.mID);
    if (!entry)
        return -1;
    auto index = static_cast<std::uint32_t>(key.mID);
    if (key.mDescription.GetType() != ZV::Variant::kEmpty)
        return StoreInList(index, key, value, notify);
    if (entry->IsSameValue(value))
        return S_FALSE;
    mEntries[index] = value;
    Changed(index, mEntries[index], notify);
    return S_OK;
}

ZVRESULT LParamCache::StoreInList(std::uint32_t index, const ZV::ParamDescriptor& key,
                                  const ZV::Variant& value, bool notify)
{
    ZV::ParamValues list(mEntries[index]);
    ZVRESULT result = list.SetValue(key, value);
    if (result < 0)
        return -1;
    if (result != S_OK)
        return result;
    mEntries[index] = list;
    Changed(index, mEntries[index], notify);
    return S_OK;
}

void LParamCache::Changed(std::uint32_t index, const ZV::Variant& stored, bool notify)
{
    if (notify)
        OnStored(index, stored);
}

ZVRESULT LParamCache::Lookup(const ZV::ParamDescriptor& key, ZV::Variant& value) const
{
    value.Clear();
    const ZV::Variant* entry = Entry(key.mID);
    if (!entry)
        return -1;
    if (key.mDescription.GetType() == ZV::Variant::kEmpty)
    {
        value = *entry;
        return S_OK;
    }
    return ZV::ParamValues(*entry).GetValue(key, value);
}

void LParamCache::SetReady(std::int32_t) {}

ZVRESULT LParamCache::OnStored(std::uint32_t, const ZV::Variant&)
{
    return E_NOTIMPL;
}
