#pragma once
// The application's settings service: settings files reached through handles,
// with integer and text values, key enumeration and arrays. Results are the
// settings library's own codes (0 success, negative failure); outputs are preset
// (the default, 0 or the empty text) before anything is called.

#include "ZVFramework/ObjectBase/Result.h"
#include "ZVFramework/ObjectBase/StringFwd.h"

#include <cstdint>

namespace ZV
{

class IIniFileManager
{
public:
    // Loads the settings library from the folder (empty: by its bare name);
    // 1 when it is loaded already.
    virtual ZVRESULT Load(const String& folder) = 0;
    // 1 when nothing is loaded.
    virtual ZVRESULT Unload() = 0;
    virtual ZVRESULT OpenIniFile(const String& path, const String& version, const String& application,
                                 std::int32_t& handle) = 0;
    virtual ZVRESULT WriteIniFile(std::int32_t handle) = 0;
    virtual bool DoesNodeExist(std::int32_t handle, const String& key) = 0;
    virtual ZVRESULT CloseIniFile(std::int32_t handle, std::int32_t write) = 0;
    virtual ZVRESULT GetIniValueInt(std::int32_t handle, const String& key, std::int32_t defaultValue,
                                    std::int32_t& value) = 0;
    virtual ZVRESULT SetIniValueInt(std::int32_t handle, const String& key, std::int32_t value) = 0;
    virtual ZVRESULT GetIniValueStr(std::int32_t handle, const String& key, const String& defaultText,
                                    String& text) = 0;
    virtual ZVRESULT SetIniValueStr(std::int32_t handle, const String& key, const String& text) = 0;
    virtual ZVRESULT GetKeyCount(std::int32_t handle, const String& key, std::int32_t& count) = 0;
    virtual ZVRESULT GetKeyNameAt(std::int32_t handle, const String& key, std::int32_t index,
                                  String& name) = 0;
    virtual ZVRESULT GetArrayCount(std::int32_t handle, const String& key, std::int32_t& count) = 0;
    virtual ZVRESULT SetArrayCount(std::int32_t handle, const String& key, std::int32_t count) = 0;
    virtual ZVRESULT GetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                                    String& text) = 0;
    virtual ZVRESULT SetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                                    const String& text) = 0;
    virtual ZVRESULT RemoveArrayItemAt(std::int32_t handle, const String& key, std::int32_t index) = 0;

protected:
    ~IIniFileManager() = default;
};

} // namespace ZV
