#include "ZVFramework/Application/IniFileManagerProxy.h"

#include "ZVFramework/Utilities/Storage/String.h"
#include "ZVFramework/Utilities/Storage/Utf.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{

using ZV::String;
using ZV::StringA;

constexpr std::int32_t FirstBufferSize = 1024;

template <class Function, class... Args>
ZVRESULT Call(Function* function, Args... args)
{
    return function ? function(args...) : E_FAIL;
}

template <class Function>
bool Resolve(const ZV::Platform::DynamicLibrary& library, const char* name, Function*& address)
{
    address = library.ResolveAs<Function>(name);
    return address != nullptr;
}

StringA Utf8(const String& text)
{
    return text.ToNarrow();
}

bool EndsWithSeparator(const String& folder)
{
    const auto last = folder[folder.GetLength() - 1];
    return last == u'/' || last == u'\\';
}

} // namespace

template <class Read>
ZVRESULT CIniFileManagerProxy::ReadText(Read&& read, String& text)
{
    std::array<char, FirstBufferSize> first{};
    std::int32_t needed = 0;
    const auto result = read(first.data(), FirstBufferSize, &needed);
    if (result == IniResultOk)
    {
        first.back() = 0;
        text = ZV::ConvertFromUtf8(first.data());
    }
    if (result != IniResultTooSmall)
        return result;
    // The library told the size it needs; a second "too small" is a failure
    // like any other and leaves the text as it was.
    if (needed <= 0)
        return E_FAIL;
    std::vector<char> buffer(static_cast<std::size_t>(needed), 0);
    const auto second = read(buffer.data(), needed, &needed);
    if (second == IniResultOk)
    {
        buffer.back() = 0;
        text = ZV::ConvertFromUtf8(buffer.data());
    }
    return second;
}

bool CIniFileManagerProxy::ResolveExports()
{
    const bool found[] = {
        Resolve(mLibrary, "OpenIniFile", mExports.OpenIniFile),
        Resolve(mLibrary, "WriteIniFile", mExports.WriteIniFile),
        Resolve(mLibrary, "CloseIniFile", mExports.CloseIniFile),
        Resolve(mLibrary, "DoesNodeExist", mExports.DoesNodeExist),
        Resolve(mLibrary, "GetIniValueInt", mExports.GetIniValueInt),
        Resolve(mLibrary, "SetIniValueInt", mExports.SetIniValueInt),
        Resolve(mLibrary, "GetIniValueStr", mExports.GetIniValueStr),
        Resolve(mLibrary, "SetIniValueStr", mExports.SetIniValueStr),
        Resolve(mLibrary, "GetKeyCount", mExports.GetKeyCount),
        Resolve(mLibrary, "GetKeyNameAt", mExports.GetKeyNameAt),
        Resolve(mLibrary, "GetArrayCount", mExports.GetArrayCount),
        Resolve(mLibrary, "SetArrayCount", mExports.SetArrayCount),
        Resolve(mLibrary, "GetArrayItemAt", mExports.GetArrayItemAt),
        Resolve(mLibrary, "SetArrayItemAt", mExports.SetArrayItemAt),
        Resolve(mLibrary, "RemoveArrayItemAt", mExports.RemoveArrayItemAt),
    };
    return std::ranges::all_of(found, [](bool resolved) { return resolved; });
}

ZVRESULT CIniFileManagerProxy::Load(const String& folder)
{
    if (mLibrary.IsLoaded())
        return S_FALSE;
    String path = folder;
    if (!folder.IsEmpty() && !EndsWithSeparator(folder))
        path += String(u"/");
    path += String(u"IniFileManager.dll");
    mLibrary = ZV::Platform::DynamicLibrary::Open(Utf8(path).GetString());
    if (!mLibrary.IsLoaded())
        return E_FAIL;
    // A library without every export stays loaded with what was found.
    return ResolveExports() ? S_OK : E_FAIL;
}

ZVRESULT CIniFileManagerProxy::Unload()
{
    if (!mLibrary.IsLoaded())
        return S_FALSE;
    mExports = {};
    return mLibrary.Unload() ? S_OK : E_FAIL;
}

