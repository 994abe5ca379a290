#pragma once
// The application's settings service: a reference-counted object that owns
// the proxy of the settings library and forwards every operation to it.
// Created and owned by the application; user-interface thread only.

#include "ZVFramework/Application/IIniFileManager.h"
#include "ZVFramework/ObjectBase/RefCountedObject.h"

#include <memory>

class CIniFileManagerProxy;

namespace ZV
{

class LIniFileManager final : public IIniFileManager, public virtual LRefCountedObject
{
public:
    LIniFileManager();
    ~LIniFileManager() override;

    ZVRESULT Load(const String& folder) override;
    ZVRESULT Unload() override;
    ZVRESULT OpenIniFile(const String& path, const String& version, const String& application,
                         std::int32_t& handle) override;
    ZVRESULT WriteIniFile(std::int32_t handle) override;
    bool DoesNodeExist(std::int32_t handle, const String& key) override;
    ZVRESULT CloseIniFile(std::int32_t handle, std::int32_t write) override;
    ZVRESULT GetIniValueInt(std::int32_t handle, const String& key, std::int32_t defaultValue,
                            std::int32_t& value) override;
    ZVRESULT SetIniValueInt(std::int32_t handle, const String& key, std::int32_t value) override;
    ZVRESULT GetIniValueStr(std::int32_t handle, const String& key, const String& defaultText,
                            String& text) override;
    ZVRESULT SetIniValueStr(std::int32_t handle, const String& key, const String& text) override;
    ZVRESULT GetKeyCount(std::int32_t handle, const String& key, std::int32_t& count) override;
    ZVRESULT GetKeyNameAt(std::int32_t handle, const String& key, std::int32_t index, String& name) override;
    ZVRESULT GetArrayCount(std::int32_t handle, const String& key, std::int32_t& count) override;
    ZVRESULT SetArrayCount(std::int32_t handle, const String& key, std::int32_t count) override;
    ZVRESULT GetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                            String& text) override;
    ZVRESULT SetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                            const String& text) override;
    ZVRESULT RemoveArrayItemAt(std::int32_t handle, const String& key, std::int32_t index) override;

private:
    std::unique_ptr<CIniFileManagerProxy> mProxy;
};

} // namespace ZV
