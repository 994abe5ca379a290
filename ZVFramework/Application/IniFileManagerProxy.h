#pragma once
// The settings library seen through its 15 exports, loaded at run time: texts
// go in as UTF-8 and come back decoded. While the library, or one export, is
// missing, an operation answers E_FAIL (DoesNodeExist false) with its outputs
// preset. Owned by LIniFileManager; used on the user-interface thread only.

#include "ZVFramework/Application/IIniFileManager.h"
#include "ZVFramework/Platform/DynamicLibrary.h"
#include "ZVFramework/Platform/IniFileManager/IniFileManager.h"

class CIniFileManagerProxy final : public ZV::IIniFileManager
{
public:
    CIniFileManagerProxy() = default;
    CIniFileManagerProxy(const CIniFileManagerProxy&) = delete;
    CIniFileManagerProxy& operator=(const CIniFileManagerProxy&) = delete;
    ~CIniFileManagerProxy() = default;

    ZVRESULT Load(const ZV::String& folder) override;
    ZVRESULT Unload() override;
    ZVRESULT OpenIniFile(const ZV::String& path, const ZV::String& version, const ZV::String& application,
                         std::int32_t& handle) override;
    ZVRESULT WriteIniFile(std::int32_t handle) override;
    bool DoesNodeExist(std::int32_t handle, const ZV::String& key) override;
    ZVRESULT CloseIniFile(std::int32_t handle, std::int32_t write) override;
    ZVRESULT GetIniValueInt(std::int32_t handle, const ZV::String& key, std::int32_t defaultValue,
                            std::int32_t& value) override;
    ZVRESULT SetIniValueInt(std::int32_t handle, const ZV::String& key, std::int32_t value) override;
    ZVRESULT GetIniValueStr(std::int32_t handle, const ZV::String& key, const ZV::String& defaultText,
                            ZV::String& text) override;
    ZVRESULT SetIniValueStr(std::int32_t handle, const ZV::String& key, const ZV::String& text) override;
    ZVRESULT GetKeyCount(std::int32_t handle, const ZV::String& key, std::int32_t& count) override;
    ZVRESULT GetKeyNameAt(std::int32_t handle, const ZV::String& key, std::int32_t index,
                          ZV::String& name) override;
    ZVRESULT GetArrayCount(std::int32_t handle, const ZV::String& key, std::int32_t& count) override;
    ZVRESULT SetArrayCount(std::int32_t handle, const ZV::String& key, std::int32_t count) override;
    ZVRESULT GetArrayItemAt(std::int32_t handle, const ZV::String& key, std::int32_t index,
                            ZV::String& text) override;
    ZVRESULT SetArrayItemAt(std::int32_t handle, const ZV::String& key, std::int32_t index,
                            const ZV::String& text) override;
    ZVRESULT RemoveArrayItemAt(std::int32_t handle, const ZV::String& key, std::int32_t index) override;

private:
    // The export of the text readers: (handle, key, [default or index], buffer, size, needed).
    template <class Call>
    static ZVRESULT ReadText(Call&& call, ZV::String& text);

    // The exports' addresses, each null while unresolved.
    struct Exports
    {
        decltype(&::OpenIniFile) OpenIniFile = nullptr;
        decltype(&::WriteIniFile) WriteIniFile = nullptr;
        decltype(&::CloseIniFile) CloseIniFile = nullptr;
        decltype(&::DoesNodeExist) DoesNodeExist = nullptr;
        decltype(&::GetIniValueInt) GetIniValueInt = nullptr;
        decltype(&::SetIniValueInt) SetIniValueInt = nullptr;
        decltype(&::GetIniValueStr) GetIniValueStr = nullptr;
        decltype(&::SetIniValueStr) SetIniValueStr = nullptr;
        decltype(&::GetKeyCount) GetKeyCount = nullptr;
        decltype(&::GetKeyNameAt) GetKeyNameAt = nullptr;
        decltype(&::GetArrayCount) GetArrayCount = nullptr;
        decltype(&::SetArrayCount) SetArrayCount = nullptr;
        decltype(&::GetArrayItemAt) GetArrayItemAt = nullptr;
        decltype(&::SetArrayItemAt) SetArrayItemAt = nullptr;
        decltype(&::RemoveArrayItemAt) RemoveArrayItemAt = nullptr;
    };

    // Resolves every export; true when all were found.
    bool ResolveExports();

    Exports mExports;
    ZV::Platform::DynamicLibrary mLibrary;
};