ZVRESULT CIniFileManagerProxy::OpenIniFile(const String& path, const String& version,
                                           const String& application, std::int32_t& handle)
{
    handle = 0;
    return Call(mExports.OpenIniFile, Utf8(path).GetString(), Utf8(version).GetString(),
                Utf8(application).GetString(), &handle);
}

ZVRESULT CIniFileManagerProxy::WriteIniFile(std::int32_t handle)
{
    return Call(mExports.WriteIniFile, handle);
}

bool CIniFileManagerProxy::DoesNodeExist(std::int32_t handle, const String& key)
{
    return Call(mExports.DoesNodeExist, handle, Utf8(key).GetString()) == 1;
}

ZVRESULT CIniFileManagerProxy::CloseIniFile(std::int32_t handle, std::int32_t write)
{
    return Call(mExports.CloseIniFile, handle, write);
}

ZVRESULT CIniFileManagerProxy::GetIniValueInt(std::int32_t handle, const String& key,
                                              std::int32_t defaultValue, std::int32_t& value)
{
    value = defaultValue;
    return Call(mExports.GetIniValueInt, handle, Utf8(key).GetString(), defaultValue, &value);
}

ZVRESULT CIniFileManagerProxy::SetIniValueInt(std::int32_t handle, const String& key, std::int32_t value)
{
    return Call(mExports.SetIniValueInt, handle, Utf8(key).GetString(), value);
}

ZVRESULT CIniFileManagerProxy::GetIniValueStr(std::int32_t handle, const String& key,
                                              const String& defaultText, String& text)
{
    text = defaultText;
    if (!mExports.GetIniValueStr)
        return E_FAIL;
    const auto key8 = Utf8(key);
    const auto default8 = Utf8(defaultText);
    return ReadText(
        [&](char* buffer, std::int32_t size, std::int32_t* needed) {
            return mExports.GetIniValueStr(handle, key8.GetString(), default8.GetString(), buffer, size,
                                           needed);
        },
        text);
}

ZVRESULT CIniFileManagerProxy::SetIniValueStr(std::int32_t handle, const String& key, const String& text)
{
    return Call(mExports.SetIniValueStr, handle, Utf8(key).GetString(), Utf8(text).GetString());
}

ZVRESULT CIniFileManagerProxy::GetKeyCount(std::int32_t handle, const String& key, std::int32_t& count)
{
    count = 0;
    return Call(mExports.GetKeyCount, handle, Utf8(key).GetString(), &count);
}

ZVRESULT CIniFileManagerProxy::GetKeyNameAt(std::int32_t handle, const String& key, std::int32_t index,
                                            String& name)
{
    name.Clear();
    if (!mExports.GetKeyNameAt)
        return E_FAIL;
    const auto key8 = Utf8(key);
    return ReadText([&](char* buffer, std::int32_t size, std::int32_t* needed)
                    { return mExports.GetKeyNameAt(handle, key8.GetString(), index, buffer, size, needed); },
                    name);
}

ZVRESULT CIniFileManagerProxy::GetArrayCount(std::int32_t handle, const String& key, std::int32_t& count)
{
    count = 0;
    return Call(mExports.GetArrayCount, handle, Utf8(key).GetString(), &count);
}

ZVRESULT CIniFileManagerProxy::SetArrayCount(std::int32_t handle, const String& key, std::int32_t count)
{
    return Call(mExports.SetArrayCount, handle, Utf8(key).GetString(), count);
}

ZVRESULT CIniFileManagerProxy::GetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                                              String& text)
{
    text.Clear();
    if (!mExports.GetArrayItemAt)
        return E_FAIL;
    const auto key8 = Utf8(key);
    return ReadText(
        [&](char* buffer, std::int32_t size, std::int32_t* needed)
        { return mExports.GetArrayItemAt(handle, key8.GetString(), index, buffer, size, needed); },
        text);
}

ZVRESULT CIniFileManagerProxy::SetArrayItemAt(std::int32_t handle, const String& key, std::int32_t index,
                                              const String& text)
{
    return Call(mExports.SetArrayItemAt, handle, Utf8(key).GetString(), index, Utf8(text).GetString());
}

ZVRESULT CIniFileManagerProxy::RemoveArrayItemAt(std::int32_t handle, const String& key, std::int32_t index)
{
    return Call(mExports.RemoveArrayItemAt, handle, Utf8(key).GetString(), index);
}
