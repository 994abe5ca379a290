// A settings library that answers its text readers in ways the real one never
// does, for the proxy's tests. It exports only the three text readers, so the
// proxy refuses every other operation. The key picks the answer:
//   "Grows"   "too small" on every call, each time asking for more
//   "NoSize"  "too small" without a size
//   any other key: a failure other than "too small", writing nothing

#include "ZVFramework/Platform/IniFileManager/IniFileManager.h"

#include <cstring>

namespace
{

std::int32_t Answer(const char* key, char* buffer, std::int32_t size, std::int32_t* needed)
{
    if (std::strcmp(key, "Grows") == 0)
    {
        std::memset(buffer, 'x', static_cast<std::size_t>(size));
        *needed = size + 1;
        return IniResultTooSmall;
    }
    if (std::strcmp(key, "NoSize") == 0)
        return IniResultTooSmall;
    return IniResultWrongType;
}

} // namespace

std::int32_t GetIniValueStr(std::int32_t, const char* key, const char*, char* buffer, std::int32_t size,
                            std::int32_t* needed)
{
    return Answer(key, buffer, size, needed);
}

std::int32_t GetKeyNameAt(std::int32_t, const char* key, std::int32_t, char* buffer, std::int32_t size,
                          std::int32_t* needed)
{
    return Answer(key, buffer, size, needed);
}

std::int32_t GetArrayItemAt(std::int32_t, const char* key, std::int32_t, char* buffer, std::int32_t size,
                            std::int32_t* needed)
{
    return Answer(key, buffer, size, needed);
}
