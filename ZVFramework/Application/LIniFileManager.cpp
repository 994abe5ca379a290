#include "ZVFramework/Application/LIniFileManager.h"

#include "ZVFramework/Application/IniFileManagerProxy.h"
#include "ZVFramework/Utilities/Storage/String.h"

namespace ZV
{

LIniFileManager::LIniFileManager() : mProxy(std::make_unique<CIniFileManagerProxy>()) {}

LIniFileManager::~LIniFileManager() = default;

ZVRESULT LIniFileManager::Load(const String& folder)
{
    return mProxy->Load(folder);
}

ZVRESULT LIniFileManager::Unload()
{
    return mProxy->Unload();
}

ZVRESULT LIniFileManager::OpenIniFile(const String& path, const String& version, const String& application,
                                      std::int32_t& handle)
{
    return mProxy->OpenIniFile(path, version, application, handle);
}

ZVRESULT LIniFileManager::WriteIniFile(std::int32_t handle)
{
    return mProxy->WriteIniFile(handle);
}

bool LIniFileManager::DoesNodeExist(std::int32_t handle, const String& key)
{
    return mProxy->DoesNodeExist(handle, key);
}

ZVRESULT LIniFileManager::CloseIniFile(std::int32_t handle, std::int32_t write)
{
    return mProxy->CloseIniFile(handle, write);
}

ZVRESULT LIniFileManager::GetIniValueInt(std::int32_t handle, const String& key, std::int32_t defaultValue,
                                         std::int32_t& value)
{
    return mProxy->GetIniValueInt(handle, key, defaultValue, value);
}

ZVRESULT LIniFileManager::SetIniValueInt(std::int32_t handle, const String& key, std::int32_t value)
{
    return mProxy->SetIniValueInt(handle, key, value);
}

ZVRESULT LIniFileManager::GetIniValueStr(std::int32_t handle, const String& key, const String& defaultText,
                                         String& text)
{
    return mProxy->GetIniValueStr(handle, key, defaultText, text);
}

ZVRESULT LIniFileManager::SetIniValueStr(std::int32_t handle, const String& key, const String& text)
{
    return mProxy->SetIniValueStr(handle, key, text);
}

ZVRESULT LIniFileManager::GetKeyCount(std::int32_t handle, const String& key, std::int32_t& count)
{
    return mProxy->GetKeyCount(handle, key, count);
}

ZVRESULT LIniFileManager::GetKeyNameAt(std::int32_t handle, const String& key, std::int32_t index,
                                       String& name)
{
    return mProxy->GetKeyNameAt(handle, key, index, name);
}

ZVRESULT LIniFileManager::GetArrayCount(std::int32_t handle, const String& key, std::int32_t& count)
{
    return mProxy->GetArrayCount(handle, key, count);
}

ZVRESULT LIniFileManager::SetArrayCount(std::int32_t handle, const String& key, std::int32_t count)
{
    return mProxy->SetArrayCount(handle, key, count);
}

ZVRESULT LIniFileManager::GetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                                         String& text)
{
    return mProxy->GetArrayItemAt(handle, key, index, text);
}

ZVRESULT LIniFileManager::SetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                                         const String& text)
{
    return mProxy->SetArrayItemAt(handle, key, index, text);
}

ZVRESULT LIniFileManager::RemoveArrayItemAt(std::int32_t handle, const String& key, std::int32_t index)
{
    return mProxy->RemoveArrayItemAt(handle, key, index);
}

} // namespace ZV
